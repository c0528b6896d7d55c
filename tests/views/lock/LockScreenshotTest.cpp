#include <functional>

#include <QApplication>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "LockViewFixture.h"
#include "app/views/lock/LockBackdrop.h"
#include "app/views/lock/LockHeader.h"
#include "app/views/lock/LockPicture.h"
#include "app/views/lock/LockPictures.h"
#include "app/views/lock/LockRitualContent.h"
#include "app/views/lock/LockScreenPieces.h"
#include "app/views/lock/LockScreenView.h"
#include "app/views/lock/LockView.h"
#include "support/Screenshots.h"

TEST(LockScreenshots, EveryBackgroundKindAtTwoSizes)
{
    LockViewFixture fixture;
    LockModel& model = fixture.model;
    model.setSteps(LockViewFixture::steps({StepKind::write, StepKind::checklist, StepKind::timer}));
    model.setRequired(3);
    model.setIndex(1);
    model.setCompleted(1);
    model.setWhy(QStringLiteral("Commencer la journée les idées claires"));
    model.setFirstName(QStringLiteral("Camille"));
    model.setStreak(6);
    fixture.environment.fixedTime = QDateTime(QDate(2026, 3, 2), QTime(7, 41));

    LockPictures pictures;
    const QString folder = screenshotFolder();
    for (const QString& background : LockLook::backgrounds()) {
        LockLook look = LockLook::withBackground(background);
        look.showStreak = true;
        look.cardPosition =
            background == QLatin1String("glass") ? QStringLiteral("split-right") : QStringLiteral("center");
        model.setLook(look);
        model.setScheme(background == QLatin1String("light") ? LockModel::ColorScheme::light
                                                             : LockModel::ColorScheme::dark);
        for (const QSize size : {QSize(1440, 900), QSize(2560, 1440)}) {
            SCOPED_TRACE(
                QString(background + QStringLiteral(" ") + QString::number(size.width())).toStdString());
            LockScreenView::Pictures source{&pictures, std::nullopt, std::nullopt, true};
            LockScreenView screen(model, source, fixture.environment, true);
            screen.resize(size);
            screen.show();
            pictures.waitForWorker();
            const LockBackdropState& state = screen.backdrop()->state();
            for (const auto& picture : {state.wallpaper, state.photo}) {
                ASSERT_TRUE(QTest::qWaitFor([&] { return picture && picture->settled(); }, 10000));
            }
            QApplication::processEvents();
            const QImage shot = screen.grab().toImage();
            ASSERT_EQ(shot.size(), size);
            const QString file = QStringLiteral("%1/lock-%2-%3x%4.png")
                                     .arg(folder, background)
                                     .arg(size.width())
                                     .arg(size.height());
            EXPECT_TRUE(shot.save(file));
        }
    }
}

