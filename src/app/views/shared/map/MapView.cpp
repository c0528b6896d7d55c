/*
 * Draws a Mercator map and turns mouse input into moves, zooms and clicks. The place shown is held
 * in m_region alone, a centre and a width in metres; the zoom is worked out from it and the
 * widget's size whenever needed, so resizing keeps the region and changes the zoom. Drags and
 * wheel turns go through moveTo, which writes the region and emits regionMoved, while setRegion
 * stays silent. Each paint looks up the visible tiles and passes their keys to MapTiles, whose
 * arrived signal brings the next paint.
 */
#include "app/views/shared/map/MapView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include "app/viewmodels/shared/MapTiles.h"
#include "app/views/kit/symbols/Symbols.h"
#include "core/geo/WebMercator.h"

namespace {

/// A press that moves less than this is a click.
constexpr double dragThreshold = 4;
/// Zoom change for one notch of the wheel.
constexpr double wheelStep = 0.5;
/// The grid's lines stay at least this far apart.
constexpr double minGridSpacing = 70;

/// Longitudes beyond ±180 (after dragging across the date line) brought back into range.
double wrappedLongitude(double longitude)
{
    // Shifts to a range starting at 0, takes the remainder, and shifts back. 190 becomes 370, then
    // 10, then -170. fmod keeps the sign, so -190 gives -10, which needs the extra 360 to end at
    // 170. Exactly 180 comes out as -180.
    const double shifted = std::fmod(longitude + 180, 360);
    return (shifted < 0 ? shifted + 360 : shifted) - 180;
}

bool isDark(const QWidget& widget)
{
    return widget.palette().color(QPalette::Window).lightness() < 128;
}

}  // namespace

MapView::MapView(MapTiles* tiles, QString attribution, QWidget* parent)
    : QWidget(parent)
    , m_tiles(tiles)
    , m_attribution(std::move(attribution))
    , m_region{Coordinate{}, 1'000'000}
{
    setMouseTracking(false);
    setCursor(Qt::OpenHandCursor);
    // Qt no longer clears the background with this set, so paintEvent has to fill the whole widget
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (m_tiles) {
        connect(m_tiles, &MapTiles::arrived, this, qOverload<>(&QWidget::update));
    }
}

MapView::~MapView() = default;

QSize MapView::sizeHint() const
{
    return {640, 330};
}

void MapView::setRegion(const MapRegion& region)
{
    if (m_region != region) {
        m_region = region;
        update();
    }
}

void MapView::setZone(Coordinate center, double radiusMetres, const QString& title)
{
    m_zoneCenter = center;
    m_zoneRadius = radiusMetres;
    m_zoneTitle = title;
    update();
}

void MapView::setDevice(std::optional<Coordinate> point, const QString& caption)
{
    m_device = point;
    m_deviceCaption = caption;
    update();
}

void MapView::setAccent(const QColor& accent)
{
    m_accent = accent;
    update();
}

double MapView::fitSide() const
{
    // While the widget has no area the hint stands in, giving a side of 330, so the zoom is never
    // fitted to zero pixels.
    const QSize size = width() > 0 && height() > 0 ? this->size() : sizeHint();
    return std::min(size.width(), size.height());
}

double MapView::zoom() const
{
    const double zoom = WebMercator::zoomToFit(m_region.metres, fitSide(), m_region.center.latitude);
    // A region too small or too large for the limits is drawn at the nearest one, while m_region
    // keeps its own width.
    return std::clamp(zoom, minZoom, maxZoom);
}

QPointF MapView::positionOf(Coordinate point) const
{
    const double z = zoom();
    const QPointF offset = WebMercator::project(point, z) - WebMercator::project(m_region.center, z);
    return QPointF(width() / 2.0, height() / 2.0) + offset;
}

