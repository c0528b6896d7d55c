#pragma once

#include <QColor>
#include <QPalette>
#include <QRectF>
#include <QWidget>

#include "app/theme/FilmTheme.h"

class AccessibilityPrefs;
class QPainter;

/// The look a film view is drawn in at this moment: the palette's scheme and the user's accessibility
/// settings. Views read it at each paint, so a change of either restyles them at the next repaint.
struct FilmLook
{
    Appearance appearance = Appearance::light;
    bool increasedContrast = false;
    bool reduceTransparency = false;
    /// The pages shown inside the classic layout use plain system colours instead: these.
    bool systemLook = false;
    QPalette system;

    /// The look of `widget`'s palette with `prefs` (null: every setting off); the system look when asked for
    /// or when `widget` is shown inside the classic layout.
    static FilmLook of(const QWidget& widget, const AccessibilityPrefs* prefs, bool systemLook = false);

    QColor tone(FilmTone tone) const;

    /// Glows, sheens and hero gradients are decoration the user may have asked to do without.
    bool decorated() const { return !reduceTransparency && !increasedContrast; }
};

/// Painting of the film page backdrop and of cards, shared by every film view.
namespace FilmStyle {

/// The canvas with its three soft glows (when decorated) over `rect`.
void paintPageBackground(QPainter& painter, const QRectF& rect, const FilmLook& look);

/// A card's fill and sheen in `rect`.
void paintCardBackground(QPainter& painter, const QRectF& rect, qreal cornerRadius, const FilmLook& look);

/// A card's outline, inside the edge of `rect`.
void paintCardOutline(QPainter& painter, const QRectF& rect, qreal cornerRadius, const FilmLook& look);

/// The outline of dashboard panels: primary at 0.65 and 1.5 wide with increased contrast, else the border.
void paintPanelOutline(QPainter& painter, const QRectF& rect, qreal cornerRadius, const FilmLook& look);

/// The end radius of each glow for a page of `width`.
qreal glowRadius(int layer, qreal width);

}  // namespace FilmStyle

/// The backdrop of a film page; its children are the page's content. Inside the classic layout it is the
/// system window background.
class FilmPage : public QWidget
{
    Q_OBJECT

public:
    explicit FilmPage(const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    /// Draws the system look wherever the page is shown.
    void setSystemLook(bool systemLook);

    /// Whether the page draws the system look where it is now.
    bool systemLook() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    const AccessibilityPrefs* m_prefs;
    bool m_systemLook = false;
};

/// A card of the film look: its content, put in its vertical layout, sits `padding` inside a rounded fill and
/// outline. Inside the classic layout the fill is the system control background with 10-point corners.
class FilmCard : public QWidget
{
    Q_OBJECT

public:
    FilmCard(qreal cornerRadius, qreal padding, const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    void setSystemLook(bool systemLook);

    qreal padding() const { return m_padding; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

    const AccessibilityPrefs* prefs() const { return m_prefs; }

    FilmLook look() const;

private:
    qreal m_cornerRadius;
    qreal m_padding;
    const AccessibilityPrefs* m_prefs;
    bool m_systemLook = false;
};
