#include "app/views/lock/LockBackdrop.h"

#include <algorithm>
#include <cmath>

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QRadialGradient>
#include <QTimer>

#include "app/viewmodels/lock/LockLookNames.h"
#include "app/views/lock/LockImage.h"
#include "core/model/LockContrast.h"
#include "platform/Clock.h"

namespace {

QColor grey(double white, double alpha = 1)
{
    return QColor::fromRgbF(static_cast<float>(white),
                            static_cast<float>(white),
                            static_cast<float>(white),
                            static_cast<float>(alpha));
}

QColor backdropBlack(double alpha)
{
    return grey(0, alpha);
}

double pictureScrim(const std::shared_ptr<LockImage>& picture)
{
    return picture ? picture->scrim() : 0.0;
}

void diagonal(QPainter& painter, const QRectF& rect, const std::vector<QColor>& colors)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomRight());
    if (colors.empty()) {
        painter.fillRect(rect, Qt::black);
        return;
    }
    if (colors.size() == 1) {
        painter.fillRect(rect, colors.front());
        return;
    }
    for (size_t i = 0; i < colors.size(); ++i) {
        gradient.setColorAt(static_cast<double>(i) / static_cast<double>(colors.size() - 1), colors[i]);
    }
    painter.fillRect(rect, gradient);
}

/// Colour controls' saturation: each pixel moved away from its own grey.
QImage saturated(const QImage& image, double amount)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const QRgb p = row[x];
            const double luma = 0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p);
            const auto push = [&](int c) {
                return std::clamp(static_cast<int>(std::lround(luma + amount * (c - luma))), 0, qAlpha(p));
            };
            row[x] = qRgba(push(qRed(p)), push(qGreen(p)), push(qBlue(p)), qAlpha(p));
        }
    }
    return result;
}

/// How many device pixels one logical pixel covers under `painter`: above 1 on a dense screen, far below it
/// inside a reduced drawing of a lock screen.
qreal backdropDeviceScale(const QPainter& painter)
{
    const QTransform& transform = painter.deviceTransform();
    return std::max(std::hypot(transform.m11(), transform.m12()), 0.01);
}

/// How many device pixels one pixel of `widget` covers where it is shown: a lock screen inside a reduced
/// preview is drawn through a scene, whose scale the painter handed to the widget does not carry.
qreal backdropShownScale(const QWidget& widget, const QPainter& painter)
{
    const QGraphicsProxyWidget* proxy = widget.window()->graphicsProxyWidget();
    if (proxy == nullptr || proxy->scene() == nullptr || proxy->scene()->views().isEmpty()) {
        return backdropDeviceScale(painter);
    }
    const QGraphicsView* view = proxy->scene()->views().constFirst();
    const QTransform shown = proxy->sceneTransform() * view->transform();
    return std::max(std::hypot(shown.m11(), shown.m12()) * view->devicePixelRatioF(), 0.01);
}

/// The picture filling `rect` (cropped to keep its proportions), or the fallback gradient while it has none.
void pictureLayer(QPainter& painter,
                  const QRectF& rect,
                  const std::shared_ptr<LockImage>& picture,
                  const std::vector<QColor>& fallback,
                  double saturation = 1)
{
    if (!picture || picture->image().isNull()) {
        diagonal(painter, rect, fallback);
        return;
    }
    const QImage& image = picture->image();
    const QSizeF filled = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatioByExpanding);
    // Scaled to the pixels it lands on, not to its logical size: a miniature of a whole screen scales a
    // photo to a few hundred pixels, and the saturation pass runs over no more than those.
    const qreal device = backdropDeviceScale(painter);
    const QSize target(std::max(1, static_cast<int>(std::ceil(filled.width() * device))),
                       std::max(1, static_cast<int>(std::ceil(filled.height() * device))));
    QImage shown = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (saturation != 1) {
        shown = saturated(shown, saturation);
    }
    painter.save();
    painter.setClipRect(rect);
    const QPointF origin(rect.center().x() - filled.width() / 2.0, rect.center().y() - filled.height() / 2.0);
    painter.drawImage(QRectF(origin, filled), shown);
    painter.restore();
}

std::vector<QColor> greys(double first, double second)
{
    return {grey(first), grey(second)};
}

/// Whether `state` shows a picture that is there to draw, which scaling makes costly to draw again.
bool drawsPicture(const LockBackdropState& state)
{
    const std::vector<std::shared_ptr<LockImage>> pictures = state.drawnPictures();
    return std::any_of(pictures.begin(), pictures.end(), [](const std::shared_ptr<LockImage>& picture) {
        return !picture->image().isNull();
    });
}

}  // namespace

