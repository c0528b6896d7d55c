/*
 * Settles the language at launch in two stages: choose picks a locale from the stored entry and
 * the system's list, then installTranslation loads the matching texts. The installed translators
 * live in two function-local statics, because Qt does not take ownership of a translator and each
 * must outlive its use. apply joins the stages and sets the default locale last, once it is known
 * which texts could be loaded.
 */
#include "app/shell/AppLocale.h"

#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>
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

/// Qt's own texts (file panels, standard buttons) in force, replaced with the program's translation.
std::unique_ptr<QTranslator>& installedQtTranslation()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

void removeTranslation(std::unique_ptr<QTranslator>& installed)
{
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
}

/// Qt's texts in `language` from the system's Qt translations; where they are missing they stay English.
void installQtTranslation(const QString& language)
{
    auto translator = std::make_unique<QTranslator>();
    // The translator is kept only when both loading and installing succeed; otherwise it is
    // destroyed on return and the holder stays empty.
    if (translator->load(QStringLiteral("qtbase_") + language,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator.get())) {
        installedQtTranslation() = std::move(translator);
    }
}

}  // namespace

QLocale choose(const QVariant& storedLanguages, const QStringList& systemLanguages)
{
    QVariantMap defaults;
    if (storedLanguages.isValid()) {
        defaults.insert(QLatin1String(AppLanguage::languagesKey), storedLanguages);
    }
    const QString chosen = AppLanguage::chosen(defaults);
    // A picked language replaces the system's list entirely, so the system's languages are not
    // consulted as second choices.
    const QStringList preferred =
        chosen == QLatin1String(AppLanguage::automatic) ? systemLanguages : QStringList{chosen};
    return AppLanguage::appLocale(std::nullopt, preferred);
}

bool installTranslation(const QLocale& locale)
{
    std::unique_ptr<QTranslator>& installed = installedTranslation();
    // Both old translators go before the new one is tried. After a false return neither is in
    // force, and the caller has to install a fallback.
    removeTranslation(installed);
    removeTranslation(installedQtTranslation());
    const QString language = AppLanguage::normalized(locale.name());
    if (locale.language() != QLocale::French) {
        auto translator = std::make_unique<QTranslator>();
        // The resource name is built from the normalized language: "de" loads
        // ":/i18n/zelmar_de.qm".
        if (!translator->load(QStringLiteral(":/i18n/zelmar_%1.qm").arg(language))
            || !QCoreApplication::installTranslator(translator.get())) {
            return false;
        }
        installed = std::move(translator);
    }
    installQtTranslation(language);
    return true;
}

void apply(const Preferences& preferences)
{
    const QVariant stored = preferences.value(QLatin1String(AppLanguage::languagesKey));
    QLocale locale = choose(stored, QLocale::system().uiLanguages());
    if (!installTranslation(locale)) {
        locale = QLocale(QLocale::French, QLocale::France);
        // The result can be dropped: French skips the program's own file, so this call returns
        // true.
        static_cast<void>(installTranslation(locale));
    }
    QLocale::setDefault(locale);
}

}  // namespace AppLocale
