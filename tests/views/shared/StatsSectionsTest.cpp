/*
 * Checks that the milestone tiles are updated in place when their list changes, in both window
 * styles. Tiles are found through their badges and held by QPointer, which turns null if a tile is
 * destroyed.
 */
#include "app/views/shared/stats/StatsSections.h"

#include <QPointer>

#include <gtest/gtest.h>

#include "app/views/shared/MilestoneBadge.h"

using namespace Qt::StringLiterals;

namespace {

/// The tiles `tiles` shows, in order.
QList<QWidget*> milestoneTiles(const StatsMilestoneTiles& tiles)
{
    QList<QWidget*> shown;
    // A badge's direct parent is its tile, so the badges found give the tiles.
    for (const MilestoneBadge* badge : tiles.findChildren<MilestoneBadge*>()) {
        shown << badge->parentWidget();
    }
    return shown;
}

TEST(StatsMilestoneTilesTest, EachMilestoneKeepsItsTileAcrossAnUpdateInEitherLook)
{
    for (const WindowStyle look : {WindowStyle::film, WindowStyle::classic}) {
        StatsMilestoneTiles tiles(look, nullptr);
        tiles.setMilestones(
            {{7, true, u"7 jours"_s}, {30, false, u"Encore 3 jours"_s}, {100, false, u"Loin"_s}});
        const QList<QWidget*> before = milestoneTiles(tiles);
        ASSERT_EQ(before.size(), 3);
        const QPointer<QWidget> week = before[0];
        const QPointer<QWidget> month = before[1];
        const QPointer<MilestoneBadge> monthBadge = month->findChild<MilestoneBadge*>();

        // A day later the month is earned and the hundred days are gone from the list.
        tiles.setMilestones({{7, true, u"7 jours"_s}, {30, true, u"30 jours"_s}});
        // Delivers pending deleteLater() calls, so that dropped widgets are really gone before the
        // pointers and the list of tiles are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(week && month) << "a tile was rebuilt";
        EXPECT_EQ(milestoneTiles(tiles), (QList<QWidget*>{week, month}));
        EXPECT_EQ(month->toolTip(), u"30 jours"_s);
        // The tile survives but its badge does not: earning the month replaces the badge inside
        // the same tile.
        EXPECT_FALSE(monthBadge) << "the month's badge is drawn earned";
        EXPECT_EQ(month->findChild<MilestoneBadge*>()->accessibleDescription(), u"Gagné"_s);
    }
}

}  // namespace
