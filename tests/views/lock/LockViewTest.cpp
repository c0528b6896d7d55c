/*
 * Drives a real lock view through its model and checks the layout, the card on show, the keyboard
 * focus, the scrolling and the motion. Each test fills the model and the environment, builds a
 * view with show(), changes the model or the window size, and reads the result from the view's
 * widgets. The model outlives the views of a test, so tests that loop over cases put its flags
 * back before they build the next view. Pieces and locale are set in the environment before
 * show(), which builds the view from it. Timed behaviour is brought on by moving the fake clock or
 * by waiting for a condition.
 */
#include "app/views/lock/LockView.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "LockViewFixture.h"
#include "app/views/lock/LockCelebration.h"
#include "app/views/lock/LockHeader.h"
#include "app/views/lock/LockRecoveryChoice.h"
#include "app/views/lock/LockRitualContent.h"
#include "app/views/lock/LockScreenPieces.h"

namespace {

// The fixture is a base class, so its model, clock, preferences and environment are plain members
// in each test, and new for each test.
class LockViewTest : public ::testing::Test, public LockViewFixture
{
protected:
    // Builds a shown view at the given size. Only the card position of the current look is
    // replaced, so a preset chosen beforehand keeps its other settings. The new look stays in the
    // model, where any view still alive sees it too. Events are handled before returning, so that
    // geometry can be read at once.
    std::unique_ptr<LockView> show(QSize size, const QString& cardPosition)
    {
        LockLook look = model.look();
        look.cardPosition = cardPosition;
        model.setLook(look);
        auto view = std::make_unique<LockView>(model, environment);
        view->resize(size);
        view->show();
        QApplication::processEvents();
        return view;
    }

    // Measured from the window's left edge, so widgets with different parents can be compared.
    static int left(const QWidget* widget) { return widget->mapTo(widget->window(), QPoint(0, 0)).x(); }
};

// At 1100 the content is 64 narrower, 1036. The two columns add up to 996, which leaves 40 between
// them, and 378.48 is 38 % of 996. At 2000 the content is 1440 and the columns share 1400; 38 %
// would be 532, but the clock column stays at 440 and the cards get the remaining 960.
TEST(LockViewWidths, SplitColumnsFollowTheWindowWidth)
{
    const LockView::SplitWidths at1100 = LockView::splitWidths(1100);
    EXPECT_DOUBLE_EQ(at1100.content, 1036);
    EXPECT_NEAR(at1100.clock, 378.48, 1e-9);
    EXPECT_NEAR(at1100.cards, 617.52, 1e-9);
    const LockView::SplitWidths at2000 = LockView::splitWidths(2000);
    EXPECT_DOUBLE_EQ(at2000.content, 1440);
    EXPECT_DOUBLE_EQ(at2000.clock, 440);
    EXPECT_DOUBLE_EQ(at2000.cards, 960);
}

// The limit itself belongs to the split side: 1099 gives one column and 1100 gives two. The centre
// and bottom positions stay in one column however wide the window is.
TEST_F(LockViewTest, SplitLayoutOnlyFromElevenHundredPixelsAndOnlyWhenAsked)
{
    struct Case
    {
        int width;
        const char* position;
        bool split;
    };

    const Case cases[] = {
        {1099, "split-left", false},
        {1100, "split-left", true},
        {1100, "split-right", true},
        {2560, "center", false},
        {2560, "bottom", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.position) + " at " + std::to_string(c.width));
        const auto view = show(QSize(c.width, 900), QString::fromLatin1(c.position));
        EXPECT_EQ(view->isSplit(), c.split);
        // The clock column exists only in the split layout, so callers must expect null otherwise.
        EXPECT_EQ(view->clockColumn() != nullptr, c.split);
    }
}