// The lock fits every screen from 1280×720 up, with the emergency code open and with a long ritual: nothing
// to scroll, the clock whole at the top, the current step and the way out on screen.
TEST(LockScreenshots, TheLockFitsEveryScreenFrom1280x720)
{
    struct Case
    {
        const char* name;
        std::vector<StepKind> kinds;
        bool codeOpen;
    };

    // The composer sets no limit on the number of steps: past what the screen holds, the list scrolls.
    std::vector<StepKind> longest;
    for (int i = 0; i < 20; ++i) {
        longest.push_back(i % 2 == 0 ? StepKind::write : StepKind::checklist);
    }
    const Case cases[] = {
        {"code-open", {StepKind::write, StepKind::checklist, StepKind::timer}, true},
        {"long-ritual", longest, false},
    };
    LockPictures pictures;
    for (const Case& item : cases) {
        for (const QSize size : {QSize(1280, 720), QSize(1366, 768), QSize(1920, 1080)}) {
            const QString name = QStringLiteral("lock-fit-%1-%2x%3")
                                     .arg(QString::fromLatin1(item.name))
                                     .arg(size.width())
                                     .arg(size.height());
            SCOPED_TRACE(name.toStdString());
            LockViewFixture fixture;
            LockModel& model = fixture.model;
            fixture.environment.pieces = lockScreenPieces(model, &fixture.actions, [&fixture] {
                return StepAreaContext{
                    fixture.clock, fixture.model.zone(), StepPalette(), true, false, false};
            });
            std::vector<Step> steps;
            for (const StepKind kind : item.kinds) {
                steps.push_back(Step::make(kind, QStringLiteral("Étape %1").arg(steps.size() + 1)));
            }
            model.setSteps(steps);
            model.setRequired(static_cast<int>(steps.size()));
            model.setIndex(0);
            model.setRemaining(3);
            model.setWhy(QStringLiteral("Commencer la journée les idées claires"));
            model.setShowEmergency(item.codeOpen);
            model.setLook(LockLook::withBackground(QStringLiteral("gradient")));
            fixture.environment.fixedTime = QDateTime(QDate(2026, 3, 2), QTime(7, 41));
            LockScreenView screen(
                model, {&pictures, std::nullopt, std::nullopt, true}, fixture.environment, true);
            screen.resize(size);
            screen.show();
            for (int pass = 0; pass < 3; ++pass) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QApplication::processEvents();
            }
            LockView* view = screen.view();
            ASSERT_NE(view, nullptr);
            const auto* scroll = view->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
            ASSERT_NE(scroll, nullptr);
            EXPECT_EQ(scroll->verticalScrollBar()->maximum(), 0) << "the lock scrolls";
            const QRect shown = screen.rect();
            const auto onScreen = [&](const QWidget* widget) {
                return shown.contains(QRect(widget->mapTo(&screen, QPoint(0, 0)), widget->size()));
            };
            EXPECT_TRUE(onScreen(view->header())) << "the clock is cut";
            EXPECT_TRUE(onScreen(view->ritual()->stepCard())) << "the step is cut";
            EXPECT_TRUE(onScreen(view->footer())) << "the way out is cut";
            if (steps.size() >= 2) {
                EXPECT_TRUE(onScreen(view->ritual()->stepsList())) << "the list of steps is cut";
            }
            EXPECT_TRUE(screen.grab().toImage().save(screenshotFolder() + QLatin1Char('/') + name
                                                     + QStringLiteral(".png")));
        }
    }
}

TEST(LockScreenshots, RecoveryChoiceAndCelebration)
{
    LockViewFixture fixture;
    LockModel& model = fixture.model;
    model.setSteps(LockViewFixture::steps({StepKind::write, StepKind::checklist, StepKind::timer}));
    model.setCompleted(2);
    model.setRequired(3);
    model.setStreakAfter(7);
    fixture.environment.fixedTime = QDateTime(QDate(2026, 3, 2), QTime(7, 41));
    model.setLook(LockLook::withBackground(QStringLiteral("gradient")));
    LockPictures pictures;
    const std::pair<const char*, std::function<void()>> states[] = {
        {"recovery",
         [&] {
             model.setResumeChoice(true);
         }},
        {"celebration",
         [&] {
             model.setResumeChoice(false);
             model.setCelebrating(true);
         }},
    };
    for (const auto& [name, enter] : states) {
        enter();
        LockScreenView screen(
            model, {&pictures, std::nullopt, std::nullopt, true}, fixture.environment, true);
        screen.resize(1440, 900);
        screen.show();
        QApplication::processEvents();
        EXPECT_TRUE(screen.grab().toImage().save(
            QStringLiteral("%1/lock-%2-1440x900.png").arg(screenshotFolder(), QString::fromLatin1(name))));
    }
}

TEST(LockScreenshots, LockContentFactoryPutsTheInterfaceOnTheFirstScreenOnly)
{
    LockViewFixture fixture;
    LockPictures pictures;
    LockContentInputs inputs;
    inputs.model = &fixture.model;
    inputs.pictures = &pictures;
    inputs.environment = fixture.environment;
    const LockWindowHost::ContentFactory factory = makeLockContent(inputs);

    std::unique_ptr<QWidget> first(factory(0));
    std::unique_ptr<QWidget> second(factory(1));
    auto* firstScreen = qobject_cast<LockScreenView*>(first.get());
    auto* secondScreen = qobject_cast<LockScreenView*>(second.get());
    ASSERT_NE(firstScreen, nullptr);
    ASSERT_NE(secondScreen, nullptr);
    EXPECT_NE(firstScreen->view(), nullptr);
    EXPECT_EQ(secondScreen->view(), nullptr);
    EXPECT_EQ(firstScreen->backdrop()->state().wallpaper, secondScreen->backdrop()->state().wallpaper)
        << "screens without their own picture share one";
}
