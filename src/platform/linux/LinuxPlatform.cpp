#include "platform/linux/LinuxPlatform.h"

#include <QStandardPaths>

#include "platform/linux/CommandSoundPlayer.h"
#include "platform/linux/DesktopAccessibilityPrefs.h"
#include "platform/linux/DesktopWallpaperSource.h"
#include "platform/linux/LocalSocketInstanceChannel.h"
#include "platform/linux/QtKeychainBackend.h"
#include "platform/linux/SettingsPreferences.h"
#include "platform/linux/SystemClock.h"

Platform makeLinuxPlatform(const Paths& paths)
{
    // The desktop's own settings are read where the desktop keeps them, not under Zelmar's folders.
    const QString desktopConfig = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);

    Platform platform;
    platform.clock = std::make_unique<SystemClock>();
    platform.preferences = std::make_unique<SettingsPreferences>(paths.userDefaultsFile());
    platform.keychain = std::make_unique<QtKeychainBackend>();
    platform.instance =
        std::make_unique<LocalSocketInstanceChannel>(LocalSocketInstanceChannel::sessionRuntimeFolder());
    platform.sound =
        std::make_unique<CommandSoundPlayer>(ProgramRunner(), CommandSoundPlayer::sessionDataFolders());
    platform.accessibility =
        std::make_unique<DesktopAccessibilityPrefs>(DesktopSettings::forSession(desktopConfig));
    platform.wallpaper = std::make_unique<DesktopWallpaperSource>(DesktopSettings::forSession(desktopConfig));
    return platform;
}
