#pragma once

#include <vector>

#include <QColor>
#include <QFont>
#include <QString>

struct LockLook;

/// What the user sees of the short identifiers a lock-screen look stores: French names, background symbols,
/// the colours a backdrop draws and the clock's font.
namespace LockLookNames {

/// Names of presets, background kinds, gradients and plain colours, translated for the current locale. An
/// identifier outside its table comes back unchanged and untranslated.
QString presetName(const QString& id);
QString backgroundName(const QString& kind);
QString gradientName(const QString& id);
QString colorName(const QString& id);

/// Symbol name of a background kind; "rectangle" for a kind outside the table.
QString backgroundSymbol(const QString& kind);

/// The system colour of a plain colour identifier; indigo for any identifier outside the table.
QColor systemColor(const QString& id);

/// The gradient's stops, in order, as opaque colours.
std::vector<QColor> gradientColors(const QString& id);

enum class ClockDesign
{
    serif,
    standard,
    rounded,
};

/// "serif" and "pro" pick the serif and the standard design; anything else the rounded one.
ClockDesign clockDesign(const LockLook& look);
/// "light", "regular" and "semibold" name their weight; anything else is bold.
QFont::Weight clockWeight(const LockLook& look);
/// The clock's font at `pointSize`.
QFont clockFont(const LockLook& look, qreal pointSize);

}  // namespace LockLookNames
