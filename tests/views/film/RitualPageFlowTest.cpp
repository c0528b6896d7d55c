/*
 * Drives a staged page flow and its card, chip and button widgets the way a user would, with real
 * mouse clicks on shown windows, then checks the model, the visible text and the accessibility
 * state together. The flow tests share a fixture in which a plain integer is the stored stage: the
 * model reads and writes it through two callbacks, and the view follows the model. The control
 * tests build their own small windows on the stack. Checks on focus or on painted pixels first
 * wait for the window to be active or exposed, because neither is dependable before that.
 */
#include "app/views/shared/RitualPageFlow.h"

#include <cmath>

#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "support/ReadableText.h"

namespace {

// Member order matters here. Destruction runs in reverse, so the page and the view inside it go
// before the flow the view refers to, and the flow goes before the integer its callbacks capture
// through this.
class RitualPageFlowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        flow = std::make_unique<PageFlow>(QStringLiteral("Aujourd'hui"),
                                          QStringLiteral("sun.horizon"),
                                          QStringList{QStringLiteral("Mon zelmar"),
                                                      QStringLiteral("Se préparer"),
                                                      QStringLiteral("Ma journée")},
                                          QStringLiteral("Terminer"),
                                          PageFlow::Stored{[this] { return stage; },
                                                           [this](int v) {
                                                               stage = v;
                                                           }});
        page = std::make_unique<FilmPage>(nullptr);
        auto* column = new QVBoxLayout(page.get());
        column->setContentsMargins(0, 0, 0, 0);
        // The page owns the view as its Qt parent, so the raw pointer kept in the fixture must not
        // be deleted.
        view = new RitualPageFlow(*flow, nullptr, page.get());
        column->addWidget(view);
        // One content widget is added per stage name, in the same order, so a stage number serves
        // as an index into both the names and the stack.
        for (const QString& name : flow->stages()) {
            auto* content = new QWidget;
            auto* stageColumn = new QVBoxLayout(content);
            field = new QPushButton(name, content);
            stageColumn->addWidget(field);
            stageColumn->addStretch(1);
            view->addStage(content);
        }
        page->resize(640, 420);
        page->show();
        QApplication::setActiveWindow(page.get());
        // Keyboard focus is reported only in the active window, and a later test checks hasFocus()
        // on the heading. A failure here is fatal, so the test body does not run against an
        // inactive page.
        ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    }

    int stage = 0;
    std::unique_ptr<PageFlow> flow;
    std::unique_ptr<FilmPage> page;
    RitualPageFlow* view = nullptr;
    QPushButton* field = nullptr;
};

TEST_F(RitualPageFlowTest, TheButtonsMoveThroughTheStagesAndTheLastOneFinishes)
{
    QSignalSpy finished(flow.get(), &PageFlow::finished);
    EXPECT_EQ(view->header().counter().text(), QStringLiteral("Étape 1 sur 3"));
    EXPECT_EQ(view->header().heading().text(), QStringLiteral("Mon zelmar"));
    EXPECT_EQ(view->header().context().text(), QStringLiteral("Aujourd'hui"));
    EXPECT_FALSE(view->back().isEnabled());
    EXPECT_EQ(view->forward().text(), QStringLiteral("Suivant"));

    QTest::mouseClick(&view->forward(), Qt::LeftButton);
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(view->stages().currentIndex(), 1);
    EXPECT_EQ(view->header().heading().text(), QStringLiteral("Se préparer"));
    // The stored stage counts from zero while the header counts from one and includes the current
    // stage: stage 1 gives two filled steps.
    EXPECT_EQ(view->header().filled(), 2);
    // Assistive technologies move to the new stage's heading.
    EXPECT_TRUE(view->header().heading().hasFocus());

    QTest::mouseClick(&view->forward(), Qt::LeftButton);
    EXPECT_EQ(view->forward().text(), QStringLiteral("Terminer"));
    // On the last stage the same button finishes instead of advancing: the signal fires once and
    // the stage stays at 2, not 3. Going back from there still works and lands on stage 1, shown
    // as step 2 of 3.
    QTest::mouseClick(&view->forward(), Qt::LeftButton);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(stage, 2);
    QTest::mouseClick(&view->back(), Qt::LeftButton);
    EXPECT_EQ(view->header().counter().text(), QStringLiteral("Étape 2 sur 3"));

    // A stage set elsewhere (a search result, the window) shows once the flow rereads it.
    stage = 0;
    // The view is still on index 1 while the stored value is already 0, so choosing 0 changes
    // nothing in storage. The view must refresh all the same, which a shortcut for an unchanged
    // stage would prevent.
    flow->choose(0);
    EXPECT_EQ(view->stages().currentIndex(), 0);
}

