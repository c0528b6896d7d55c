/*
 * Builds whole lock screens at fixed sizes from a fixture's model, then saves a picture of them or
 * measures where their parts ended up. The tests that draw follow one path: the model and the
 * environment are filled first, the screen is built from them and shown, waiting events are
 * handled, and only then is anything grabbed or measured. One LockPictures object serves the
 * screens of a test and is declared before them, so it outlives them. The last test calls the
 * content factory directly and compares what it returns for two indexes.
 */
#include <functional>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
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
#include "app/views/lock/steps/StepsList.h"
#include "support/ReadableText.h"
#include "support/Screenshots.h"

// Saves one picture for each background id at each of the two sizes, with a ritual halfway
// through: one step of three done and the second one current. A failed ASSERT leaves the whole
// test, so the backgrounds after it get no picture.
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
        // Both sizes are wider than the 1100 pixels from which the split layout is used, so the
        // glass pictures show two columns and the others show one.
        look.cardPosition =
            background == QLatin1String("glass") ? QStringLiteral("split-right") : QStringLiteral("center");
        model.setLook(look);
        model.setScheme(background == QLatin1String("light") ? LockModel::ColorScheme::light
                                                             : LockModel::ColorScheme::dark);
        for (const QSize size : {QSize(1440, 900), QSize(2560, 1440)}) {
            SCOPED_TRACE(
                QString(background + QStringLiteral(" ") + QString::number(size.width())).toStdString());
            // The screen gets only a pointer to the pictures, which is why they are declared
            // outside both loops.
            LockScreenView::Pictures source{&pictures, std::nullopt, std::nullopt, true};
            LockScreenView screen(model, source, fixture.environment, true);
            screen.resize(size);
            screen.show();
            // The worker is waited for before the state is read, because the loop below copies the
            // two pictures once and does not read the state again.
            pictures.waitForWorker();
            const LockBackdropState& state = screen.backdrop()->state();
            for (const auto& picture : {state.wallpaper, state.photo}) {
                // A null picture can never become set here, since the list holds copies: it would
                // use up the ten seconds and then fail. Both pictures must therefore exist for
                // each background, not only for the photo one.
                ASSERT_TRUE(QTest::qWaitFor([&] { return picture && picture->settled(); }, 10000));
            }
            QApplication::processEvents();
            const QImage shot = screen.grab().toImage();
            // The grabbed image counts device pixels, so this holds only at a pixel ratio of 1; at
            // a ratio of 2 the 1440x900 screen would give 2880x1800.
            ASSERT_EQ(shot.size(), size);
            // The glass background at the first size gives "lock-glass-1440x900.png".
            const QString file = QStringLiteral("%1/lock-%2-%3x%4.png")
                                     .arg(folder, background)
                                     .arg(size.width())
                                     .arg(size.height());
            EXPECT_TRUE(shot.save(file));
        }
    }
}

