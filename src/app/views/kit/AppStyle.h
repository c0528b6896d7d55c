#pragma once

#include <QProxyStyle>

/// The desktop's style, with one mend: where the base style outlines tick boxes in a shade derived from the
/// window colour, the box all but disappears on a card of the dark appearance, so the outline is drawn again
/// in the text colour.
class AppStyle final : public QProxyStyle
{
public:
    /// `base` is taken over; without one, the desktop's own style.
    explicit AppStyle(QStyle* base = nullptr);

    void drawPrimitive(PrimitiveElement element,
                       const QStyleOption* option,
                       QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
