/*
 * Supplies the classic look to the shared sidebar layout: the pages come from ClassicPages and the
 * row icons are painted here. tile() draws in units of a 22-point square whatever the pixel ratio,
 * and rowIcon() collects one drawing per ratio.
 */
#include "app/views/classic/ClassicLayout.h"

#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "app/theme/SystemColors.h"
#include "app/views/classic/ClassicPages.h"
#include "app/views/kit/symbols/Symbols.h"

namespace {

constexpr int classicTileSize = 22;

}  // namespace

ClassicLayout::ClassicLayout(const Environment& environment, QWidget* parent)
    : SidebarLayout(environment, Look{.minimumWidth = 190, .idealWidth = 210}, parent)
{
    setProperty(WindowLayout::classicProperty, true);
    // The desktop's own window colour behind the list and the pages, whatever the window's background.
    setAutoFillBackground(true);
    // Called here and not in the base constructor, from which virtual calls would not reach this
    // class's makePage() and rowIcon().
    assemble();
}

QWidget* ClassicLayout::makePage(Page page, PageContext& context, QWidget* parent)
{
    return ClassicPages::make(page, context, parent);
}

QIcon ClassicLayout::rowIcon(Page page, const QColor& ink) const
{
    // The row's ink plays no part, as the symbol is white on the page's own colour.
    static_cast<void>(ink);
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0}) {
        icon.addPixmap(tile(page, ratio));
    }
    return icon;
}

QPixmap ClassicLayout::tile(Page page, qreal ratio)
{
    // At ratio 2 the pixmap holds 44 by 44 pixels, yet the painter still works in 22 by 22 units
    // once the ratio is set.
    QPixmap pixmap(QSize(classicTileSize, classicTileSize) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = SystemColors::named(Pages::tileColor(page)).value_or(QColor(0, 122, 255));
    QLinearGradient fill(0, 0, 0, classicTileSize);
    fill.setColorAt(0, colour.lighter(115));
    fill.setColorAt(1, colour);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(0, 0, classicTileSize, classicTileSize), 6, 6);
    painter.fillPath(shape, fill);
    const int symbolSize = 14;
    const QPixmap symbol = Symbols::pixmap(Pages::tileSymbol(page), symbolSize, Qt::white, ratio);
    // Centres the symbol: (22 - 14) / 2 leaves 4 units on each side.
    const qreal inset = (classicTileSize - symbolSize) / 2.0;
    painter.drawPixmap(QPointF(inset, inset), symbol);
    return pixmap;
}