TEST_F(LockViewTest, SplitSidesPutTheCardWhereAskedAndTheClockIsReadFirst)
{
    model.setSteps(steps({StepKind::write, StepKind::timer}));
    for (const QString& position : {QStringLiteral("split-left"), QStringLiteral("split-right")}) {
        SCOPED_TRACE(position.toStdString());
        const auto view = show(QSize(1100, 900), position);
        ASSERT_TRUE(view->isSplit());
        // The exact widths at 1100 are 617.52 and 378.48; widgets have whole pixels, hence the
        // tolerance of 1.
        EXPECT_NEAR(view->cardColumn()->width(), 618, 1);
        EXPECT_NEAR(view->clockColumn()->width(), 378, 1);
        // The footer stays out of the scrolling content, under the card column.
        const int footerLeft = left(view->footer());
        // Both edges of the footer must lie within those of the card column.
        EXPECT_GE(footerLeft, left(view->cardColumn()));
        EXPECT_LE(footerLeft + view->footer()->width(),
                  left(view->cardColumn()) + view->cardColumn()->width());
        const bool cardLeft = left(view->cardColumn()) < left(view->clockColumn());
        // One comparison covers both sides: the card is on the left for "split-left" and must not
        // be for "split-right".
        EXPECT_EQ(cardLeft, position == QLatin1String("split-left"));
        // Assistive technology walks the children in order: the clock column comes first on both sides.
        const QObjectList siblings = view->clockColumn()->parentWidget()->children();
        // The order of the children does not follow the order on screen: with "split-left" the
        // card is drawn first but still comes second here.
        EXPECT_LT(siblings.indexOf(view->clockColumn()), siblings.indexOf(view->cardColumn()));
    }
}

// The layout is chosen again when the window is resized, not only when the view is built.
TEST_F(LockViewTest, NarrowingBelowTheSplitWidthSwitchesToOneColumnAtOnce)
{
    const auto view = show(QSize(1400, 900), QStringLiteral("split-right"));
    ASSERT_TRUE(view->isSplit());
    view->resize(1000, 900);
    QApplication::processEvents();
    EXPECT_FALSE(view->isSplit());
    // The same accessors must give widgets that are on show after the switch, so neither part may
    // be left behind in the columns that were dropped.
    EXPECT_TRUE(view->header()->isVisible());
    EXPECT_TRUE(view->cardArea()->isVisible());
    // One column: the header sits above the card area, both centred.
    EXPECT_LT(view->header()->mapTo(view.get(), QPoint(0, 0)).y(),
              view->cardArea()->mapTo(view.get(), QPoint(0, 0)).y());
}

TEST_F(LockViewTest, BottomPositionPinsTheHeaderAndLowersTheCard)
{
    const auto centred = show(QSize(1440, 1200), QStringLiteral("center"));
    // The positions are read before the second view is built, because building it changes the look
    // that both views share.
    const int centredHeader = centred->header()->mapTo(centred.get(), QPoint(0, 0)).y();
    const int centredCard = centred->cardArea()->mapTo(centred.get(), QPoint(0, 0)).y();
    const auto low = show(QSize(1440, 1200), QStringLiteral("bottom"));
    EXPECT_EQ(low->header()->mapTo(low.get(), QPoint(0, 0)).y(), 44);
    // Without this the test would prove little: a centred header that also sat at 44 could not be
    // told from a pinned one.
    EXPECT_GT(centredHeader, 44);
    EXPECT_GT(low->cardArea()->mapTo(low.get(), QPoint(0, 0)).y(), centredCard);
}

