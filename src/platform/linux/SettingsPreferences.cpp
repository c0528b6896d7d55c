#include "platform/linux/SettingsPreferences.h"

#include "core/store/RegularFile.h"

SettingsPreferences::SettingsPreferences(const QString& file)
    : m_file(file)
{
    if (!fileIsUsable()) {
        return;
    }
    const QSettings stored(m_file, QSettings::IniFormat);
    for (const QString& key : stored.allKeys()) {
        m_values[key] = stored.value(key);
    }
}

QVariant SettingsPreferences::value(const QString& key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? QVariant() : found->second;
}

bool SettingsPreferences::setValue(const QString& key, const QVariant& value)
{
    m_values[key] = value;
    return write([&](QSettings& settings) { settings.setValue(key, value); });
}

bool SettingsPreferences::remove(const QString& key)
{
    m_values.erase(key);
    return write([&](QSettings& settings) { settings.remove(key); });
}

bool SettingsPreferences::fileIsUsable() const
{
    const Result<void, RegularFile::ReadError> looked = RegularFile::inspect(m_file, maxBytes);
    return looked || looked.error() == RegularFile::ReadError::missing;
}

bool SettingsPreferences::write(const std::function<void(QSettings&)>& change) const
{
    if (!fileIsUsable()) {
        return false;
    }
    // A fresh object for every write: QSettings keeps the first error it met for good, and each write must
    // tell its own outcome. Written at once: the wrong-code counters must survive the process being killed
    // right after a failure.
    QSettings settings(m_file, QSettings::IniFormat);
    change(settings);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
