#include "core/connections/APIKey.h"

#include <QUuid>

namespace APIKey {

QString generate()
{
    // Random UUIDs draw on the system's secure generator.
    QString hex = QUuid::createUuid().toString(QUuid::WithoutBraces)
                  + QUuid::createUuid().toString(QUuid::WithoutBraces);
    hex.remove(QLatin1Char('-'));
    return QStringLiteral("zel_") + hex.toLower().left(32);
}

}  // namespace APIKey
