#include "app/lock/MediaPause.h"

#include "platform/DesktopActions.h"
#include "platform/MediaControl.h"
#include "platform/Preferences.h"

MediaPause::MediaPause(MediaControl& media, Preferences& preferences, DesktopActions& desktop)
    : m_media(media)
    , m_preferences(preferences)
    , m_desktop(desktop)
{}

void MediaPause::stopAll()
{
    // Left paused after the lock: music bursting in at the unlock is not what a person may want.
    (void)m_media.pausePlaying();
    if (!m_media.canControlSound()) {
        return;
    }
    // A user who muted the output beforehand keeps it muted afterwards: only our own mute is remembered.
    if (m_media.outputMuted() == std::optional<bool>(true)) {
        return;
    }
    // A failed order still sets the flag: the later unmute is then harmless.
    (void)m_media.setOutputMuted(true);
    // Not kept on disk, the flag still holds for this run, which is what restores the sound.
    static_cast<void>(m_preferences.setValue(QString::fromLatin1(mutedKey), true));
}

void MediaPause::restoreSound()
{
    const QString key = QString::fromLatin1(mutedKey);
    if (!m_preferences.value(key).toBool()) {
        return;
    }
    // Cleared first: a failing sound server must not have us unmute again and again.
    static_cast<void>(m_preferences.setValue(key, false));
    (void)m_media.setOutputMuted(false);
}

void MediaPause::restart()
{
    m_desktop.reboot();
}

void MediaPause::shutDown()
{
    m_desktop.powerOff();
}
