/*
 * Drives the next action window and its menu card through their widgets, then reads back the
 * labels and the model. Both stand on one NextActionModel, so what is saved or started in the
 * window has to appear in the card with no call between the two. Time comes from a wall clock and
 * an uptime counter that the tests move by hand, together or apart. Widgets are found by French
 * caption or object name, so changing either in the views means changing it here. The placing of
 * the window and the rounding of the countdown are checked from tables of values.
 */
#include "app/views/window/nextaction/NextActionView.h"

#include <memory>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "app/viewmodels/nextaction/NextActionModel.h"
#include "app/views/kit/symbols/SymbolView.h"
#include "app/views/window/nextaction/NextActionMenuCard.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeSystemEvents.h"

namespace {

// The caption must match exactly, and the first match in child order wins, hidden and disabled
// buttons included. Gives nullptr when there is none, which callers have to check.
QPushButton* button(QWidget& root, const QString& text)
{
    for (QPushButton* candidate : root.findChildren<QPushButton*>()) {
        if (candidate->text() == text) {
            return candidate;
        }
    }
    return nullptr;
}

/// Shown and clickable: what the user can actually press.
bool pressable(QWidget& root, const QString& text)
{
    QPushButton* found = button(root, text);
    return found != nullptr && found->isVisible() && found->isEnabled();
}

// Fails unless the button could really be pressed. A failed ASSERT leaves only this helper: the
// calling test runs on with the click not made.
void click(QWidget& root, const QString& text)
{
    QPushButton* found = button(root, text);
    ASSERT_TRUE(found != nullptr) << text.toStdString();
    ASSERT_TRUE(found->isVisible() && found->isEnabled()) << text.toStdString();
    QTest::mouseClick(found, Qt::LeftButton);
}

// The model is declared last because it is built from the folder and the clock, and so it is also
// destroyed before them.
class NextActionViewTest : public ::testing::Test
{
protected:
    // The two lambdas read the fixture's fields at each call, so a test changes the lock or the
    // uptime by plain assignment, even after the model is built.
    NextActionViewTest()
        : m_model(
            m_dir.filePath(QStringLiteral("store")),
            m_dir.filePath(QStringLiteral("journal.md")),
            [this] { return !m_locked; },
            m_clock,
            [this] { return m_uptime; })
    {
        m_model.watch(m_events);
    }

    QString remaining(QWidget& view) const
    {
        return view.findChild<QLabel*>(QStringLiteral("remaining"))->text();
    }

    QTemporaryDir m_dir;
    FakeClock m_clock{QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC)};
    // Seconds, kept apart from m_clock so that a test can let the wall clock run while this stands
    // still, as in a sleep.
    double m_uptime = 100;
    bool m_locked = false;
    FakeSystemEvents m_events;
    NextActionModel m_model;
};