double LockBackdropState::scrim() const
{
    const QString& kind = look.background;
    if (kind == QLatin1String("wallpaper")) {
        return std::max(look.dim, pictureScrim(wallpaper));
    }
    if (kind == QLatin1String("photo")) {
        return std::max(look.dim, pictureScrim(photo));
    }
    if (kind == QLatin1String("glass") || kind == QLatin1String("traditional")) {
        return live || reduceTransparency ? 0.0 : pictureScrim(wallpaper) * 0.8;
    }
    if (kind == QLatin1String("gradient") || kind == QLatin1String("color")
        || kind == QLatin1String("animated")) {
        return LockContrast::scrim(look);
    }
    return 0;
}

std::vector<std::shared_ptr<LockImage>> LockBackdropState::drawnPictures() const
{
    const QString& kind = look.background;
    std::shared_ptr<LockImage> drawn;
    if (kind == QLatin1String("wallpaper")) {
        drawn = wallpaper;
    } else if (kind == QLatin1String("photo")) {
        drawn = photo;
    } else if ((kind == QLatin1String("glass") || kind == QLatin1String("traditional")) && !live
               && !reduceTransparency) {
        drawn = wallpaper;
    }
    if (!drawn) {
        return {};
    }
    return {drawn};
}

namespace LockBackdropPaint {

double auroraTime(const QDateTime& moment)
{
    static constexpr qint64 referenceDate = 978307200;  // 2001-01-01T00:00:00Z
    return static_cast<double>(moment.toMSecsSinceEpoch() - referenceDate * 1000) / 1000.0;
}

void paintAurora(QPainter& painter, const QRectF& rect, const std::vector<QColor>& stops, double t)
{
    painter.fillRect(rect, stops.empty() ? QColor::fromRgbF(0.05F, 0.05F, 0.10F) : stops.back());
    const double w = rect.width();
    const double h = rect.height();
    const double r = 0.75 * std::max(w, h);
    const size_t count = std::min<size_t>(stops.size(), 3);
    painter.save();
    painter.setPen(Qt::NoPen);
    for (size_t index = 0; index < count; ++index) {
        const double i = static_cast<double>(index);
        const double u = (0.021 + 0.007 * i) * t;
        const QPointF centre(rect.left() + (0.5 + 0.38 * std::sin(2.1 * i + u)) * w,
                             rect.top() + (0.45 + 0.32 * std::cos(1.3 * i + 0.8 * u)) * h);
        QRadialGradient blob(centre, r);
        QColor color = stops[index];
        color.setAlphaF(0.85F);
        blob.setColorAt(0, color);
        color.setAlphaF(0.35F);
        blob.setColorAt(0.5, color);
        color.setAlphaF(0);
        blob.setColorAt(1, color);
        painter.setBrush(blob);
        painter.drawEllipse(centre, r, r);
    }
    painter.restore();
}

void paint(QPainter& painter, const QRectF& rect, const LockBackdropState& state, double seconds)
{
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const LockLook& look = state.look;
    const QString& kind = look.background;
    if (kind == QLatin1String("light")) {
        painter.fillRect(rect, grey(0.97));
    } else if (kind == QLatin1String("dark")) {
        painter.fillRect(rect, Qt::black);
    } else if (kind == QLatin1String("traditional")) {
        if (state.reduceTransparency) {
            painter.fillRect(rect, grey(0.12));
        } else if (state.live) {
            painter.fillRect(rect, backdropBlack(0.08));
        } else {
            pictureLayer(painter, rect, state.wallpaper, greys(0.24, 0.08));
            painter.fillRect(rect, backdropBlack(0.38));
        }
    } else if (kind == QLatin1String("glass")) {
        if (state.reduceTransparency) {
            painter.fillRect(rect, grey(0.12));
        } else {
            if (!state.live) {
                pictureLayer(painter,
                             rect,
                             state.wallpaper,
                             LockLookNames::gradientColors(QStringLiteral("ocean")),
                             1.35);
                painter.fillRect(rect, backdropBlack(0.22));
            }
            QLinearGradient sheen(rect.topLeft(), rect.bottomRight());
            sheen.setColorAt(0, grey(1, 0.16));
            sheen.setColorAt(0.5, Qt::transparent);
            sheen.setColorAt(1, backdropBlack(0.18));
            painter.fillRect(rect, sheen);
        }
    } else if (kind == QLatin1String("wallpaper")) {
        pictureLayer(painter, rect, state.wallpaper, LockLookNames::gradientColors(QStringLiteral("ocean")));
    } else if (kind == QLatin1String("photo")) {
        pictureLayer(painter, rect, state.photo, LockLookNames::gradientColors(QStringLiteral("aube")));
    } else if (kind == QLatin1String("gradient")) {
        diagonal(painter, rect, LockLookNames::gradientColors(look.gradient));
    } else if (kind == QLatin1String("color")) {
        painter.fillRect(rect, LockLookNames::systemColor(look.color));
    } else if (kind == QLatin1String("animated")) {
        paintAurora(
            painter, rect, LockLookNames::gradientColors(look.gradient), state.paused() ? 12.0 : seconds);
    } else {
        painter.fillRect(rect, Qt::black);
    }
    if (const double veil = state.scrim(); veil > 0) {
        painter.fillRect(rect, backdropBlack(veil));
    }
    painter.restore();
}

}  // namespace LockBackdropPaint

