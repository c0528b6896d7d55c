#pragma once

#include <QDBusConnection>

#include "platform/MediaControl.h"
#include "platform/linux/ProgramRunner.h"

/// The session's media players through MPRIS, and the sound output through the sound server's own tool
/// (`wpctl` for PipeWire, else `pactl` for PulseAudio), always with separate arguments.
class MprisMediaControl final : public MediaControl
{
public:
    MprisMediaControl(QDBusConnection sessionBus, ProgramRunner runner);

    /// Returns the players' unique bus names.
    QStringList pausePlaying() override;

    bool canControlSound() const override;
    std::optional<bool> outputMuted() override;
    bool setOutputMuted(bool muted) override;

private:
    enum class Tool
    {
        none,
        wpctl,
        pactl,
    };

    Tool tool() const;
    std::optional<QString> playbackStatus(const QString& player) const;
    bool call(const QString& player, const QString& method) const;

    QDBusConnection m_bus;
    ProgramRunner m_runner;
};
