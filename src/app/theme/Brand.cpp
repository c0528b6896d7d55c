/*
 * Holds the table of accents and looks colours up in it by id. The table is built anew at each
 * call, so the names follow the installed translation and the "system" entry follows the
 * application's current palette.
 */
#include "app/theme/Brand.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

namespace {

QColor systemAccent()
{
    return QGuiApplication::palette().color(QPalette::Highlight);
}

QColor srgb(double r, double g, double b)
{
    return QColor::fromRgbF(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b));
}

}  // namespace

namespace Brand {

std::vector<Entry> palette()
{
    // Only the names go through translation; the ids must stay fixed, because lookups compare them
    // exactly.
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("Brand", text);
    };
    return {
        {QStringLiteral("system"), tr("Système"), systemAccent()},
        {QStringLiteral("aube"), tr("Aube"), srgb(0.95, 0.45, 0.33)},
        {QStringLiteral("soleil"), tr("Soleil"), srgb(0.95, 0.68, 0.16)},
        {QStringLiteral("foret"), tr("Forêt"), srgb(0.22, 0.62, 0.42)},
        {QStringLiteral("ocean"), tr("Océan"), srgb(0.18, 0.50, 0.95)},
        {QStringLiteral("lavande"), tr("Lavande"), srgb(0.56, 0.45, 0.92)},
        {QStringLiteral("rose"), tr("Rose"), srgb(0.92, 0.36, 0.60)},
        {QStringLiteral("graphite"), tr("Graphite"), srgb(0.52, 0.52, 0.52)},
    };
}

QColor accentColor(const QString& accent)
{
    // "system" matches its own entry, which holds the same colour as the fallback below.
    for (const Entry& entry : palette()) {
        if (entry.id == accent) {
            return entry.color;
        }
    }
    return systemAccent();
}

}  // namespace Brand