// The lock on every usual screen, with a short and a long ritual, the code field shut and open. What does not
// fit is given up in order: the room around the pieces, then rows of the steps list (two always stay), and
// the greeting last; past that the content scrolls above the footer, whose code field and note stay whole.
TEST(LockScreenshots, TheLockUsesItsRoomOnEveryScreen)
{
    // One ritual length with the code field shut or open. The name goes into the trace and the
    // picture's name, for example "lock-room-20-steps-code-1366x768".
    struct Case
    {
        const char* name;
        int steps;
        bool codeOpen;
    };

    const Case cases[] = {
        {"3-steps", 3, false},
        {"3-steps-code", 3, true},
        // The composer sets no limit on the number of steps: past what the screen holds, the list scrolls.
        {"20-steps", 20, false},
        {"20-steps-code", 20, true},
    };
    LockPictures pictures;
    for (const Case& item : cases) {
        // Only 951 and 1080 are above the 900 pixel limit used further down to tell a tall screen
        // from a short one, so each case runs on two short and two tall screens.
        for (const QSize size : {QSize(1280, 720), QSize(1366, 768), QSize(1200, 951), QSize(1920, 1080)}) {
            const QString name = QStringLiteral("lock-room-%1-%2x%3")
                                     .arg(QString::fromLatin1(item.name))
                                     .arg(size.width())
                                     .arg(size.height());
            SCOPED_TRACE(name.toStdString());
            // A new fixture for each screen keeps the index, the code field and the greeting of
            // one run out of the next. It is declared before the screen, so the references caught
            // by the pieces stay valid until the screen is gone.
            LockViewFixture fixture;
            LockModel& model = fixture.model;
            // The pieces have to be in the environment before the screen is built from it below.
            fixture.environment.pieces = lockScreenPieces(model, &fixture.actions, [&fixture] {
                return StepAreaContext{
                    fixture.clock, fixture.model.zone(), StepPalette(), true, false, false};
            });
            std::vector<Step> steps;
            for (int i = 0; i < item.steps; ++i) {
                // The kinds alternate, so index 0 is a writing step and index 7 a checklist. The
                // move between those two further down therefore swaps one kind of card for
                // another.
                steps.push_back(Step::make(i % 2 == 0 ? StepKind::write : StepKind::checklist,
                                           QStringLiteral("Étape %1").arg(i + 1)));
            }
            model.setSteps(steps);
            model.setRequired(static_cast<int>(steps.size()));
            model.setIndex(0);
            model.setRemaining(3);
            model.setIsTest(true);
            model.setFirstName(QStringLiteral("Camille"));
            model.setWhy(QStringLiteral("Commencer la journée les idées claires"));
            model.setShowEmergency(item.codeOpen);
            model.setLook(LockLook::withBackground(QStringLiteral("gradient")));
            fixture.environment.fixedTime = QDateTime(QDate(2026, 3, 2), QTime(7, 41));
            LockScreenView screen(
                model, {&pictures, std::nullopt, std::nullopt, true}, fixture.environment, true);
            screen.resize(size);
            screen.show();
            // Handling one layout request can post another for a parent, so several rounds are run
            // before sizes are read. Measuring after a single round could catch a layout that is
            // still changing.
            for (int pass = 0; pass < 3; ++pass) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QApplication::processEvents();
            }
            LockView* view = screen.view();
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(readsCleanly(screen, name));

            // Only direct children are searched, because the steps list has a scroll area of its
            // own deeper down and a full search could return that one.
            const auto* scroll = view->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
            ASSERT_NE(scroll, nullptr);
            // A maximum above zero means that the content is taller than the viewport.
            const bool scrolls = scroll->verticalScrollBar()->maximum() > 0;
            const QRect shown = screen.rect();
            const auto onScreen = [&](const QWidget* widget) {
                // The widget's rectangle is moved into the screen's coordinates and must fit
                // entirely: one pixel over an edge counts as cut.
                return shown.contains(QRect(widget->mapTo(&screen, QPoint(0, 0)), widget->size()));
            };
            EXPECT_TRUE(onScreen(view->header()->dateLine())) << "the date is cut";
            EXPECT_TRUE(onScreen(view->footer())) << "the way out is cut";
            if (item.codeOpen) {
                const auto* field = view->footer()->findChild<QLineEdit*>(QStringLiteral("emergencyField"));
                ASSERT_NE(field, nullptr);
                EXPECT_TRUE(onScreen(field));
            }
            // Only a short screen with the code field open runs out of room.
            if (!item.codeOpen || size.height() > 900) {
                // This leaves 1280x720 and 1366x768 with the code field open as the screens where
                // scrolling is allowed.
                EXPECT_FALSE(scrolls) << "the lock scrolls";
                EXPECT_TRUE(onScreen(view->ritual()->stepCard())) << "the step is cut";
                EXPECT_TRUE(onScreen(view->ritual()->stepsList())) << "the list of steps is cut";
            }

            // The greeting gives way only to what has no other room.
            const QWidget* greeting = view->header()->greeting()->parentWidget();
            const QWidget* page = scroll->widget();
            // Text that wraps makes the height depend on the width, so the page is asked for its
            // height at its present width when it supports that, and for its size hint otherwise.
            const int natural =
                page->hasHeightForWidth() ? page->heightForWidth(page->width()) : page->sizeHint().height();
            if (greeting->isHidden()) {
                // A hidden widget takes no room in a layout, so the greeting's own height is added
                // back. With a page of 600, a greeting of 60 and a viewport of 650, the sum of 660
                // does not fit and hiding is right; with a viewport of 700 the test would fail.
                EXPECT_GT(natural + greeting->sizeHint().height(), scroll->viewport()->height())
                    << "the greeting is hidden with room to spare";
            }
            // With three steps a tall screen has room for everything, even with the code field
            // open.
            if (item.steps == 3 && size.height() > 900) {
                EXPECT_FALSE(greeting->isHidden());
            }

            // The list keeps at least two whole rows in sight.
            const auto* list = view->ritual()->stepsList()->findChild<StepsList*>();
            ASSERT_NE(list, nullptr);
            const auto* listScroll = view->ritual()->stepsList()->findChild<QScrollArea*>();
            ASSERT_NE(listScroll, nullptr);
            const QWidget* first = list->row(0);
            const QWidget* second = list->row(1);
            // The bottom of a QRect is its last pixel row, hence the 1 added. Rows 40 high with a
            // gap of 8 run from 0 to 39 and from 48 to 87, which gives 88.
            const int twoRows = second->geometry().bottom() - first->geometry().top() + 1;
            EXPECT_GE(listScroll->viewport()->height(), twoRows) << "fewer than two rows of the list";
            if (item.steps > 3) {
                // The list's height and the greeting's state are kept here to be compared after
                // the trip to the eighth step and back.
                const int rows = listScroll->viewport()->height();
                const bool hidden = greeting->isHidden();
                // Further on, the current step's row is in sight, whole.
                model.setIndex(7);
                QApplication::processEvents();
                const QWidget* current = list->row(7);
                // Coordinates relative to the viewport take the scrolling into account: a row
                // scrolled out above has a negative top and fails the check.
                const QRect row(current->mapTo(listScroll->viewport(), QPoint(0, 0)), current->size());
                EXPECT_TRUE(listScroll->viewport()->rect().contains(row)) << row.y() << "+" << row.height();
                // Back at the first step, its new card is measured as the first one was.
                model.setIndex(0);
                QApplication::processEvents();
                // What was given up for the other card must not stick: the list, the greeting and
                // the scrolling all return to what they were.
                EXPECT_EQ(listScroll->viewport()->height(), rows);
                EXPECT_EQ(greeting->isHidden(), hidden);
                EXPECT_EQ(scroll->verticalScrollBar()->maximum() > 0, scrolls);
            }
            // Scrolling is the last resort, so it is accepted only once the greeting is hidden and
            // the list is down to its minimum.
            if (scrolls) {
                EXPECT_TRUE(greeting->isHidden()) << "scrolls before giving up the greeting";
                const int threeRows = list->row(2)->geometry().bottom() - first->geometry().top() + 1;
                // Together with the two row check above, this puts the list between two whole rows
                // and just under three.
                EXPECT_LT(listScroll->viewport()->height(), threeRows)
                    << "scrolls before the list gives up rows";
            }
        }
    }
}