TEST_F(LockViewTest, InEnglishTheMinimalLookShowsTheWholeClock)
{
    // The locale has to be set before the view is built. Twelve hour time is longer than the
    // French form, which makes it the harder case for the width.
    environment.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    model.setLook(LockLook::preset(u"minimal"));
    const auto view = show(QSize(1440, 900), QStringLiteral("center"));

    // The look shows no phrase under the clock: the time alone sets the header's width, whole and at full
    // size.
    LockClockLabel* shown = view->findChild<LockHeader*>()->clock();
    ASSERT_EQ(shown->text(), QStringLiteral("7:00 AM"));
    // Measures the text in the font size really drawn and compares it with the label's width. The
    // size is rounded because a font takes whole pixels, and one pixel is allowed for rounding.
    const auto whole = [shown] {
        QFont drawn = shown->clockFont();
        drawn.setPixelSize(qRound(shown->drawnPixelSize()));
        return QFontMetricsF(drawn).horizontalAdvance(shown->text()) <= shown->width() + 1;
    };
    EXPECT_TRUE(whole()) << shown->width();
    // The text must fit because the label is wide enough, not because it was drawn smaller.
    EXPECT_DOUBLE_EQ(shown->drawnPixelSize(), shown->clockFont().pixelSize());
    // A later minute with one more digit stays whole too.
    shown->setText(QStringLiteral("10:00 AM"));
    QApplication::processEvents();
    EXPECT_TRUE(whole()) << shown->width();
}

// A preview still builds its footer but keeps it hidden. The count shows it: two previews and one
// real lock make three calls to the piece's function.
TEST_F(LockViewTest, PreviewsShowNoFooterInEitherLayout)
{
    int built = 0;
    environment.pieces.footer = [&](QWidget* parent) {
        ++built;
        return new QWidget(parent);
    };
    model.setIsPreview(true);
    for (const QString& position : {QStringLiteral("center"), QStringLiteral("split-left")}) {
        const auto view = show(QSize(1440, 900), position);
        EXPECT_FALSE(view->footer()->isVisible()) << position.toStdString();
    }
    model.setIsPreview(false);
    const auto real = show(QSize(1440, 900), QStringLiteral("center"));
    EXPECT_TRUE(real->footer()->isVisible());
    EXPECT_EQ(built, 3);
}

// The flags are added one after another and none is taken back, so each new card has to win over
// those before it. From weakest to strongest the order is ritual, celebration, recovery choice,
// password, night block. The view follows within the setter: no events are handled in between.
TEST_F(LockViewTest, CardAreaShowsTheFirstMatchingCase)
{
    const auto view = show(QSize(1440, 900), QStringLiteral("center"));
    EXPECT_EQ(view->shownCard(), view->ritual());

    model.setCelebrating(true);
    EXPECT_EQ(view->shownCard(), view->celebration());
    EXPECT_TRUE(view->celebration()->isVisible());
    EXPECT_FALSE(view->ritual()->isVisible());

    model.setResumeChoice(true);
    EXPECT_EQ(view->shownCard(), view->recovery());
    model.setAskPassword(true);
    EXPECT_EQ(view->shownCard(), view->passwordArea());
    model.setBlockEnd(clock.now().addSecs(3600));
    EXPECT_EQ(view->shownCard(), view->nightArea()) << "the night block wins over everything";
    // The flags of these cards are still set; losing to a stronger case is enough to hide them.
    EXPECT_FALSE(view->passwordArea()->isVisible());
    EXPECT_FALSE(view->celebration()->isVisible());
}

TEST_F(LockViewTest, StepChangesMoveTheFocusByKind)
{
    // Every step gets the same card with one button, found by its object name, so the differences
    // in focus below come from the step's kind alone.
    environment.pieces.stepCard = [](QWidget* parent) {
        auto* card = new QWidget(parent);
        auto* button = new QPushButton(QStringLiteral("Commencer"), card);
        button->setObjectName(QStringLiteral("primaryAction"));
        return card;
    };
    model.setSteps(steps({StepKind::write, StepKind::timer, StepKind::checklist}));
    // A value other than 0 acts as a marker: it shows whether a step left the checklist's focus
    // alone or put it back to the first item.
    model.setChecklistFocusIndex(3);
    const auto view = show(QSize(1440, 900), QStringLiteral("center"));
    // A widget has the application's focus only in the active window.
    view->activateWindow();

    QApplication::processEvents();
    EXPECT_EQ(model.checklistFocusIndex(), 3) << "a writing step keeps the focus where its card puts it";

    model.setIndex(1);
    QApplication::processEvents();
    const QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), QStringLiteral("primaryAction"));
    // The button must belong to the current step's card and not to the one it replaced, whose
    // button has the same name.
    EXPECT_TRUE(view->ritual()->stepCardContent()->isAncestorOf(focused));

    model.setIndex(2);
    QApplication::processEvents();
    // A checklist takes the focus through the model, as an item index, which is why no widget is
    // looked up here.
    EXPECT_EQ(model.checklistFocusIndex(), 0);
}

