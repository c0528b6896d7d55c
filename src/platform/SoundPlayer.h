#pragma once

/// Plays the short sound that marks a finished ritual.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;

    /// Whether a sound can be played at all on this machine.
    virtual bool isAvailable() const = 0;

    /// Starts the completion sound without waiting for it; true when a player was started.
    [[nodiscard]] virtual bool playCompletion() = 0;

protected:
    SoundPlayer() = default;
    SoundPlayer(const SoundPlayer&) = default;
    SoundPlayer& operator=(const SoundPlayer&) = default;
};
