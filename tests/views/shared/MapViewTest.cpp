/*
 * Checks the map's projection and its mouse handling on a view of fixed size that is never shown.
 * The mouse tests read a coordinate from the map before acting and compare it with the map
 * afterwards, so the expected values come from the map's own projection.
 */
#include "app/views/shared/map/MapView.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "core/geo/WebMercator.h"

namespace {

class MapViewTest : public testing::Test
{
protected:
    void SetUp() override
    {
        map.resize(640, 330);
        // 100 km of radius around Lyon: 260 km across the shorter side.
        map.setRegion(MapRegion{lyon, 260'000});
        map.setZone(lyon, 100'000, QStringLiteral("Lyon"));
    }

    const Coordinate lyon{45.764, 4.8357};
    MapView map{nullptr, QString()};
};

TEST_F(MapViewTest, TheRegionFitsTheShorterSideAndPointsRoundTrip)
{
    // The height is the shorter side, so 260 km must span its 330 pixels at Lyon's latitude. The
    // region's centre falls in the middle of 640 by 330, at (320, 165).
    EXPECT_NEAR(WebMercator::pixels(260'000, lyon.latitude, map.zoom()), 330, 1e-6);
    EXPECT_EQ(map.positionOf(lyon), QPointF(320, 165));
    for (const QPointF& at : {QPointF(0, 0), QPointF(100, 300), QPointF(639, 12)}) {
        const QPointF back = map.positionOf(map.coordinateAt(at));
        EXPECT_NEAR(back.x(), at.x(), 1e-6);
        EXPECT_NEAR(back.y(), at.y(), 1e-6);
    }
}

TEST_F(MapViewTest, AClickNamesThePointUnderItAndADragMovesTheMapInstead)
{
    QSignalSpy clicked(&map, &MapView::clicked);
    QSignalSpy moved(&map, &MapView::regionMoved);
    const Coordinate target = map.coordinateAt(QPointF(500, 80));

    QTest::mouseClick(&map, Qt::LeftButton, {}, QPoint(500, 80));
    ASSERT_EQ(clicked.count(), 1);
    const auto point = clicked.front().front().value<Coordinate>();
    EXPECT_NEAR(point.latitude, target.latitude, 1e-9);
    EXPECT_NEAR(point.longitude, target.longitude, 1e-9);
    EXPECT_EQ(moved.count(), 0);

    // Dragging the map 100 pixels right brings what was 100 pixels left of the centre under it.
    const Coordinate west = map.coordinateAt(QPointF(220, 165));
    // The drag runs from x 300 to x 400. The centre is at x 320, so the point first seen at x 220
    // ends up there; y stays at 165, so the latitude does not move.
    QTest::mousePress(&map, Qt::LeftButton, {}, QPoint(300, 165));
    QTest::mouseMove(&map, QPoint(350, 165));
    QTest::mouseMove(&map, QPoint(400, 165));
    QTest::mouseRelease(&map, Qt::LeftButton, {}, QPoint(400, 165));
    // Still the click made earlier: releasing after a drag adds none.
    EXPECT_EQ(clicked.count(), 1);
    ASSERT_GE(moved.count(), 1);
    EXPECT_NEAR(map.region().center.longitude, west.longitude, 1e-9);
    EXPECT_NEAR(map.region().center.latitude, lyon.latitude, 1e-9);
}

TEST_F(MapViewTest, TheWheelZoomsAroundThePointer)
{
    const QPointF pointer(150, 100);
    const Coordinate under = map.coordinateAt(pointer);
    const double zoom = map.zoom();
    QWheelEvent wheel(pointer,
                      map.mapToGlobal(pointer),
                      QPoint(),
                      QPoint(0, 120),
                      Qt::NoButton,
                      Qt::NoModifier,
                      Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(&map, &wheel);
    // One wheel notch, 120 units, adds half a zoom level, a scale of about 1.41.
    EXPECT_NEAR(map.zoom(), zoom + 0.5, 1e-9);
    const QPointF back = map.positionOf(under);
    EXPECT_NEAR(back.x(), pointer.x(), 1e-6);
    EXPECT_NEAR(back.y(), pointer.y(), 1e-6);
}

}  // namespace
