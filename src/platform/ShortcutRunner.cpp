#include "platform/ShortcutRunner.h"

#include <algorithm>

bool ShortcutRunner::acceptableName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('-')) || name.contains(QLatin1Char('/'))
        || name.contains(QStringLiteral(".."))) {
        return false;
    }
    return std::none_of(
        name.cbegin(), name.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}
