#pragma once

#include <map>

#include "platform/Preferences.h"

/// Preferences held in memory.
class FakePreferences final : public Preferences
{
public:
    QVariant value(const QString& key) const override
    {
        const auto found = m_values.find(key);
        return found == m_values.end() ? QVariant() : found->second;
    }

    void setValue(const QString& key, const QVariant& value) override { m_values[key] = value; }

    void remove(const QString& key) override { m_values.erase(key); }

private:
    std::map<QString, QVariant> m_values;
};
