#pragma once

#include <map>

#include "platform/Preferences.h"

/// Preferences held in memory; the test may make their writes fail, as a full disk would.
class FakePreferences final : public Preferences
{
public:
    QVariant value(const QString& key) const override
    {
        const auto found = m_values.find(key);
        return found == m_values.end() ? QVariant() : found->second;
    }

    [[nodiscard]] bool setValue(const QString& key, const QVariant& value) override
    {
        m_values[key] = value;
        return !m_failing;
    }

    [[nodiscard]] bool remove(const QString& key) override
    {
        m_values.erase(key);
        return !m_failing;
    }

    /// While set, every write changes the values but reports that it did not reach the disk.
    void setFailing(bool failing) { m_failing = failing; }

private:
    std::map<QString, QVariant> m_values;
    bool m_failing = false;
};
