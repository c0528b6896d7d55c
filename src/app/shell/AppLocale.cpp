#include "app/shell/AppLocale.h"

#include <QVariantMap>

#include "core/policy/AppLanguage.h"
#include "platform/Preferences.h"

namespace AppLocale {

QLocale choose(const QVariant& storedLanguages, const QStringList& systemLanguages)
{
    QVariantMap defaults;
    if (storedLanguages.isValid()) {
        defaults.insert(QLatin1String(AppLanguage::languagesKey), storedLanguages);
    }
    const QString chosen = AppLanguage::chosen(defaults);
    const QStringList preferred =
        chosen == QLatin1String(AppLanguage::automatic) ? systemLanguages : QStringList{chosen};
    return AppLanguage::appLocale(std::nullopt, preferred);
}

void apply(const Preferences& preferences)
{
    const QVariant stored = preferences.value(QLatin1String(AppLanguage::languagesKey));
    QLocale::setDefault(choose(stored, QLocale::system().uiLanguages()));
}

}  // namespace AppLocale
