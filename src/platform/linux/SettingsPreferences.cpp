#include "platform/linux/SettingsPreferences.h"

SettingsPreferences::SettingsPreferences(const QString& file)
    : m_settings(file, QSettings::IniFormat)
{}

QVariant SettingsPreferences::value(const QString& key) const
{
    return m_settings.value(key);
}

void SettingsPreferences::setValue(const QString& key, const QVariant& value)
{
    m_settings.setValue(key, value);
    // Written at once: the wrong-code counters must survive the process being killed right after a failure.
    m_settings.sync();
}

void SettingsPreferences::remove(const QString& key)
{
    m_settings.remove(key);
    m_settings.sync();
}
