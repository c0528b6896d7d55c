/*
 * Turns windows grey by placing a graphics effect on their content, and keeps the setting on
 * windows as they appear. The keeper first treats the top-level windows that exist, then catches
 * later ones through an event filter on the application. No list of treated windows is kept: the
 * effect on the content widget is itself the state, recognised by its type before it is added or
 * removed.
 */
#include "app/views/kit/Monochrome.h"

#include <algorithm>

#include <QApplication>
#include <QGraphicsEffect>
#include <QMainWindow>
#include <QPainter>

namespace {

/// Redraws its source with every colour replaced by its grey.
class GrayscaleEffect final : public QGraphicsEffect
{
public:
    using QGraphicsEffect::QGraphicsEffect;

protected:
    void draw(QPainter* painter) override
    {
        QPoint offset;
        const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, QGraphicsEffect::NoPad);
        if (source.isNull()) {
            return;
        }
        // This format has 32 bits per pixel, which the cast of each scan line to QRgb depends on.
        QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = line[x];
                // A half-transparent red stored as (128, 0, 0) with alpha 128 has the grey 128 *
                // 11 / 32 = 44 and becomes (44, 44, 44) with the same alpha.
                const int grey = qGray(pixel);
                const int alpha = qAlpha(pixel);
                // Premultiplied: the grey of a premultiplied pixel is already scaled by its alpha.
                line[x] = qRgba(std::min(grey, alpha), std::min(grey, alpha), std::min(grey, alpha), alpha);
            }
        }
        // The pixmap and its offset are already in device coordinates, so a transform left on the
        // painter would move or scale the image a second time.
        const QTransform saved = painter->worldTransform();
        painter->setWorldTransform(QTransform());
        painter->drawImage(offset, image);
        painter->setWorldTransform(saved);
    }
};

// Both apply and isApplied go through here, so they look for the effect on the same widget.
QWidget* contentOf(QWidget* window)
{
    if (auto* main = qobject_cast<QMainWindow*>(window);
        main != nullptr && main->centralWidget() != nullptr) {
        return main->centralWidget();
    }
    return window;
}

}  // namespace

namespace Monochrome {

void apply(bool on, QWidget* window)
{
    if (window == nullptr) {
        return;
    }
    QWidget* content = contentOf(window);
    if (on) {
        // A widget holds one effect and deletes it when given another, so a repeated call keeps
        // the GrayscaleEffect already there.
        if (dynamic_cast<GrayscaleEffect*>(content->graphicsEffect()) == nullptr) {
            content->setGraphicsEffect(new GrayscaleEffect(content));
        }
    } else if (dynamic_cast<GrayscaleEffect*>(content->graphicsEffect()) != nullptr) {
        content->setGraphicsEffect(nullptr);
    }
}

void applyEverywhere(bool on)
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        apply(on, window);
    }
}

bool isApplied(const QWidget* window)
{
    if (window == nullptr) {
        return false;
    }
    const QWidget* content = contentOf(const_cast<QWidget*>(window));
    return dynamic_cast<GrayscaleEffect*>(content->graphicsEffect()) != nullptr;
}

}  // namespace Monochrome

MonochromeKeeper::MonochromeKeeper(bool on, QObject* parent)
    : QObject(parent)
    , m_on(on)
{
    // The application object must exist before the keeper; a filter on it sees the events of the
    // widgets without being installed on each.
    QApplication::instance()->installEventFilter(this);
    Monochrome::applyEverywhere(m_on);
}

MonochromeKeeper::~MonochromeKeeper()
{
    QApplication::instance()->removeEventFilter(this);
}

void MonochromeKeeper::setOn(bool on)
{
    m_on = on;
    Monochrome::applyEverywhere(m_on);
}

bool MonochromeKeeper::eventFilter(QObject* watched, QEvent* event)
{
    // Child widgets get show events too, hence the isWindow test. The event is only observed and
    // goes on to its receiver.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow()) {
            Monochrome::apply(m_on, widget);
        }
    }
    return QObject::eventFilter(watched, event);
}
