#pragma once

#include <QColor>
#include <QRectF>
#include <QStringView>

class QPainter;

/// Simple line drawings standing for the symbol names that steps, marks and buttons carry ("pencil.line",
/// "checkmark.circle.fill"…). A name without a drawing of its own is shown as a dot, so a custom icon never
/// leaves a badge empty.
namespace StepGlyphs {

/// Draws `symbol` centred in `box`, in `color`, scaled to the box's smaller side.
void draw(QPainter& painter, QStringView symbol, const QRectF& box, const QColor& color);

/// True when `symbol` has a drawing of its own.
bool known(QStringView symbol);

}  // namespace StepGlyphs
