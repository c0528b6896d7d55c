#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QStringList>
#include <QStringView>

class QPainter;

/// The program's symbols: every symbol name of the catalogues ("sunrise.fill", "checkmark.circle.fill"…)
/// mapped by one table (symbols.txt beside this file) to a file of the icon set compiled into the resources,
/// and drawn in the colour the caller gives. A name outside the table draws a neutral glyph.
namespace Symbols {

/// True when the table maps `name` to a file.
bool known(QStringView name);

/// Every name of the table, in its order.
QStringList names();

/// The resource path of the file that draws `name` (the neutral glyph's for an unknown name).
QString file(QStringView name);

/// Draws `name` in `color`, centred in `box` and as large as its smaller side.
void paint(QPainter& painter, QStringView name, const QRectF& box, const QColor& color);

/// `name` in `color` on a transparent square of `size` device-independent pixels at `ratio` device pixels
/// each.
QPixmap pixmap(QStringView name, int size, const QColor& color, qreal ratio = 1);

/// `name` in `color` at any size, for buttons, menus and the tray; disabled states draw it faded.
QIcon icon(QStringView name, const QColor& color);

}  // namespace Symbols
