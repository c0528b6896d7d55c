/*
 * Stands in for media players and a sound output with a map from player name to playing state and
 * an optional mute flag. pausePlaying clears the flag of the players that run and returns their
 * names, so calling it twice in a row gives an empty list the second time. One availability flag
 * gates the sound calls.
 */
#pragma once

#include <map>
#include <optional>

#include "platform/MediaControl.h"

/// Players and a sound output held in memory.
class FakeMediaControl final : public MediaControl
{
public:
    /// Adds or changes a player: playing or not.
    void setPlayer(const QString& name, bool playing) { m_players[name] = playing; }

    void removePlayer(const QString& name) { m_players.erase(name); }

    bool playing(const QString& name) const
    {
        const auto found = m_players.find(name);
        return found != m_players.end() && found->second;
    }

    void setSoundControl(bool available) { m_soundControl = available; }

    /// What the sound server says; nothing for no answer.
    void setMuted(std::optional<bool> muted) { m_muted = muted; }

    std::optional<bool> muted() const { return m_muted; }

    int muteOrders() const { return m_muteOrders; }

    QStringList pausePlaying() override
    {
        QStringList paused;
        // The reference writes into the map itself; names come out in the map's key order, not the
        // order added.
        for (auto& [name, playing] : m_players) {
            if (playing) {
                playing = false;
                paused.append(name);
            }
        }
        return paused;
    }

    bool canControlSound() const override { return m_soundControl; }

    // Turning sound control off hides m_muted without erasing it; muted() still reads it.
    std::optional<bool> outputMuted() override { return m_soundControl ? m_muted : std::nullopt; }

    bool setOutputMuted(bool muted) override
    {
        // Counted before the availability check, so a refused order raises the count too.
        ++m_muteOrders;
        if (!m_soundControl) {
            return false;
        }
        m_muted = muted;
        return true;
    }

private:
    std::map<QString, bool> m_players;
    bool m_soundControl = true;
    std::optional<bool> m_muted = false;
    int m_muteOrders = 0;
};
