/*
 * Builds lock screens from a model filled in by hand and saves what they draw as PNG files in the
 * screenshot folder. The first test crosses the listed backgrounds with two sizes, and the second
 * pictures the recovery choice and the celebration. Pictures load on a worker, so a screen drawn
 * from them is grabbed only after the loading has settled. The last test saves nothing: it checks
 * which parts the content factory gives to each screen.
 */
#include <functional>

#include <QApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include "LockViewFixture.h"
#include "app/views/lock/LockBackdrop.h"
#include "app/views/lock/LockPicture.h"
#include "app/views/lock/LockPictures.h"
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
    // A fixed time keeps the clock on the lock screen the same from one run to the next, so the
    // pictures can be compared.
    fixture.environment.fixedTime = QDateTime(QDate(2026, 3, 2), QTime(7, 41));

    // Shared by the screens below, which take its address. It is declared outside the loops so
    // that it outlives them.
    LockPictures pictures;
    const QString folder = screenshotFolder();
    for (const QString& background : LockLook::backgrounds()) {
        LockLook look = LockLook::withBackground(background);
        look.showStreak = true;
        // Glass is drawn with its card on the right and the others with theirs in the centre, so
        // one pass can cover both positions.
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
                // Both pictures must exist for each background, even one that shows neither: a
                // null pointer never meets the condition, and the test fails after ten seconds.
                // The loop's list copies the two pointers once, so they have to be set by the time
                // the worker is done.
                ASSERT_TRUE(QTest::qWaitFor([&] { return picture && picture->settled(); }, 10000));
            }
            QApplication::processEvents();
            const QImage shot = screen.grab().toImage();
            // `grab` works in device pixels, so this holds only at a pixel ratio of 1. At a ratio
            // of 2, 1440 by 900 would come out as 2880 by 1800.
            ASSERT_EQ(shot.size(), size);
            const QString file = QStringLiteral("%1/lock-%2-%3x%4.png")
                                     .arg(folder, background)
                                     .arg(size.width())
                                     .arg(size.height());
            EXPECT_TRUE(shot.save(file));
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
    // The entries run in order on one model, so the celebration first has to undo the resume
    // choice that the recovery entry set.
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
        // The state is entered before the screen is built, so the view starts in it and no
        // transition has to be waited for.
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

    // The factory returns plain pointers that the caller must delete. Declared after the picture
    // store, these owners let the screens go before it.
    std::unique_ptr<QWidget> first(factory(0));
    std::unique_ptr<QWidget> second(factory(1));
    auto* firstScreen = qobject_cast<LockScreenView*>(first.get());
    auto* secondScreen = qobject_cast<LockScreenView*>(second.get());
    ASSERT_NE(firstScreen, nullptr);
    ASSERT_NE(secondScreen, nullptr);
    EXPECT_NE(firstScreen->view(), nullptr);
    // Screen 1 gets a backdrop and no interface, so its view is null. Code that walks the screens
    // must allow for that.
    EXPECT_EQ(secondScreen->view(), nullptr);
    EXPECT_EQ(firstScreen->backdrop()->state().wallpaper, secondScreen->backdrop()->state().wallpaper)
        << "screens without their own picture share one";
}
