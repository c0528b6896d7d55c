#pragma once

#include <QColor>
#include <QFrame>
#include <QRectF>
#include <QString>

#include "app/theme/FilmTheme.h"

class QPainter;

/// How a lock-screen card is dressed: its fill, border and shadow follow the backdrop kind and the user's
/// accessibility settings.
struct LockSurfaceStyle
{
    QString background;
    double radius = 16;
    /// Main cards (step, recovery, celebration) stand out more than the header's chips.
    bool prominent = false;
    bool reduceTransparency = false;
    bool increasedContrast = false;
    Appearance appearance = Appearance::dark;
    /// No system glass exists here: glass cards use the drawn fallback, at the stronger screenshot setting
    /// when this is set.
    bool forceGlassFallback = false;

    /// The strong foreground of the scheme: white on dark, black on light.
    QColor primary() const;

    struct Shadow
    {
        QColor color;
        double radius = 0;
        double offsetY = 0;
    };

    /// The card's shadow; a transparent colour when it has none.
    Shadow shadow() const;

    /// Paints the card behind its content in `rect`.
    void paint(QPainter& painter, const QRectF& rect) const;
};

/// A card of the lock screen: a frame whose background is the lock surface; its content goes in its layout.
class LockCard final : public QFrame
{
    Q_OBJECT

public:
    explicit LockCard(QWidget* parent = nullptr);

    void setStyle(const LockSurfaceStyle& style);

    const LockSurfaceStyle& surfaceStyle() const { return m_style; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LockSurfaceStyle m_style;
};
