#pragma once

#include <QStringList>

#include "app/lock/LockServices.h"

class DesktopActions;
class MediaControl;
class Preferences;

/// Keeps a real lock session quiet: pauses the players that play and mutes the output when it was not muted
/// already; afterwards it gives back only the sound it muted. Also gives the lock screen's power orders.
class MediaPause final : public LockMediaPause
{
public:
    /// The preference that remembers, across launches, that the output is muted by us and not by the user.
    static constexpr const char* mutedKey = "mutedByZelmar";

    MediaPause(MediaControl& media, Preferences& preferences, DesktopActions& desktop);

    void stopAll() override;
    void restoreSound() override;

    /// The lock screen's restart button; the caller keeps it from test runs.
    void restart();
    /// The lock screen's shut-down button; the caller keeps it from test runs.
    void shutDown();

private:
    MediaControl& m_media;
    Preferences& m_preferences;
    DesktopActions& m_desktop;
};
