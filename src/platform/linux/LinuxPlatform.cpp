/*
 * Builds the `Platform` value for a desktop session by giving its members their Linux backends.
 * The work runs once, from top to bottom: the clock and the instance channel are taken over or
 * made, the desktop's settings are read, both D-Bus connections are obtained, and these shared
 * pieces are handed to the backends made after them. The clock must be in place first, since
 * events, notifications and location are built from `*platform.clock`.
 */
#include "platform/linux/LinuxPlatform.h"

#include <QDBusConnection>
#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

#include "platform/linux/CommandShortcutRunner.h"
#include "platform/linux/CommandSoundPlayer.h"
#include "platform/linux/DesktopAccessibilityPrefs.h"
#include "platform/linux/DesktopAppLauncher.h"
#include "platform/linux/DesktopIdleTime.h"
#include "platform/linux/DesktopWallpaperSource.h"
#include "platform/linux/FprintdBiometric.h"
#include "platform/linux/FreedesktopNotificationScheduler.h"
#include "platform/linux/LinuxSessionClock.h"
#include "platform/linux/LinuxUserAccount.h"
#include "platform/linux/LocalSocketInstanceChannel.h"
#include "platform/linux/LogindDesktopActions.h"
#include "platform/linux/LogindSystemEvents.h"
#include "platform/linux/MprisMediaControl.h"
#include "platform/linux/PamPasswordVerifier.h"
#include "platform/linux/QtKeychainBackend.h"
#include "platform/linux/QtPositionSource.h"
#include "platform/linux/ScreenSaverDisplayAwake.h"
#include "platform/linux/SettingsPreferences.h"
#include "platform/linux/SystemClock.h"
#include "platform/linux/X11ForegroundApps.h"

Platform makeLinuxPlatform(const Paths& paths,
                           const QTimeZone& homeZone,
                           std::unique_ptr<Clock> clock,
                           std::unique_ptr<InstanceChannel> instance)
{
    // The desktop's own settings are read where the desktop keeps them, not under Zelmar's folders.
    const QString desktopConfig = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);

    Platform platform;
    // Moving the pointer leaves the clock object where it is, so `*platform.clock` below is the
    // very object the caller gave. The parameter is empty from here on; later lines must go
    // through `platform.clock`.
    platform.clock = clock ? std::move(clock) : std::make_unique<SystemClock>();
    platform.preferences = std::make_unique<SettingsPreferences>(paths.userDefaultsFile());
    platform.keychain = std::make_unique<QtKeychainBackend>();
    // Making the channel claims nothing: its constructor only stores the folders and connects
    // signals, and the lock is taken by a later `claim()`. A channel passed in may already hold
    // the lock, so it must be moved in, not replaced by a new one for the same store.
    platform.instance = instance
                            ? std::move(instance)
                            : std::make_unique<LocalSocketInstanceChannel>(
                                LocalSocketInstanceChannel::sessionRuntimeFolder(), paths.storeDirectory());
    platform.sound =
        std::make_unique<CommandSoundPlayer>(ProgramRunner(), CommandSoundPlayer::sessionDataFolders());
    // One reading of the desktop's settings serves both.
    const DesktopSettings desktopSettings = DesktopSettings::forSession(desktopConfig);
    platform.accessibility = std::make_unique<DesktopAccessibilityPrefs>(desktopSettings);
    platform.wallpaper = std::make_unique<DesktopWallpaperSource>(desktopSettings);

    // A bus that cannot be reached gives a disconnected connection: each backend then reports itself
    // unavailable.
    const QDBusConnection systemBus = QDBusConnection::systemBus();
    const QDBusConnection sessionBus = QDBusConnection::sessionBus();
    platform.events = std::make_unique<LogindSystemEvents>(
        systemBus, sessionBus, *platform.clock, LogindSystemEvents::Options{});
    // The Wayland display name is read once here; outside a Wayland session the variable is
    // normally unset and the array is empty.
    platform.idle = std::make_unique<DesktopIdleTime>(
        sessionBus, DesktopIdleTime::defaultTimeout, qgetenv("WAYLAND_DISPLAY"));
    platform.displayAwake = std::make_unique<ScreenSaverDisplayAwake>(sessionBus);
    platform.notifications =
        std::make_unique<FreedesktopNotificationScheduler>(sessionBus, *platform.clock, homeZone);
    platform.account = std::make_unique<LinuxUserAccount>(systemBus, getuid(), QDir::homePath());
    LinuxSessionClock::Options sessionClock;
    // `LOGNAME` counts only when `USER` is not set. With neither, the name is empty and the search
    // of the login records finds nothing. The other options keep their defaults, so the session is
    // this process's own.
    sessionClock.loginName = qEnvironmentVariable("USER", qEnvironmentVariable("LOGNAME"));
    platform.sessionClock = std::make_unique<LinuxSessionClock>(systemBus, sessionClock);

    // Windows of this process count as Zelmar in front, under the identifier the steps use for it.
    platform.foreground = std::make_unique<X11ForegroundApps>(QString::fromLatin1(ownAppID));
    platform.launcher = std::make_unique<DesktopAppLauncher>();
    platform.shortcuts = std::make_unique<CommandShortcutRunner>();
    platform.password = std::make_unique<PamPasswordVerifier>();
    platform.biometric = std::make_unique<FprintdBiometric>(systemBus, QString());
    platform.media = std::make_unique<MprisMediaControl>(sessionBus, ProgramRunner());
    platform.desktop = std::make_unique<LogindDesktopActions>(systemBus, ProgramRunner());
    platform.location = std::make_unique<QtPositionSource>(QStringLiteral("zelmar"), *platform.clock);
    // Returning the value moves at most the owning pointers, not the objects behind them, so the
    // clock the backends were built with keeps its address.
    return platform;
}