// A ritual taken up again after a restart: once "Reprendre mon zelmar" lets the step's card show, the
// keyboard is in it at once, whatever the step's kind, with no click first. A field has it in the same pass:
// the keys typed right behind the click, still waiting in the queue, go into it.
TEST_F(LockViewTest, AResumedStepHasTheKeyboardWhenItsCardComesBack)
{
    // The real step cards are used, since each kind decides which of its widgets takes the
    // keyboard.
    environment.pieces = lockScreenPieces(model, &actions, [this] {
        return StepAreaContext{clock, model.zone(), StepPalette(), true, false};
    });

    // A step kind and the class expected to hold the focus. For the checklist it is null: any
    // widget inside the card will do.
    struct Case
    {
        StepKind kind;
        const char* focusedClass;
    };

    for (const Case& item : {Case{StepKind::write, "QPlainTextEdit"},
                             Case{StepKind::bullets, "QLineEdit"},
                             Case{StepKind::checklist, nullptr},
                             Case{StepKind::timer, "QPushButton"}}) {
        SCOPED_TRACE(StepKinds::id(item.kind).toStdString());
        // The choice is taken back first and set again last, so each case starts from a new ritual
        // whose second step is covered when the view is built.
        model.setResumeChoice(false);
        model.setSteps(steps({StepKind::write, item.kind}));
        model.setIndex(1);
        model.setCompleted(1);
        model.setChecklistFocusIndex(0);
        model.setResumeChoice(true);
        const auto view = show(QSize(1440, 900), QStringLiteral("center"));
        view->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
        // The card's own request for the keyboard comes and goes while the choice covers it.
        clock.advance(std::chrono::seconds(1));
        QApplication::processEvents();
        // The recovery card must still cover the step, or the click below would prove nothing.
        ASSERT_EQ(view->shownCard(), view->recovery());

        // The click on "Reprendre mon zelmar" gives its button the keyboard, then the session lets the card
        // show.
        QPushButton* resume = nullptr;
        for (QPushButton* button : view->recovery()->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Reprendre mon zelmar")) {
                resume = button;
            }
        }
        ASSERT_NE(resume, nullptr);
        // A real click is used instead of a call to the button, because the click is what moves
        // the focus to it. The card then has to take the focus from another widget and not just
        // from nowhere.
        QTest::mouseClick(resume, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), resume);
        model.setResumeChoice(false);
        const bool field = item.kind == StepKind::write || item.kind == StepKind::bullets;
        if (field) {
            // The key is sent to the window and not to a widget, so it lands wherever the focus is
            // by then. Sending it straight to the field would pass even without focus.
            QTest::keyClick(view->windowHandle(), 'x');
        }
        QApplication::processEvents();
        if (field) {
            // A writing step keeps its answer in the text and a list step in the lines. Asking for
            // value(0) gives an empty string when there is no line, so a lost key fails the
            // comparison instead of reading past the end.
            EXPECT_EQ(item.kind == StepKind::write ? model.text() : model.lines().value(0),
                      QStringLiteral("x"));
        }
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(view->ritual()->stepCardContent()->isAncestorOf(focused))
            << focused->metaObject()->className();
        if (item.focusedClass != nullptr) {
            EXPECT_TRUE(focused->inherits(item.focusedClass)) << focused->metaObject()->className();
        }
    }
}

