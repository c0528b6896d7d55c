/*
 * Builds one step of each kind, shows the complete step area in dark colours and saves one picture
 * per step. The same window and model serve all the pictures, so state set for one carries over to
 * the next. What is checked is that each picture could be saved, not how it looks.
 */
#include <QImage>

#include <gtest/gtest.h>

#include "StepFixture.h"
#include "app/views/shared/StepBadges.h"

namespace {

/// Pictures of the step area for each kind of step, written under the build folder for review.
class StepScreenshotsTest : public StepFixture
{};

TEST_F(StepScreenshotsTest, EachKindOfStepCard)
{
    std::vector<Step> steps;
    for (const StepKind kind : StepKinds::all) {
        Step step = Step::make(kind);
        // Every step gets all the fields, whatever its kind, so no branch per kind is needed.
        step.appName = QStringLiteral("Agenda");
        step.bundleID = QStringLiteral("org.gnome.Calendar");
        step.url = QStringLiteral("https://exemple.fr/journal");
        step.shortcutName = QStringLiteral("Matin");
        step.prompt = QStringLiteral("Qu'est-ce qui rendrait cette journée réussie ?");
        step.minWords = 12;
        // The size before push_back is this step's index; the remainder keeps it within 0 to 9, so
        // an eleventh step would take the first colour again.
        step.color = StepPalette{}.all()[static_cast<std::size_t>(steps.size()) % 10].id;
        steps.push_back(step);
    }
    setSteps(steps, 0, 6);
    model.setRemaining(2);
    model.setText(QStringLiteral("Finir le chapitre, puis marcher."));
    model.setLines({QStringLiteral("Appeler Léa"), QStringLiteral("x")});
    model.setChecked({0});
    window.resize(760, 1500);
    QPalette dark = window.palette();
    dark.setColor(QPalette::Window, QColor(28, 28, 32));
    dark.setColor(QPalette::WindowText, QColor(236, 236, 240));
    dark.setColor(QPalette::Base, QColor(40, 40, 46));
    dark.setColor(QPalette::Text, QColor(236, 236, 240));
    dark.setColor(QPalette::Button, QColor(52, 52, 58));
    dark.setColor(QPalette::ButtonText, QColor(236, 236, 240));
    window.setPalette(dark);
    window.setAutoFillBackground(true);
    host(makeStepArea(model, &actions, context(), nullptr));
    const QString folder = screenshotFolder();
    for (std::size_t index = 0; index < steps.size(); ++index) {
        model.setIndex(static_cast<int>(index));
        // Shows the countdown under way; settle() then uses up 400 ms of these 95 seconds.
        if (steps[index].kind == StepKind::timer) {
            model.setTimerEnd(platform.clock().now().addSecs(95));
        }
        // Nothing closes it again, so the fourth picture and those after it have the emergency
        // code requested.
        if (index == 3) {
            model.setShowEmergency(true);
        }
        // Clears widgets waiting for deletion, so that the card of the previous step cannot end up
        // in the picture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        const QString path = QStringLiteral("%1/step-%2.png").arg(folder, StepKinds::id(steps[index].kind));
        EXPECT_TRUE(window.grab().toImage().save(path)) << path.toStdString();
    }
}

}  // namespace
