#pragma once

#include <optional>

#include <QStringList>

/// The media players of the session and the sound output.
class MediaControl
{
public:
    virtual ~MediaControl() = default;

    /// Pauses every player that is playing now; returns the players paused.
    virtual QStringList pausePlaying() = 0;

    /// Whether the sound output can be asked about and muted at all on this machine.
    virtual bool canControlSound() const = 0;

    /// Whether the output is muted; nothing when the sound server did not answer.
    virtual std::optional<bool> outputMuted() = 0;

    /// Mutes or unmutes the output; true when the sound server took the order.
    virtual bool setOutputMuted(bool muted) = 0;

protected:
    MediaControl() = default;
    MediaControl(const MediaControl&) = default;
    MediaControl& operator=(const MediaControl&) = default;
};
