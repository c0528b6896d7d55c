#include "app/views/kit/AppStyle.h"

#include <QPainter>
#include <QStyleOption>

AppStyle::AppStyle(QStyle* base)
    : QProxyStyle(base)
{}

void AppStyle::drawPrimitive(PrimitiveElement element,
                             const QStyleOption* option,
                             QPainter* painter,
                             const QWidget* widget) const
{
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    // Other desktop styles draw their own, readable boxes: only the one with the faint outline is mended.
    if (element != PE_IndicatorCheckBox || baseStyle()->name() != QLatin1String("fusion")) {
        return;
    }
    QColor ink = option->palette.color(QPalette::Text);
    // Well past 3:1 on the base and window colours of either appearance; dimmer when the box is disabled.
    ink.setAlphaF(option->state & State_Enabled ? 0.6F : 0.3F);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(ink);
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}
