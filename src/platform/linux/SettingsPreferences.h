#pragma once

#include <functional>
#include <map>

#include <QSettings>

#include "platform/Preferences.h"

/// The user-default values in an INI file (`Paths::userDefaultsFile()`), read once and written through at
/// each change. The file is handed to `QSettings` only while it is a regular file of a sane size: a pipe in
/// its place would hold the program before it starts, a huge file would exhaust its memory. A file refused at
/// the start leaves the values in memory, and every write then reports its failure.
class SettingsPreferences final : public Preferences
{
public:
    explicit SettingsPreferences(const QString& file);

    /// Far above any preferences file the program writes.
    static constexpr qint64 maxBytes = 1024 * 1024;

    QVariant value(const QString& key) const override;
    [[nodiscard]] bool setValue(const QString& key, const QVariant& value) override;
    [[nodiscard]] bool remove(const QString& key) override;

private:
    /// Whether the file may be handed to `QSettings`: missing, or a regular file within `maxBytes`.
    bool fileIsUsable() const;
    /// Applies `change` to the file and writes it at once; false when the file was refused or not written.
    bool write(const std::function<void(QSettings&)>& change) const;

    QString m_file;
    /// The values as the program last set them, whether or not they reached the file.
    std::map<QString, QVariant> m_values;
};
