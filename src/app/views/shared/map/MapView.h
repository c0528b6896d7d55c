#pragma once

#include <optional>

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/geo/Coordinate.h"
#include "core/geo/MapRegion.h"

class MapTiles;

/// A map of the world in the web's Mercator projection: tiles where they can be had, a plain grid of
/// meridians and parallels beneath them, a circle with its marker and, when known, the machine's own
/// position. Dragging moves the map, the wheel zooms it, a click names a point.
class MapView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr double minZoom = 1;
    static constexpr double maxZoom = 18;

    /// `tiles` may be null: the map then shows its grid only. `attribution` is shown while tiles are drawn.
    explicit MapView(MapTiles* tiles, QString attribution, QWidget* parent = nullptr);
    ~MapView() override;

    /// Shows `region`: its width in metres fits the shorter side of the map.
    void setRegion(const MapRegion& region);

    const MapRegion& region() const { return m_region; }

    /// The circle of `radiusMetres` around `center`, its marker titled `title`.
    void setZone(Coordinate center, double radiusMetres, const QString& title);

    /// The machine's position with its caption; nothing hides it.
    void setDevice(std::optional<Coordinate> point, const QString& caption);

    void setAccent(const QColor& accent);

    /// The zoom at which the region is drawn for the map's present size.
    double zoom() const;

    /// The point under `position` (in the map's own coordinates).
    Coordinate coordinateAt(QPointF position) const;

    /// Where `point` is drawn.
    QPointF positionOf(Coordinate point) const;

    QSize sizeHint() const override;

signals:
    /// A click that did not drag the map.
    void clicked(Coordinate point);
    /// The user moved or zoomed the map.
    void regionMoved(const MapRegion& region);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    /// The shorter side, the one the region's width fits.
    double fitSide() const;
    /// Draws the tiles that are in memory and asks for the missing ones; true when any was drawn.
    bool paintTiles(QPainter& painter);
    void paintGrid(QPainter& painter) const;
    void paintZone(QPainter& painter) const;
    void paintDevice(QPainter& painter) const;
    void paintAttribution(QPainter& painter) const;
    /// Shows the region whose centre is drawn at the map's centre at `zoom`, and says so.
    void moveTo(Coordinate center, double zoom);

    QPointer<MapTiles> m_tiles;
    QString m_attribution;
    MapRegion m_region;
    Coordinate m_zoneCenter;
    double m_zoneRadius = 0;
    QString m_zoneTitle;
    std::optional<Coordinate> m_device;
    QString m_deviceCaption;
    QColor m_accent = QColor(0x0a, 0x84, 0xff);
    std::optional<QPointF> m_pressedAt;
    bool m_dragging = false;
};
