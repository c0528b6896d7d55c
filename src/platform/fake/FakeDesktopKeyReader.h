#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/DesktopKeyReader.h"

/// A desktop whose answers the test gives: each read waits until `answer` is called for its key.
class FakeDesktopKeyReader final : public DesktopKeyReader
{
public:
    void read(const QString& schema, const QString& key, Done done) override
    {
        ++m_reads;
        m_waiting.emplace_back(schema + QLatin1Char(' ') + key, std::move(done));
    }

    /// How many reads were started so far.
    int reads() const { return m_reads; }

    /// Answers every waiting read of "SCHEMA KEY"; true when one was waiting.
    bool answer(const QString& schemaAndKey, const std::optional<QString>& value)
    {
        // Taken out first: an answer may start new reads.
        std::vector<Done> answered;
        for (auto at = m_waiting.begin(); at != m_waiting.end();) {
            if (at->first == schemaAndKey) {
                answered.push_back(std::move(at->second));
                at = m_waiting.erase(at);
            } else {
                ++at;
            }
        }
        for (const Done& done : answered) {
            done(value);
        }
        return !answered.empty();
    }

private:
    int m_reads = 0;
    std::vector<std::pair<QString, Done>> m_waiting;
};