TEST_F(NextActionViewTest, SetStartPauseAcrossSleepAndFinish)
{
    NextActionView view(m_model);
    QWidget panel;
    int opened = 0;
    auto* card = makeNextActionMenuCard(
        m_model, [&opened] { ++opened; }, &panel);
    view.show();
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));

    EXPECT_TRUE(pressable(*card, QStringLiteral("Préparer ma prochaine action")));
    EXPECT_FALSE(pressable(view, QStringLiteral("Enregistrer ma prochaine action")));
    QTest::keyClicks(view.findChild<QLineEdit*>(QStringLiteral("action")), QStringLiteral("Relire le devis"));
    // Typing alone does not reach the tray card.
    EXPECT_FALSE(card->findChild<QLabel*>(QStringLiteral("planText"))->isVisible());

    // The action is already filled in, so the http address alone holds back saving. The field is
    // cleared before the second try because keyClicks types into the text already there.
    auto* destination = view.findChild<QLineEdit*>(QStringLiteral("destination"));
    QTest::keyClicks(destination, QStringLiteral("http://exemple.fr"));
    EXPECT_FALSE(pressable(view, QStringLiteral("Enregistrer ma prochaine action")));
    destination->clear();
    QTest::keyClicks(destination, QStringLiteral("https://exemple.fr/devis"));
    view.findChild<QSpinBox*>()->setValue(2);
    click(view, QStringLiteral("Enregistrer ma prochaine action"));
    EXPECT_EQ(m_model.document().plan.minutes, 2);
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("planText"))->text(),
              QStringLiteral("Relire le devis"));
    EXPECT_TRUE(pressable(view, QStringLiteral("Effacer la carte")));

    QUrl openedUrl;
    // The replacement only records the address, so no browser is started by the test.
    view.setOpener([&openedUrl](const QUrl& url) { openedUrl = url; });
    click(view, QStringLiteral("Ouvrir la destination enregistrée"));
    EXPECT_EQ(openedUrl, QUrl(QStringLiteral("https://exemple.fr/devis")));

    click(view, QStringLiteral("Démarrer ce temps"));
    EXPECT_EQ(remaining(view), QStringLiteral("02:00"));
    EXPECT_FALSE(view.findChild<QLineEdit*>(QStringLiteral("action"))->isEnabled());
    EXPECT_FALSE(pressable(view, QStringLiteral("Démarrer ce temps")));
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("timerLine"))->text(),
              QStringLiteral("Minuteur en cours"));

    // Awake for 40.5 s, then asleep for an hour: the sleep pauses the timer and the hour is not shown.
    m_clock.setNow(m_clock.now().addMSecs(40500));
    // Both clocks advance for the time awake, but only the wall clock takes the hour that follows
    // the sleep. Of 120 s, 79.5 remain, shown rounded up to 80, hence 01:20.
    m_uptime += 40.5;
    m_events.simulateSleep();
    m_clock.setNow(m_clock.now().addSecs(3600));
    // Real time passes and events are handled while both fake clocks stand still, so any redraw in
    // between must still give 01:20.
    QTest::qWait(1100);
    EXPECT_EQ(remaining(view), QStringLiteral("01:20"));
    EXPECT_TRUE(pressable(view, QStringLiteral("Reprendre le minuteur")));
    EXPECT_FALSE(pressable(view, QStringLiteral("Mettre en pause")));
    EXPECT_EQ(card->findChild<QLabel*>(QStringLiteral("timerLine"))->text(),
              QStringLiteral("Minuteur en pause"));

    click(view, QStringLiteral("Reprendre le minuteur"));
    // Together with the first 40.5 s this makes exactly the 120 s of the plan.
    m_uptime += 79.5;
    m_clock.setNow(m_clock.now().addMSecs(79500));
    // Assigning m_uptime notifies nobody, so the model is told to look at the time before the
    // labels are read.
    m_model.checkpoint();
    EXPECT_EQ(remaining(view), QStringLiteral("00:00"));
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("message"))->isVisible(), m_model.message().has_value());
    EXPECT_TRUE(pressable(view, QStringLiteral("Démarrer ce temps")));
    EXPECT_FALSE(pressable(view, QStringLiteral("Arrêter le minuteur")));
    EXPECT_FALSE(card->findChild<QLabel*>(QStringLiteral("timerLine"))->isVisible());

    click(*card, QStringLiteral("Voir ma prochaine action"));
    EXPECT_EQ(opened, 1);
}