// A writing or list step's card is built behind the card that covers it (the recovery choice, the password
// prompt) and asks for the keyboard a moment later: it must not get it, or what is typed then would go,
// unseen, into the step's answer and be saved, a password among it.
TEST_F(LockViewTest, AStepBehindAnotherCardNeverTakesTheKeyboard)
{
    environment.pieces = lockScreenPieces(model, &actions, [this] {
        return StepAreaContext{clock, model.zone(), StepPalette(), true, false};
    });
    // Two kinds by two covers make four runs. All of them share one model, so both covers and both
    // answers are cleared before each.
    for (const StepKind kind : {StepKind::write, StepKind::bullets}) {
        for (const bool password : {false, true}) {
            SCOPED_TRACE(StepKinds::id(kind).toStdString()
                         + (password ? " behind the password" : " behind the choice"));
            model.setResumeChoice(false);
            model.setAskPassword(false);
            model.setText(QString());
            model.setLines({});
            model.setSteps(steps({kind}));
            model.setIndex(0);
            // The cover is in place before the view is built, so the step's card is never on show,
            // not even briefly.
            if (password) {
                model.setAskPassword(true);
            } else {
                model.setResumeChoice(true);
            }
            const auto view = show(QSize(1440, 900), QStringLiteral("center"));
            view->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
            // One second on the fake clock brings the card's delayed request for the keyboard due;
            // without it the test would end before the request is made.
            clock.advance(std::chrono::seconds(1));
            QApplication::processEvents();

            const QWidget* focused = QApplication::focusWidget();
            // No focus at all is accepted behind the choice. The message is built only on failure,
            // and failing requires a focused widget, so the pointer is not null there.
            EXPECT_FALSE(focused != nullptr && view->ritual()->isAncestorOf(focused))
                << focused->metaObject()->className();
            if (password) {
                ASSERT_NE(focused, nullptr);
                EXPECT_EQ(focused->objectName(), QStringLiteral("password"));
            }
            // The key goes to whatever has the focus, and neither kind of answer may pick it up.
            QTest::keyClick(view->windowHandle(), 'x');
            EXPECT_EQ(model.text(), QString());
            EXPECT_EQ(model.lines(), QStringList());
        }
    }
}

// Checks in both layouts that content too tall for the window scrolls while the footer stays whole
// and in sight.
TEST_F(LockViewTest, TheFooterStaysOnScreenWhileTheContentAboveItScrolls)
{
    // A step card far taller than the window, as a long checklist makes it.
    environment.pieces.stepCard = [](QWidget* parent) {
        auto* card = new QWidget(parent);
        // 1400 is nearly twice the 768 of the window, so the content has to scroll whatever the
        // header takes.
        card->setMinimumHeight(1400);
        return card;
    };
    environment.pieces.footer = [](QWidget* parent) {
        auto* footer = new QPushButton(QStringLiteral("Code de secours"), parent);
        footer->setObjectName(QStringLiteral("way out"));
        return footer;
    };
    model.setSteps(steps({StepKind::write, StepKind::checklist, StepKind::bullets, StepKind::timer}));
    for (const QString& position : {QStringLiteral("center"), QStringLiteral("split-right")}) {
        SCOPED_TRACE(position.toStdString());
        const auto view = show(QSize(1366, 768), position);
        const auto* wayOut = view->findChild<QPushButton*>(QStringLiteral("way out"));
        ASSERT_NE(wayOut, nullptr);
        const QRect box(wayOut->mapTo(view.get(), QPoint(0, 0)), wayOut->size());
        EXPECT_TRUE(view->rect().contains(box)) << box.y() << "+" << box.height();
        const auto* scroll = view->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the content above scrolls instead";
        // Being in sight is not enough, since a footer inside the scrolling part could be in view
        // by chance; it must be outside that part.
        EXPECT_FALSE(scroll->isAncestorOf(wayOut));
    }
}

