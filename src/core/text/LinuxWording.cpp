/*
 * Finds Mac names in a text by blanking the excepted program names, then matching the rest against
 * one pattern built from `macNames` on the first call.
 */
#include "core/text/LinuxWording.h"

#include <QRegularExpression>

namespace LinuxWording {

QStringList macNamesIn(const QString& text)
{
    static const QRegularExpression names = [] {
        QStringList alternatives;
        for (const char* name : macNames) {
            alternatives << QRegularExpression::escape(QString::fromUtf8(name));
        }
        // Whole words only: "AppleLanguages", "iCloudBackup" or "macos" are keys, not texts.
        return QRegularExpression(
            QStringLiteral("(?<![\\w.~-])(%1)(?![\\w.~-])").arg(alternatives.join(u'|')),
            QRegularExpression::UseUnicodePropertiesOption);
    }();
    QString remaining = text;
    // Must come before the match, or "Apple Notes" would report "Apple"; the space keeps the words
    // on either side from joining.
    for (const char* exception : exceptions) {
        remaining.replace(QString::fromUtf8(exception), QStringLiteral(" "));
    }
    QStringList found;
    QRegularExpressionMatchIterator match = names.globalMatch(remaining);
    while (match.hasNext()) {
        found << match.next().captured(1);
    }
    return found;
}

}  // namespace LinuxWording
