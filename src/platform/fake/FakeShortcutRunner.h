/*
 * Plays shortcut runs without starting a process. start() gives back a rising run number that
 * stays in a map until the run ends; terminate() and finishLatest() both go through finish(), the
 * single place that emits `finished`.
 */
#pragma once

#include <map>
#include <vector>

#include "platform/ShortcutRunner.h"

/// Shortcuts that run until the test ends them; records every start.
class FakeShortcutRunner final : public ShortcutRunner
{
    Q_OBJECT

public:
    bool isAvailable() const override { return m_available; }

    QStringList list() const override { return m_available ? m_names : QStringList(); }

    [[nodiscard]] Result<quint64, QString> start(const QString& name) override
    {
        // The name is judged before availability, so a bad name gets its own error even when the
        // runner is unavailable.
        if (!acceptableName(name)) {
            return make_unexpected(QStringLiteral("nom de raccourci refusé"));
        }
        if (!m_available) {
            return make_unexpected(QStringLiteral("programme « shortcuts » introuvable"));
        }
        // The first run is 1, and refused starts use up no number.
        const quint64 run = ++m_lastRun;
        m_running[run] = name;
        m_started.push_back(name);
        return run;
    }

    void terminate(quint64 run) override
    {
        // An unknown or ended run is ignored and not recorded.
        if (m_running.count(run) != 0) {
            m_terminated.push_back(run);
            finish(run, -1);
        }
    }

    /// Ends a run with that status.
    void finish(quint64 run, int status)
    {
        // Erased before the signal, so a slot no longer finds the run counted, and finishing it
        // twice emits once.
        if (m_running.erase(run) != 0) {
            emit finished(run, status);
        }
    }

    /// Ends the latest run still going.
    void finishLatest(int status)
    {
        if (!m_running.empty()) {
            // The map is sorted by run number: with 1 and 3 running, 3 ends.
            finish(m_running.rbegin()->first, status);
        }
    }

    void setAvailable(bool available) { m_available = available; }

    void setNames(QStringList names) { m_names = std::move(names); }

    /// Every name started, in order.
    const std::vector<QString>& started() const { return m_started; }

    std::size_t runningCount() const { return m_running.size(); }

    const std::vector<quint64>& terminated() const { return m_terminated; }

private:
    bool m_available = true;
    QStringList m_names;
    quint64 m_lastRun = 0;
    std::map<quint64, QString> m_running;
    std::vector<QString> m_started;
    std::vector<quint64> m_terminated;
};