TEST_F(RitualPageFlowTest, ReadOnlyFreezesTheContentButNotTheMovesAndABlockedFlowCannotGoOn)
{
    flow->setReadOnly(true);
    EXPECT_FALSE(view->currentContent()->isEnabled());
    QTest::mouseClick(&view->forward(), Qt::LeftButton);
    EXPECT_EQ(stage, 1);

    // The click above left the flow on stage 1. That is why the back button is expected to be
    // enabled below, while the forward button is blocked by setCanContinue(false).
    flow->setReadOnly(false);
    flow->setCanContinue(false);
    EXPECT_TRUE(view->stages().currentWidget()->isEnabled());
    EXPECT_FALSE(view->forward().isEnabled());
    EXPECT_TRUE(view->back().isEnabled());
}

TEST_F(RitualPageFlowTest, ReadsCleanlyInLightAndDark)
{
    EXPECT_TRUE(readsCleanly(*page, QStringLiteral("flow-light")));
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x10, 0x11, 0x15));
    dark.setColor(QPalette::WindowText, QColor(0xF8, 0xF8, 0xFB));
    dark.setColor(QPalette::Button, QColor(0x23, 0x25, 0x2F));
    dark.setColor(QPalette::ButtonText, QColor(0xF8, 0xF8, 0xFB));
    // The palette is replaced on the page already on screen, so this also covers widgets picking
    // up new colours after they were first shown.
    page->setPalette(dark);
    EXPECT_TRUE(readsCleanly(*page, QStringLiteral("flow-dark")));
}

TEST(FlowControlsTest, CardsReportClicksAndTheCardSwitchFlips)
{
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* choice = new RitualChoiceCard(
        QStringLiteral("À l'heure exacte"), QString(), QStringLiteral("clock"), nullptr, &host);
    auto* toggle =
        new RitualCardToggle(QStringLiteral("Saisie masquée"), QStringLiteral("eye.slash"), nullptr, &host);
    auto* info = new RitualInformationCard(QStringLiteral("Trois passages"),
                                           QStringLiteral("Par mois."),
                                           QStringLiteral("info.circle"),
                                           nullptr,
                                           &host);
    column->addWidget(choice);
    column->addWidget(toggle);
    column->addWidget(info);
    host.resize(420, 300);
    host.show();
    // Selected only while legibility is checked. It is cleared again afterwards so that the later
    // check can tell whether a click alone selects the card.
    choice->setSelected(true);
    EXPECT_TRUE(readsCleanly(host, QStringLiteral("flow-controls")));
    choice->setSelected(false);

    QSignalSpy chosen(choice, &QAbstractButton::clicked);
    QTest::mouseClick(choice, Qt::LeftButton);
    EXPECT_EQ(chosen.count(), 1);
    // The caller decides what is selected.
    EXPECT_FALSE(choice->selected());
    EXPECT_EQ(choice->accessibleDescription(), QString());

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(toggle->isChecked());
    // The first click lands in the centre by default, this one near the top left corner: the card
    // has to react outside its middle too.
    QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_FALSE(toggle->isChecked());
    // Set by a page with its signals blocked, the state word still follows.
    const auto stateWord = [toggle] {
        QStringList texts;
        // The search is recursive and collects every label, so the checks need not know which one
        // holds the state. Matching on the list compares whole strings, not fragments.
        for (const QLabel* label : toggle->findChildren<QLabel*>()) {
            texts << label->text();
        }
        return texts;
    };
    EXPECT_TRUE(stateWord().contains(QStringLiteral("Désactivé")));
    {
        const QSignalBlocker blocker(toggle);
        toggle->setChecked(true);
    }
    EXPECT_TRUE(stateWord().contains(QStringLiteral("Activé")));
    EXPECT_FALSE(stateWord().contains(QStringLiteral("Désactivé")));
    EXPECT_EQ(info->accessibleName(), QStringLiteral("Trois passages. Par mois."));
}

