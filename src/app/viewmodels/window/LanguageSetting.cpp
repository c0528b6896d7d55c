/*
 * Reads the language choice once at construction, then keeps the member and the preference in step
 * at each new choice.
 */
#include "app/viewmodels/window/LanguageSetting.h"

#include <QStringList>
#include <QVariantMap>

#include "app/viewmodels/shared/ModelField.h"
#include "core/policy/AppLanguage.h"
#include "platform/Preferences.h"

LanguageSetting::LanguageSetting(Preferences& preferences, QObject* parent)
    : QObject(parent)
    , m_preferences(preferences)
{
    QVariantMap defaults;
    const QString key = QLatin1StringView(AppLanguage::languagesKey);
    const QVariant languages = m_preferences.value(key);
    // A missing preference is left out of the map, so `AppLanguage::chosen` gets no entry at all
    // instead of an invalid value.
    if (languages.isValid()) {
        defaults.insert(key, languages);
    }
    m_language = AppLanguage::chosen(defaults);
}

void LanguageSetting::setLanguage(const QString& code)
{
    // Guards only the member and its signal. Choosing "fr" twice emits `languageCodeChanged` once,
    // but writes the preference both times.
    if (m_language != code) {
        m_language = code;
        emit languageCodeChanged();
    }
    const QString key = QLatin1StringView(AppLanguage::languagesKey);
    // A choice that did not reach the disk still holds for this run.
    if (code == QLatin1StringView(AppLanguage::automatic)) {
        static_cast<void>(m_preferences.remove(key));
    } else {
        // Stored as a list with one entry, not as a plain string.
        static_cast<void>(m_preferences.setValue(key, QStringList{code}));
    }
    setLanguageChanged(true);
}

void LanguageSetting::setLanguageChanged(bool languageChanged)
{
    if (ModelField::assign(m_languageChanged, std::move(languageChanged))) {
        emit languageChangedChanged();
    }
}