LockBackdrop::LockBackdrop(const Clock& clock, QWidget* parent)
    : QWidget(parent)
    , m_clock(clock)
    , m_tick(new QTimer(this))
{
    m_tick->setInterval(125);
    connect(m_tick, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

void LockBackdrop::setState(LockBackdropState state)
{
    // The lock shows its windows before it calls them visible: a still drawn for the same look is kept, as a
    // repaint of a whole screen is what the lock can least afford just then.
    const bool sameDrawing =
        state.look == m_state.look && state.wallpaper == m_state.wallpaper && state.photo == m_state.photo
        && state.live == m_state.live && state.reduceTransparency == m_state.reduceTransparency
        && (state.paused() == m_state.paused() || state.look.background != QLatin1String("animated"));
    if (sameDrawing) {
        m_state = std::move(state);
        return;
    }
    for (const std::shared_ptr<LockImage>& picture : {m_state.wallpaper, m_state.photo}) {
        if (picture) {
            disconnect(picture.get(), nullptr, this, nullptr);
        }
    }
    m_state = std::move(state);
    m_still = QImage();
    // Every backdrop but a see-through one covers its whole rectangle: what lies beneath (the lock window's
    // black) is then never drawn.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_state.live);
    for (const std::shared_ptr<LockImage>& picture : {m_state.wallpaper, m_state.photo}) {
        if (picture) {
            connect(picture.get(), &LockImage::changed, this, [this] {
                m_still = QImage();
                update();
            });
        }
    }
    syncTimer();
    update();
}

bool LockBackdrop::ticking() const
{
    return m_tick->isActive();
}

void LockBackdrop::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    syncTimer();
}

void LockBackdrop::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    syncTimer();
}

void LockBackdrop::syncTimer()
{
    // A backdrop out of sight (on a page or in a window not shown) keeps no timer waking the program.
    const bool moving =
        m_state.look.background == QLatin1String("animated") && !m_state.paused() && isVisible();
    if (moving && !m_tick->isActive()) {
        m_tick->start();
    } else if (!moving) {
        m_tick->stop();
    }
}

void LockBackdrop::paintEvent(QPaintEvent* event)
{
    (void)event;
    QPainter painter(this);
    if (m_state.look.background == QLatin1String("animated")) {
        LockBackdropPaint::paint(
            painter, QRectF(rect()), m_state, LockBackdropPaint::auroraTime(m_clock.now()));
        return;
    }
    if (!drawsPicture(m_state)) {
        // Colours and gradients cost less drawn where asked than a still the size of a screen, which would
        // first have to be allocated and then copied: a lock window shows sooner without it.
        m_still = QImage();
        LockBackdropPaint::paint(painter, QRectF(rect()), m_state, 0);
        return;
    }
    // Kept at the size it is shown: a preview draws this widget at a lock screen's size, reduced many times.
    const qreal ratio = backdropShownScale(*this, painter);
    const QSize pixels = (QSizeF(size()) * ratio).toSize().expandedTo(QSize(1, 1));
    if (m_still.size() != pixels) {
        // Opaque unless see-through: copied onto the window rather than blended. Black where a picture's edge
        // leaves a pixel partly covered, as the window behind it is.
        m_still = QImage(pixels, m_state.live ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        m_still.fill(m_state.live ? Qt::transparent : Qt::black);
        QPainter still(&m_still);
        // Scaled by hand: a painter takes no device pixel ratio under 1, and a still of a reduced lock
        // screen would hold the corner of a full-size backdrop.
        still.scale(static_cast<qreal>(pixels.width()) / std::max(width(), 1),
                    static_cast<qreal>(pixels.height()) / std::max(height(), 1));
        LockBackdropPaint::paint(still, QRectF(rect()), m_state, 0);
    }
    painter.drawImage(QRectF(rect()), m_still);
}