// A chosen chip differs from the others by more than a shade, and says so to assistive technologies.
TEST(FlowControlsTest, AChosenChipStandsOutAndReadsAsChecked)
{
    for (const bool dark : {false, true}) {
        FilmPage host(nullptr);
        if (dark) {
            host.setPalette(AppPalette::make(QStringLiteral("dark"), QStringLiteral("system"), QPalette()));
        }
        auto* row = new QHBoxLayout(&host);
        auto* chosen = new ToggleChip(QStringLiteral("Lun"), nullptr, &host);
        auto* other = new ToggleChip(QStringLiteral("Mar"), nullptr, &host);
        row->addWidget(chosen);
        row->addWidget(other);
        chosen->setChecked(true);
        host.resize(240, 60);
        host.show();
        // The colours below are read from the painted result, so the window must be on screen
        // first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        EXPECT_TRUE(readsCleanly(host, dark ? QStringLiteral("chips-dark") : QStringLiteral("chips-light")));
        // The fill, just inside each chip's right edge, away from the text.
        const QImage picture = host.grab().toImage();
        const auto fill = [&](const QWidget* chip) {
            // Chip geometry is relative to the host, and the host is what was grabbed, so both use
            // the same origin. A chip spanning x from 10 to 69 is sampled at x = 64, halfway down.
            return picture.pixelColor(chip->geometry().right() - 5, chip->geometry().center().y());
        };
        // Relative luminance as used for WCAG contrast: each sRGB channel is made linear, then
        // weighted by how bright it looks, green most and blue least.
        const auto luminance = [](const QColor& c) {
            const auto linear = [](double v) {
                return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
        };
        const double a = luminance(fill(chosen));
        const double b = luminance(fill(other));
        // Taking the larger value first makes the ratio independent of which chip is lighter.
        // Luminances of 0.50 and 0.10 give 0.55 / 0.15, about 3.7, and pass; 0.30 and 0.10 give
        // about 2.3 and fail. The streamed flag tells which palette failed.
        EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 3.0) << dark;
        QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(chosen);
        ASSERT_NE(reading, nullptr);
        EXPECT_TRUE(reading->state().checked);
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(other)->state().checked);
    }
}

TEST(FlowControlsTest, AFocusRequestWaitsForTheWindowAndIsClearedOnceTaken)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    // Placed ahead of the tested button in the tab order, so focus ending up on the second button
    // points to the request and not to a default choice.
    auto* other = new QPushButton(QStringLiteral("Autre"), &window);
    auto* button = new RestoringFocusButton(QStringLiteral("Préparer un diagnostic…"), &window);
    column->addWidget(other);
    column->addWidget(button);
    QSignalSpy taken(button, &RestoringFocusButton::focusTaken);

    button->setFocusRequested(true);
    // Repeated on purpose: two requests before the window appears must still lead to a single
    // focusTaken signal.
    button->setFocusRequested(true);
    // Gives any queued attempt to take focus a chance to run, so the checks below do not pass
    // merely because nothing was processed yet.
    QCoreApplication::processEvents();
    // Not in a shown window yet: the request stays.
    EXPECT_TRUE(button->focusRequested());
    EXPECT_EQ(taken.count(), 0);

    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Focus may arrive some event loop turns after activation, so the test waits for the signal
    // before looking at the button's state.
    ASSERT_TRUE(QTest::qWaitFor([&] { return taken.count() == 1; }));
    EXPECT_TRUE(button->hasFocus());
    EXPECT_FALSE(button->focusRequested());
}

}  // namespace