Coordinate MapView::coordinateAt(QPointF position) const
{
    const double z = zoom();
    // The reverse of positionOf: the offset from the widget's middle is added to the centre's
    // world pixels at the same zoom. The result may lie past the date line, hence the wrapping.
    const QPointF world =
        WebMercator::project(m_region.center, z) + (position - QPointF(width() / 2.0, height() / 2.0));
    Coordinate point = WebMercator::unproject(world, z);
    point.longitude = wrappedLongitude(point.longitude);
    return point;
}

void MapView::moveTo(Coordinate center, double zoom)
{
    center.longitude = wrappedLongitude(center.longitude);
    // Stores the zoom as a width in metres, the reverse of what zoom() does, so that zoom() finds
    // it again. With a shorter side of 330 pixels at 10 metres each, the region is 3300 metres
    // wide.
    m_region = MapRegion{center, fitSide() * WebMercator::metresPerPixel(center.latitude, zoom)};
    update();
    emit regionMoved(m_region);
}

void MapView::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), isDark(*this) ? QColor(0x1d, 0x24, 0x2b) : QColor(0xee, 0xf1, 0xea));
    // The order matters: tiles cover the grid, which shows through where one is absent, and the
    // zone and device lie over both.
    paintGrid(painter);
    const bool tilesShown = paintTiles(painter);
    paintZone(painter);
    paintDevice(painter);
    if (tilesShown) {
        paintAttribution(painter);
    }
}

bool MapView::paintTiles(QPainter& painter)
{
    // m_tiles is a QPointer, so this also covers a tile source deleted during the map's life.
    if (!m_tiles) {
        return false;
    }
    const double z = zoom();
    // Tiles come at whole zooms, so the nearest level is drawn stretched or shrunk by the rest.
    // Zoom 12.3 uses level 12 at 2^0.3, about 1.23; zoom 12.6 uses level 13 at 2^-0.4, about 0.76.
    const int tileZoom = std::clamp(static_cast<int>(std::lround(z)), 0, MapTiles::maxZoom);
    const double scale = std::exp2(z - tileZoom);
    const int count = 1 << tileZoom;
    const QPointF centre = WebMercator::project(m_region.center, tileZoom);
    // These corners are in world pixels of the tile level, so the widget's half size is divided by
    // the scale first.
    const QPointF topLeft = centre - QPointF(width() / 2.0, height() / 2.0) / scale;
    const QPointF bottomRight = centre + QPointF(width() / 2.0, height() / 2.0) / scale;
    // Columns may run outside 0 to count - 1 and are wrapped below. Rows are cut off at the edges,
    // as the world does not repeat upwards or downwards.
    const int firstX = static_cast<int>(std::floor(topLeft.x() / WebMercator::tileSize));
    const int lastX = static_cast<int>(std::floor(bottomRight.x() / WebMercator::tileSize));
    const int firstY = std::max(0, static_cast<int>(std::floor(topLeft.y() / WebMercator::tileSize)));
    const int lastY =
        std::min(count - 1, static_cast<int>(std::floor(bottomRight.y() / WebMercator::tileSize)));

    struct Placed
    {
        MapTiles::Key key;
        QRectF target;
        double distance = 0;
    };

    std::vector<Placed> placed;
    const double side = WebMercator::tileSize * scale;
    for (int x = firstX; x <= lastX; ++x) {
        for (int y = firstY; y <= lastY; ++y) {
            const QPointF corner = (QPointF(x, y) * WebMercator::tileSize - topLeft) * scale;
            const QRectF target(corner, QSizeF(side, side));
            const QPointF offset = target.center() - QPointF(width() / 2.0, height() / 2.0);
            // The world repeats sideways: a column left of the first is the last one.
            const int column = ((x % count) + count) % count;
            // The key takes the wrapped column but the target was placed with the raw x: with 4
            // columns, x = -1 asks for column 3 and draws it left of column 0.
            placed.push_back(
                {MapTiles::Key{tileZoom, column, y}, target, std::hypot(offset.x(), offset.y())});
        }
    }
    // The tiles nearest the centre are asked first.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.distance < b.distance;
    });
    std::vector<MapTiles::Key> wanted;
    bool drawn = false;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Placed& tile : placed) {
        wanted.push_back(tile.key);
        if (const QImage* image = m_tiles->tile(tile.key)) {
            painter.drawImage(tile.target, *image);
            drawn = true;
        }
    }
    painter.restore();
    // The list holds every visible tile, including those just drawn, still sorted nearest first.
    m_tiles->want(wanted);
    return drawn;
}