TEST_F(LockViewTest, AMessageUnderTheCardIsScrolledIntoViewWhenTheContentScrolls)
{
    const struct
    {
        const char* name;
        std::function<void()> enter;
    } cases[] = {
        {"a wrong emergency code under a writing step",
         [this] {
             model.setSteps({Step::defaultWrite()});
             model.setRequired(1);
             model.setShowEmergency(true);
         }},
        {"a night block's message",
         [this] {
             model.setBlockEnd(clock.now().addSecs(7 * 3600));
             model.setBlockDifficulty(BlockDifficulty::souple);
             model.setPausesLeft(2);
             model.setShowEmergency(true);
         }},
    };

    environment.pieces = lockScreenPieces(model, &actions, [this] {
        return StepAreaContext{clock, model.zone(), StepPalette(), true, false};
    });
    for (const auto& c : cases) {
        for (const QSize size : {QSize(1366, 768), QSize(1920, 1080), QSize(1280, 720)}) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(size.width()));
            c.enter();
            // The view is built without a message, so that setting one afterwards is a change on a
            // view already shown, which is what has to trigger the scrolling.
            model.setMessage(std::nullopt);
            const auto view = show(size, QStringLiteral("center"));
            model.setMessage(QStringLiteral("Code incorrect."));
            const auto* scroll = view->findChild<QScrollArea*>();
            ASSERT_NE(scroll, nullptr);
            QWidget* viewport = scroll->viewport();
            // Where the shown message lies in the visible part of the scrolling content.
            const auto where = [&]() -> std::optional<QRect> {
                for (QLabel* label : view->findChildren<QLabel*>()) {
                    if (label->isVisible() && label->text() == QStringLiteral("Code incorrect.")) {
                        // Relative to the viewport, so the position changes as the content
                        // scrolls. Hidden labels with the same text are passed over, and no match
                        // gives an empty result.
                        return QRect(label->mapTo(viewport, QPoint(0, 0)), label->size());
                    }
                }
                return std::nullopt;
            };
            // The position is asked for again until it fits or two seconds have passed, as the
            // scrolling may come after the message. On failure it prints the label's top, or -1
            // when no label was found.
            EXPECT_TRUE(QTest::qWaitFor([&] { return where() && viewport->rect().contains(*where()); }, 2000))
                << (where() ? where()->y() : -1) << " in " << viewport->height();
        }
    }
}

// Runs the same changes with full and with reduced motion. With reduced motion the view must not
// be moving right after a change; with full motion it must start at once and then come to rest.
TEST_F(LockViewTest, CardsAndStepsSlideIntoPlaceUnlessMotionIsReduced)
{
    environment.pieces.stepCard = [](QWidget* parent) {
        return new QLabel(QStringLiteral("Étape"), parent);
    };
    model.setSteps(steps({StepKind::write, StepKind::timer, StepKind::checklist}));
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        // The preference is set before the view is built, and the step and the celebration go back
        // to their starting values, which the first round left changed.
        prefs.setReduceMotion(reduced);
        model.setIndex(0);
        model.setCelebrating(false);
        const auto view = show(QSize(1440, 900), QStringLiteral("center"));

        model.setIndex(1);
        EXPECT_EQ(view->isMoving(), !reduced) << "the next step springs in";
        // With reduced motion this is true straight away; otherwise it waits for the slide to end,
        // for five seconds at most.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isMoving(); }, 5000));
        QWidget* content = view->ritual()->stepCardContent();
        const QPoint rest = content->pos();
        // An activation does nothing on a layout that is up to date, so it is invalidated first.
        // The layout then places the card again, and an unchanged position shows that the slide
        // ended exactly there.
        content->parentWidget()->layout()->invalidate();
        content->parentWidget()->layout()->activate();
        EXPECT_EQ(content->pos(), rest) << "it ends where the layout puts it";

        model.setCelebrating(true);
        EXPECT_EQ(view->isMoving(), !reduced) << "the celebration rises in";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isMoving(); }, 5000));
    }
}

}  // namespace
