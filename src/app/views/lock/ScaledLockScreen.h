#pragma once

#include <QGraphicsView>
#include <QSize>

#include "app/views/lock/LockScreenView.h"

class QGraphicsProxyWidget;

/// A lock screen laid out at its full canvas size and drawn reduced to this widget's width, the same factor
/// in both directions, top-left aligned, in a frame with rounded corners. The lock screen is the one the lock
/// windows show, so the reduction looks as the lock will. When not `interactive`, it takes neither the
/// pointer nor the keyboard.
class ScaledLockScreen final : public QGraphicsView
{
    Q_OBJECT

public:
    static constexpr int cornerRadius = 12;

    ScaledLockScreen(LockModel& model,
                     LockScreenView::Pictures pictures,
                     const LockViewEnvironment& environment,
                     QSize canvas,
                     bool interactive,
                     QWidget* parent = nullptr);

    LockScreenView& screen() const { return *m_screen; }

    QSize canvas() const { return m_canvas; }

    /// The factor from the canvas to this widget.
    double scale() const;

    bool hasHeightForWidth() const override { return true; }

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    void fit();

    QSize m_canvas;
    LockScreenView* m_screen = nullptr;
    QGraphicsProxyWidget* m_proxy = nullptr;
};