void MapView::paintGrid(QPainter& painter) const
{
    static constexpr std::array<double, 11> steps{0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 30, 45};
    const double degreesPerPixel = 360 / WebMercator::worldSize(zoom());
    double step = steps.back();
    // Takes the first step whose lines are far enough apart, so the steps must stay in ascending
    // order. On a world 2048 pixels wide, 10 degrees is about 57 pixels and 15 degrees about 85,
    // so 15 is chosen. If none qualifies, 45 remains.
    for (double candidate : steps) {
        if (candidate / degreesPerPixel >= minGridSpacing) {
            step = candidate;
            break;
        }
    }
    painter.save();
    painter.setPen(QPen(isDark(*this) ? QColor(0x3a, 0x44, 0x4f) : QColor(0xc7, 0xcd, 0xd3), 1));
    const Coordinate topLeft = coordinateAt(QPointF(0, 0));
    const Coordinate bottomRight = coordinateAt(QPointF(width(), height()));
    // Meridians, measured from the left edge without wrapping so that the date line is crossed smoothly.
    const double z = zoom();
    const double leftWorld = WebMercator::project(m_region.center, z).x() - width() / 2.0;
    const double leftLongitude = leftWorld / WebMercator::worldSize(z) * 360 - 180;
    const double rightLongitude = leftLongitude + width() * degreesPerPixel;
    // Starts at the first multiple of the step inside the view: a left edge at -187 with a step of
    // 15 starts at -180.
    for (double longitude = std::ceil(leftLongitude / step) * step; longitude <= rightLongitude;
         longitude += step) {
        const double x = (longitude - leftLongitude) / degreesPerPixel;
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
    }
    for (double latitude = std::ceil(bottomRight.latitude / step) * step; latitude <= topLeft.latitude;
         latitude += step) {
        // Mercator spreads parallels further apart towards the poles, so each is projected on its
        // own, unlike the evenly spaced meridians. Only y is used; the centre's longitude is a
        // filler.
        const double y = positionOf(Coordinate{latitude, m_region.center.longitude}).y();
        painter.drawLine(QPointF(0, y), QPointF(width(), y));
    }
    painter.restore();
}

void MapView::paintZone(QPainter& painter) const
{
    const QPointF center = positionOf(m_zoneCenter);
    // Converted at the zone's own latitude, because the projection's stretch depends on it. The
    // circle thus grows with the zoom, while the marker keeps its size in pixels.
    const double radius = WebMercator::pixels(m_zoneRadius, m_zoneCenter.latitude, zoom());
    painter.save();
    QColor fill = m_accent;
    fill.setAlphaF(0.15);
    painter.setBrush(fill);
    painter.setPen(QPen(m_accent, 2));
    painter.drawEllipse(center, radius, radius);

    // The marker: a pin on the centre, its title in a bubble above it.
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(m_accent);
    painter.drawEllipse(center, 8, 8);
    painter.setBrush(Qt::white);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(center, 2.5, 2.5);
    if (!m_zoneTitle.isEmpty()) {
        QFont font = painter.font();
        font.setBold(true);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        const QSizeF textSize(metrics.horizontalAdvance(m_zoneTitle), metrics.height());
        // The bubble's bottom edge ends 16 above the centre, clear of the marker's radius of 8.
        // The text gets 8 on each side.
        QRectF bubble(QPointF(center.x() - textSize.width() / 2 - 8, center.y() - 16 - textSize.height() - 6),
                      QSizeF(textSize.width() + 16, textSize.height() + 6));
        painter.setBrush(palette().color(QPalette::Base));
        painter.setPen(QPen(m_accent, 1));
        painter.drawRoundedRect(bubble, 6, 6);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(bubble, Qt::AlignCenter, m_zoneTitle);
    }
    painter.restore();
}

