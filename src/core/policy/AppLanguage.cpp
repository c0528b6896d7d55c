#include "core/policy/AppLanguage.h"

#include <algorithm>

#include <QMetaType>
#include <QVariant>

namespace AppLanguage {

bool isOffered(QStringView code)
{
    return std::any_of(
        codes.cbegin(), codes.cend(), [code](const char* offered) { return code == QLatin1String(offered); });
}

QString normalized(QStringView identifier)
{
    qsizetype cut = identifier.size();
    for (qsizetype i = 0; i < identifier.size(); ++i) {
        if (identifier.at(i) == u'-' || identifier.at(i) == u'_') {
            cut = i;
            break;
        }
    }
    return identifier.left(cut).toString().toLower();
}

QString chosen(const std::optional<QVariantMap>& defaults)
{
    const QString follow = QLatin1String(automatic);
    if (!defaults || defaults->isEmpty()) {
        return follow;
    }
    const QVariant entry = defaults->value(QLatin1String(languagesKey));
    // A list of texts may come back from the settings file as either list type, and a list of one text as
    // that text alone (the INI format keeps no list of one); anything else is no choice.
    QVariantList list;
    if (entry.typeId() == QMetaType::QString) {
        list.append(entry);
    } else if (entry.typeId() == QMetaType::QStringList) {
        for (const QString& text : entry.toStringList()) {
            list.append(text);
        }
    } else if (entry.typeId() == QMetaType::QVariantList) {
        list = entry.toList();
    } else {
        return follow;
    }
    if (list.size() != 1 || list.front().typeId() != QMetaType::QString) {
        return follow;
    }
    const QString code = normalized(list.front().toString());
    return isOffered(code) ? code : follow;
}

std::optional<QString> preferredLocalization(const QStringList& preferredLanguages)
{
    for (const QString& language : preferredLanguages) {
        const QString code = normalized(language);
        if (isOffered(code)) {
            return code;
        }
    }
    return std::nullopt;
}

QLocale appLocale(const std::optional<QString>& localeOverride, const QStringList& preferredLanguages)
{
    if (localeOverride) {
        return QLocale(*localeOverride);
    }
    return QLocale(preferredLocalization(preferredLanguages).value_or(QStringLiteral("fr")));
}

}  // namespace AppLanguage
