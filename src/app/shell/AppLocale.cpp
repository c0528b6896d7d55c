#include "app/shell/AppLocale.h"

#include <memory>

#include <QCoreApplication>
#include <QTranslator>
#include <QVariantMap>

#include "core/policy/AppLanguage.h"
#include "platform/Preferences.h"

namespace AppLocale {

namespace {

/// The translation in force; one at a time, replaced by the next `installTranslation`.
std::unique_ptr<QTranslator>& installedTranslation()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}  // namespace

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

bool installTranslation(const QLocale& locale)
{
    std::unique_ptr<QTranslator>& installed = installedTranslation();
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (locale.language() == QLocale::French) {
        return true;
    }
    const QString language = AppLanguage::normalized(locale.name());
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/i18n/zelmar_%1.qm").arg(language))
        || !QCoreApplication::installTranslator(translator.get())) {
        return false;
    }
    installed = std::move(translator);
    return true;
}

void apply(const Preferences& preferences)
{
    const QVariant stored = preferences.value(QLatin1String(AppLanguage::languagesKey));
    QLocale locale = choose(stored, QLocale::system().uiLanguages());
    if (!installTranslation(locale)) {
        locale = QLocale(QLocale::French, QLocale::France);
    }
    QLocale::setDefault(locale);
}

}  // namespace AppLocale