void MapView::paintDevice(QPainter& painter) const
{
    if (!m_device) {
        return;
    }
    const QPointF at = positionOf(*m_device);
    painter.save();
    painter.setBrush(palette().color(QPalette::Base));
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.drawEllipse(at, 14, 14);
    Symbols::paint(painter,
                   u"laptopcomputer",
                   QRectF(at - QPointF(9, 9), QSizeF(18, 18)),
                   palette().color(QPalette::Text));
    if (!m_deviceCaption.isEmpty()) {
        QFont font = painter.font();
        font.setPointSizeF(font.pointSizeF() * 0.85);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        const QRectF caption(
            QPointF(at.x() - metrics.horizontalAdvance(m_deviceCaption) / 2 - 5, at.y() + 17),
            QSizeF(metrics.horizontalAdvance(m_deviceCaption) + 10, metrics.height() + 2));
        painter.setPen(Qt::NoPen);
        painter.drawRoundedRect(caption, 4, 4);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(caption, Qt::AlignCenter, m_deviceCaption);
    }
    painter.restore();
}

void MapView::paintAttribution(QPainter& painter) const
{
    if (m_attribution.isEmpty()) {
        return;
    }
    painter.save();
    QFont font = painter.font();
    font.setPointSizeF(font.pointSizeF() * 0.8);
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(m_attribution) + 8, metrics.height() + 2);
    const QRectF box(QPointF(width() - size.width(), height() - size.height()), size);
    // Dark text on a light band reads on any tile.
    painter.fillRect(box, QColor(255, 255, 255, 215));
    painter.setPen(QColor(0x22, 0x22, 0x22));
    painter.drawText(box, Qt::AlignCenter, m_attribution);
    painter.restore();
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // Holding a value here means a left press is under way; moves and releases are ignored as map
    // gestures without it.
    m_pressedAt = event->position();
    m_dragging = false;
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressedAt) {
        return;
    }
    const QPointF delta = event->position() - *m_pressedAt;
    // m_pressedAt is not advanced below the threshold, so small moves add up: 3 pixels and then 2
    // more the same way make 5 and start the drag.
    if (!m_dragging && std::hypot(delta.x(), delta.y()) < dragThreshold) {
        return;
    }
    if (!m_dragging) {
        m_dragging = true;
        setCursor(Qt::ClosedHandCursor);
    }
    const double z = zoom();
    // The centre moves against the pointer, so the map follows the hand.
    const QPointF world = WebMercator::project(m_region.center, z) - delta;
    // From here each delta covers only the newest movement; keeping the first position would apply
    // earlier movement again.
    m_pressedAt = event->position();
    moveTo(WebMercator::unproject(world, z), z);
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressedAt) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Read before the reset, and the gesture is fully cleared before clicked is emitted, so a slot
    // finds the map at rest. A drag that returns to its start is still no click.
    const bool wasDrag = m_dragging;
    m_pressedAt.reset();
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
    if (!wasDrag) {
        emit clicked(coordinateAt(event->position()));
    }
}

void MapView::wheelEvent(QWheelEvent* event)
{
    // Qt reports 120 for one notch. Finer devices send fractions: 30 is a quarter notch and
    // changes the zoom by 0.125. A purely horizontal scroll gives 0 and does nothing.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches == 0) {
        return;
    }
    const double from = zoom();
    const double to = std::clamp(from + notches * wheelStep, minZoom, maxZoom);
    // The point under the pointer stays under it.
    const QPointF pointer = event->position();
    const Coordinate anchor = coordinateAt(pointer);
    // Takes the anchor's world position at the new zoom and steps back by the pointer's offset
    // from the middle, which gives the new centre. The anchor has to be read at the old zoom,
    // before moveTo changes the region.
    const QPointF world =
        WebMercator::project(anchor, to) - (pointer - QPointF(width() / 2.0, height() / 2.0));
    moveTo(WebMercator::unproject(world, to), to);
    event->accept();
}
