/*
 * Gathers the system facilities in one struct that owns each of them through a `unique_ptr` to its
 * interface. The struct can be moved but not copied, and a pointer that nobody fills stays null.
 */
#pragma once

#include <memory>

#include "core/ports/Keychain.h"
#include "platform/AccessibilityPrefs.h"
#include "platform/AppLauncher.h"
#include "platform/Biometric.h"
#include "platform/Clock.h"
#include "platform/DesktopActions.h"
#include "platform/DisplayAwake.h"
#include "platform/ForegroundApp.h"
#include "platform/IdleTime.h"
#include "platform/InstanceChannel.h"
#include "platform/MediaControl.h"
#include "platform/NotificationScheduler.h"
#include "platform/PasswordVerifier.h"
#include "platform/Preferences.h"
#include "platform/SessionClock.h"
#include "platform/ShortcutRunner.h"
#include "platform/SoundPlayer.h"
#include "platform/SystemEvents.h"
#include "platform/UserAccount.h"
#include "platform/WallpaperSource.h"

/// Every system facility the application uses, chosen once by the composition root. The clock is declared
/// first so that it outlives the facilities whose timers it runs.
struct Platform
{
    // Only destruction runs from last to first. Move assignment goes from first to last, so
    // assigning over a filled `Platform` would destroy the old clock before the facilities that
    // use it.
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<Keychain> keychain;
    // This is a `QObject` owned here: a parent destroyed earlier would delete it too, and this
    // pointer would then delete it again.
    std::unique_ptr<InstanceChannel> instance;
    std::unique_ptr<SoundPlayer> sound;
    std::unique_ptr<AccessibilityPrefs> accessibility;
    std::unique_ptr<WallpaperSource> wallpaper;
    std::unique_ptr<SystemEvents> events;
    std::unique_ptr<IdleTime> idle;
    std::unique_ptr<DisplayAwake> displayAwake;
    std::unique_ptr<NotificationScheduler> notifications;
    std::unique_ptr<UserAccount> account;
    std::unique_ptr<SessionClock> sessionClock;
    std::unique_ptr<ForegroundApps> foreground;
    std::unique_ptr<AppLauncher> launcher;
    std::unique_ptr<ShortcutRunner> shortcuts;
    std::unique_ptr<PasswordVerifier> password;
    std::unique_ptr<Biometric> biometric;
    std::unique_ptr<MediaControl> media;
    // Declared last, so destroyed first; a facility that uses another one must stand below it.
    std::unique_ptr<DesktopActions> desktop;
};
