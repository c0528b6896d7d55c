/*
 * Feeds one summary panel with three schedule settings in turn and compares the texts of its
 * labels, in order, with exact lists. The panel is reused through setSettings(), so a row left
 * behind by an earlier case would appear as an extra text. A last pass with the base settings
 * hands the panel to the readability check.
 */
#include "app/views/film/OnboardingScheduleSummary.h"

#include <QCoreApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include "app/viewmodels/pages/ScheduleSummary.h"
#include "support/PageFixture.h"
#include "support/ReadableText.h"

using namespace Qt::StringLiterals;

namespace {

class OnboardingScheduleSummaryTest : public PageFixture
{
protected:
    /// The texts the panel shows, in order.
    static QStringList texts(const QWidget& panel)
    {
        QStringList shown;
        for (const QLabel* label : panel.findChildren<QLabel*>()) {
            // isHidden() reads the label's own flag, so a label that was never hidden itself is
            // listed even if its parent is out of sight.
            if (!label->isHidden()) {
                shown.push_back(label->text());
            }
        }
        return shown;
    }
};

TEST_F(OnboardingScheduleSummaryTest, TheRowsFollowTheStepsTheSwitchAndTheTrigger)
{
    // Friday 27 March 2026, 07:00 in Paris.
    at(QDateTime(QDate(2026, 3, 27), QTime(7, 0)));
    Config config;
    // Without a code the morning never locks.
    config.emergencyCodeHash = u"empreinte"_s;
    config.resetHour = 6;
    config.resetMinute = 30;
    config.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    config.steps = {Step::make(StepKind::write, u"Trois lignes"_s), Step::make(StepKind::timer)};
    // With no title of its own, the second step has to appear under the label of its kind, after
    // the arrow.
    config.steps[1].title.clear();
    AppState state;
    // Today counts as done, so the next time expected is 28 March at 06:30.
    state.lastUnlockedDay = u"2026-03-27"_s;

    OnboardingScheduleSummary panel(*context);
    panel.resize(420, 300);
    panel.show();

    const QString paused =
        u"Le zelmar reste en pause. Après cet écran, ouvre Aujourd’hui pour relire et confirmer "
        u"l’activation."_s;
    const QString wake = u"Il s'affichera au prochain réveil ou déverrouillage de l'ordinateur."_s;
    const QString steps = u"Trois lignes → "_s + StepKinds::label(StepKind::timer);

    struct Case
    {
        const char* name;
        std::function<void(Config&)> change;
        QStringList expected;
    };

    const std::vector<Case> cases = {
        {"off, at wake",
         [](Config& c) { c.enabled = false; },
         {ScheduleSummary::title(),
          steps,
          ScheduleSummary::nextLabel(),
          u"28 mars 2026 06:30"_s,
          paused,
          wake}},
        {"on, at the exact time",
         [](Config& c) {
             c.enabled = true;
             c.lockAtExactTime = true;
         },
         {ScheduleSummary::title(), steps, ScheduleSummary::nextLabel(), u"28 mars 2026 06:30"_s}},
        {"no steps, no day",
         [](Config& c) {
             c.enabled = true;
             c.lockAtExactTime = true;
             // The step line stays as a shown label with an empty text, hence the QString()
             // expected after the title.
             c.steps.clear();
             c.activeWeekdays.clear();
         },
         {ScheduleSummary::title(), QString()}},
    };
    for (const Case& each : cases) {
        Config changed = config;
        each.change(changed);
        panel.setSettings(changed, state);
        // processEvents() does not carry out deleteLater() by itself, so rows dropped that way
        // could still be found among the children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_EQ(texts(panel), each.expected)
            << each.name << ": " << texts(panel).join(u" | "_s).toStdString();
    }
    panel.setSettings(config, state);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(readsCleanly(panel, u"preview/schedule-summary"_s));
}

}  // namespace