// Saves a picture of the recovery choice and one of the celebration, both at 1440x900 and from the
// same model.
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
    // The order matters, as both entries change one model. The recovery choice is shown in
    // preference to the celebration, so the second entry has to take it back before it celebrates.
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
        // The state is entered before the screen is built, so the picture shows it as a screen
        // opens in it and not as a change on a screen already open.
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

// Asks the factory for screens 0 and 1 and checks that both are lock screens with a backdrop,
// while only the first holds a lock view.
TEST(LockScreenshots, LockContentFactoryPutsTheInterfaceOnTheFirstScreenOnly)
{
    LockViewFixture fixture;
    LockPictures pictures;
    LockContentInputs inputs;
    inputs.model = &fixture.model;
    inputs.pictures = &pictures;
    inputs.environment = fixture.environment;
    const LockWindowHost::ContentFactory factory = makeLockContent(inputs);

    // Both widgets are owned here and go before the pictures and the fixture they point to.
    std::unique_ptr<QWidget> first(factory(0));
    std::unique_ptr<QWidget> second(factory(1));
    auto* firstScreen = qobject_cast<LockScreenView*>(first.get());
    auto* secondScreen = qobject_cast<LockScreenView*>(second.get());
    ASSERT_NE(firstScreen, nullptr);
    ASSERT_NE(secondScreen, nullptr);
    EXPECT_NE(firstScreen->view(), nullptr);
    EXPECT_EQ(secondScreen->view(), nullptr);
    // The pointers are compared, not the pixels: both backdrops must hold the same picture object.
    EXPECT_EQ(firstScreen->backdrop()->state().wallpaper, secondScreen->backdrop()->state().wallpaper)
        << "screens without their own picture share one";
}
