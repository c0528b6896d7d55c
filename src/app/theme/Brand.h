#pragma once

#include <vector>

#include <QColor>
#include <QString>

/// The accent palette whose colour tints the lock screen and the rest of the application.
namespace Brand {

struct Entry
{
    QString id;
    /// French name, translated for the current locale.
    QString name;
    QColor color;
};

/// "system" first, then the fixed colours, in the order the settings list them.
std::vector<Entry> palette();

/// The colour of the entry named `accent`; the system's accent colour for "system" and for any id outside
/// the palette (an older settings file).
QColor accentColor(const QString& accent);

}  // namespace Brand
