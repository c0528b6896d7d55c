#pragma once

#include <QString>
#include <QVariant>

/// The few user-default values that live outside the sealed store (wrong-code counters, window frames, the
/// language override). Values are plain: strings, numbers, booleans, dates and lists of strings.
class Preferences
{
public:
    virtual ~Preferences() = default;

    /// The stored value, or an invalid `QVariant` when the key holds nothing.
    virtual QVariant value(const QString& key) const = 0;
    /// Sets the value for this process and keeps it on disk; false when it did not reach the disk (the value
    /// then holds in memory for the life of the process).
    [[nodiscard]] virtual bool setValue(const QString& key, const QVariant& value) = 0;
    /// Removes the value, in memory and on disk; false when the disk kept it.
    [[nodiscard]] virtual bool remove(const QString& key) = 0;

protected:
    Preferences() = default;
    Preferences(const Preferences&) = default;
    Preferences& operator=(const Preferences&) = default;
};
