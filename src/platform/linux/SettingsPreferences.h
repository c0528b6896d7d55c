#pragma once

#include <QSettings>

#include "platform/Preferences.h"

/// The user-default values in an INI file (`Paths::userDefaultsFile()`), written through at each change.
class SettingsPreferences final : public Preferences
{
public:
    explicit SettingsPreferences(const QString& file);

    QVariant value(const QString& key) const override;
    void setValue(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;

private:
    // QSettings caches reads and writes; `value` is const in the interface.
    mutable QSettings m_settings;
};
