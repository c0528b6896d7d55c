#include "core/records/Plural.h"

#include <array>

#include <QLocale>

namespace Plural {
namespace {

constexpr std::array<QStringView, 5> kShippedLanguages = {u"fr", u"en", u"es", u"de", u"it"};

// "fr_CA" and "fr-FR" both give "fr".
QString normalized(QStringView identifier)
{
    qsizetype end = identifier.size();
    for (qsizetype i = 0; i < identifier.size(); ++i) {
        if (identifier[i] == u'-' || identifier[i] == u'_') {
            end = i;
            break;
        }
    }
    return identifier.left(end).toString().toLower();
}

}  // namespace

QString language()
{
    for (const QString& identifier : QLocale().uiLanguages()) {
        const QString code = normalized(identifier);
        if (std::find(kShippedLanguages.begin(), kShippedLanguages.end(), code) != kShippedLanguages.end()) {
            return code;
        }
    }
    return QStringLiteral("fr");
}

bool isSingular(qint64 count, QStringView language)
{
    if (normalized(language) == u"fr") {
        return count > -2 && count < 2;
    }
    return count == 1 || count == -1;
}

}  // namespace Plural
