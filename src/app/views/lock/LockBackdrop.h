#pragma once

#include <memory>
#include <vector>

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QWidget>

#include "core/model/LockLook.h"

class Clock;
class LockImage;
class QPainter;
class QTimer;

/// What a lock backdrop draws, given everything it depends on.
struct LockBackdropState
{
    LockLook look;
    /// The screen's desktop picture and the look's photo; null until asked.
    std::shared_ptr<LockImage> wallpaper;
    std::shared_ptr<LockImage> photo;
    /// The real desktop shows through the window. Never the case here: without a compositor a window cannot
    /// be see-through, so lock windows draw what a preview draws.
    bool live = false;
    /// The window is visible: only then does the animated backdrop move.
    bool animating = true;
    bool reduceTransparency = false;
    bool reduceMotion = false;

    /// Opacity of the black veil laid over the background.
    double scrim() const;

    /// The pictures the background is drawn from, loaded or not: a drawing waits for these alone.
    std::vector<std::shared_ptr<LockImage>> drawnPictures() const;

    /// The animated backdrop stands still.
    bool paused() const { return !animating || reduceMotion; }
};

/// Drawing of the lock backdrops, usable by windows, previews and screenshots alike.
namespace LockBackdropPaint {

/// Paints the background of `state` and its veil over `rect`; `seconds` is the time of the animated
/// backdrop (seconds since 2001-01-01 UTC; ignored when paused).
void paint(QPainter& painter, const QRectF& rect, const LockBackdropState& state, double seconds);

/// One frame of the animated backdrop of `stops` at time `t`.
void paintAurora(QPainter& painter, const QRectF& rect, const std::vector<QColor>& stops, double t);

/// The animated backdrop's time for a moment, in seconds since 2001-01-01 UTC.
double auroraTime(const QDateTime& moment);

}  // namespace LockBackdropPaint

/// The full-window background of a lock window or preview: the look's backdrop under its veil. Redraws
/// when a picture arrives; the animated backdrop ticks at most eight times a second while it moves.
class LockBackdrop final : public QWidget
{
    Q_OBJECT

public:
    LockBackdrop(const Clock& clock, QWidget* parent = nullptr);

    void setState(LockBackdropState state);

    const LockBackdropState& state() const { return m_state; }

    /// The animated backdrop moves: its timer wakes the program eight times a second.
    bool ticking() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void syncTimer();

    const Clock& m_clock;
    LockBackdropState m_state;
    QTimer* m_tick = nullptr;
    /// A backdrop with a picture, drawn once per size and state: the view above repaints far more often, and
    /// scaling the picture again each time would cost more than copying this.
    QImage m_still;
};
