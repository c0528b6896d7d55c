/*
 * Checks StageTabs in a real window: how its buttons wrap as the width shrinks, and which changes
 * of tab it reports through tabChosen. Both tests build a TabsWindow, which lays the tabs above a
 * stretch, and read the positions, check states and focus of the buttons that tab() returns. The
 * second test is one sequence whose later steps start from the selection and focus the earlier
 * ones left, so its steps cannot be reordered freely.
 */
#include "app/views/kit/StageTabs.h"

#include <algorithm>
#include <map>
#include <set>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "support/ReadableText.h"

namespace {

// Nine names, so the valid indexes run from 0 to 8; the second test relies on indexes 5 and 6 and
// later cuts the list to seven.
const QStringList stageNames = {
    QStringLiteral("Choisir"),
    QStringLiteral("Heure et jours"),
    QStringLiteral("Sortie de secours"),
    QStringLiteral("Essayer"),
    QStringLiteral("Voir le verrou"),
    QStringLiteral("Activer"),
    QStringLiteral("Revenir"),
    QStringLiteral("Comprendre"),
    QStringLiteral("Questions"),
};

struct TabsWindow
{
    TabsWindow()
    {
        auto* column = new QVBoxLayout(&window);
        tabs = new StageTabs(&window);
        tabs->setNames(stageNames);
        tabs->setCurrentIndex(0);
        column->addWidget(tabs);
        column->addStretch(1);
    }

    /// The lines the buttons are laid on, by their top.
    std::set<int> lines() const
    {
        // A set keeps one entry for each distinct top, so its size is the number of lines.
        std::set<int> tops;
        for (int i = 0; i < tabs->count(); ++i) {
            tops.insert(tabs->tab(i)->y());
        }
        return tops;
    }

    QWidget window;
    // Child of window, which deletes it.
    StageTabs* tabs = nullptr;
};

TEST(StageTabsTest, NamesTooManyForOneLineWrapWholeOntoEvenLines)
{
    TabsWindow shown;
    // The 40 extra pixels leave room for the margins of the layout around the tabs.
    shown.window.resize(shown.tabs->sizeHint().width() + 40, 200);
    shown.window.show();
    EXPECT_TRUE(readsCleanly(shown.window));
    EXPECT_EQ(shown.lines().size(), 1u);

    for (const int width : {500, 300}) {
        SCOPED_TRACE(width);
        shown.window.resize(width, 400);
        // Delivers the pending layout requests now, so that the positions and height read below
        // belong to the new width.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_TRUE(readsCleanly(shown.window));
        EXPECT_GT(shown.lines().size(), 1u);
        EXPECT_GE(shown.tabs->height(), shown.tabs->heightForWidth(shown.tabs->width()));
        // Evened out: no line holds fewer than half of what the fullest one holds.
        std::map<int, int> perLine;
        for (int i = 0; i < shown.tabs->count(); ++i) {
            ++perLine[shown.tabs->tab(i)->y()];
        }
        int fullest = 0;
        int emptiest = shown.tabs->count();
        for (const auto& [top, held] : perLine) {
            fullest = std::max(fullest, held);
            emptiest = std::min(emptiest, held);
        }
        // With nine tabs, lines of 5 and 4 pass because 8 >= 5, while lines of 7 and 2 fail
        // because 4 < 7.
        EXPECT_GE(emptiest * 2, fullest);
    }
}

TEST(StageTabsTest, OnlyThePersonsChoiceIsSignalledAndTheArrowKeysMoveIt)
{
    TabsWindow shown;
    shown.window.resize(shown.tabs->sizeHint().width() + 40, 200);
    shown.window.show();
    shown.window.activateWindow();
    // Keyboard focus needs an active window; without it the arrow key and hasFocus() checks below
    // could not work.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown.window));
    QSignalSpy chosen(shown.tabs, &StageTabs::tabChosen);

    shown.tabs->setCurrentIndex(3);
    EXPECT_TRUE(shown.tabs->tab(3)->isChecked());
    EXPECT_FALSE(shown.tabs->tab(0)->isChecked());
    QTest::mouseClick(shown.tabs->tab(3), Qt::LeftButton);
    // The spy was connected before setCurrentIndex(3), so this zero covers both the change made by
    // code and the click on the tab already selected.
    EXPECT_EQ(chosen.count(), 0) << "the stage on show chosen again";

    QTest::mouseClick(shown.tabs->tab(5), Qt::LeftButton);
    ASSERT_EQ(chosen.count(), 1);
    // takeFirst() empties the spy, so the next count of 1 stands for the arrow key alone.
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 5);
    EXPECT_EQ(shown.tabs->currentIndex(), 5);

    shown.tabs->tab(5)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 6);
    EXPECT_TRUE(shown.tabs->tab(6)->isChecked());
    EXPECT_TRUE(shown.tabs->tab(6)->hasFocus());

    // Renamed in place: the button with the focus stays; a shorter list lets the last ones go.
    QToolButton* focused = shown.tabs->tab(6);
    // Seven names keep index 6, the selected and focused tab, as the last one.
    QStringList renamed = stageNames.mid(0, 7);
    renamed[6] = QStringLiteral("Revenir plus tard");
    shown.tabs->setNames(renamed);
    EXPECT_EQ(shown.tabs->count(), 7);
    EXPECT_EQ(shown.tabs->tab(6), focused);
    EXPECT_TRUE(focused->hasFocus());
    EXPECT_EQ(shown.tabs->tabText(6), renamed[6]);
    EXPECT_EQ(shown.tabs->tab(7), nullptr);
    EXPECT_EQ(chosen.count(), 0);
}

}  // namespace