TEST_F(NextActionViewTest, StopAndStorageStates)
{
    m_model.setAction(QStringLiteral("Relire"));
    m_model.setDestination(QStringLiteral("https://exemple.fr"));
    m_model.save();
    NextActionView view(m_model);
    view.show();
    click(view, QStringLiteral("Démarrer ce temps"));
    click(view, QStringLiteral("Arrêter le minuteur"));
    // Stopping keeps the timebox in the document with its phase changed, which is why it can still
    // be read here.
    EXPECT_EQ(m_model.document().timebox->phase(), FocusPhase::stopped);
    EXPECT_TRUE(pressable(view, QStringLiteral("Démarrer ce temps")));

    // While the lock is up the saved destination is not opened.
    int opens = 0;
    view.setOpener([&opens](const QUrl&) { ++opens; });
    m_locked = true;
    // The button stays pressable under the lock, as click() itself requires; what is refused is
    // the opening, so the count stays 0.
    click(view, QStringLiteral("Ouvrir la destination enregistrée"));
    EXPECT_EQ(opens, 0);

    // A newer-format file: everything that edits is disabled and the data folder is offered.
    QFile file(m_dir.filePath(QStringLiteral("store/next-action.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"({"version":2,"plan":{"text":"x","destination":"https://exemple.fr","minutes":3}})");
    file.close();
    // Made after the file is rewritten, in the same folder. Its callback always answers true, so
    // the disabled fields come from the file and not from m_locked, which is still set.
    NextActionModel readOnly(
        m_dir.filePath(QStringLiteral("store")), {}, [] { return true; }, m_clock);
    NextActionView locked(readOnly);
    locked.show();
    EXPECT_FALSE(locked.findChild<QLineEdit*>(QStringLiteral("action"))->isEnabled());
    EXPECT_FALSE(pressable(locked, QStringLiteral("Démarrer ce temps")));
    EXPECT_TRUE(pressable(locked, QStringLiteral("Ouvrir le dossier de données")));
}

// The symbols shown under `root`, in their order.
QStringList symbols(QWidget& root)
{
    QStringList names;
    for (const SymbolView* symbol : root.findChildren<SymbolView*>()) {
        names << symbol->symbol();
    }
    return names;
}

TEST_F(NextActionViewTest, TheWindowIsNamedOpensCentredWithinTheScreenAndItsHeadingsCarryTheirSymbols)
{
    NextActionView view(m_model);
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Ma prochaine action"));
    EXPECT_EQ(view.geometry(), NextActionView::firstFrame(view.screen()->availableGeometry()));
    EXPECT_EQ(symbols(view),
              (QStringList{QStringLiteral("arrow.right.circle.fill"), QStringLiteral("timer")}));

    NextActionMenuCard card(m_model, [] {});
    EXPECT_EQ(symbols(card), QStringList{QStringLiteral("arrow.right.circle")});

    // The frame is 620 by 760, centred in the area and cut to its height. On the second screen x
    // is 1600 + (1366 - 620) / 2 = 1973, and the height drops to 700. Cutting stops at 560 by 620,
    // as the last case shows.
    const struct
    {
        QRect area;
        QRect frame;
    } cases[] = {
        {QRect(0, 0, 1600, 1000), QRect(490, 120, 620, 760)},
        // Below a top panel, on a second screen, short: the whole window stays on the screen.
        {QRect(0, 30, 1600, 970), QRect(490, 135, 620, 760)},
        {QRect(1600, 0, 1366, 700), QRect(1973, 0, 620, 700)},
        // Smaller than the window's minimum: its top left corner stays on the screen.
        {QRect(0, 0, 500, 600), QRect(0, 0, 560, 620)},
    };

    for (const auto& test : cases) {
        EXPECT_EQ(NextActionView::firstFrame(test.area), test.frame)
            << test.area.width() << "x" << test.area.height();
    }
}

// Rounding after the split would turn 59.2 s into 00:60; rounded first, it is 60 s and reads
// 01:00. Negative time reads as zero, and minutes run past 59 with no hours, so 10800 s gives
// 180:00.
TEST(NextActionView, RemainingTimeIsRoundedUpBeforeItIsSplit)
{
    const struct
    {
        double seconds;
        const char* text;
    } cases[] = {{59.2, "01:00"}, {0.4, "00:01"}, {0, "00:00"}, {-3, "00:00"}, {10800, "180:00"}};

    for (const auto& test : cases) {
        EXPECT_EQ(NextActionView::remainingText(test.seconds), QLatin1String(test.text)) << test.seconds;
    }
}

}  // namespace
