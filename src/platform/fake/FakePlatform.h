/*
 * Bundles a Platform with typed pointers to the fakes that sit in its slots. Code under test sees
 * the abstract facilities through platform(), while the test reaches the same objects through
 * accessors such as clock() or media(), so what the test sets on a fake is what the code then
 * reads. The constructor fills slots and pointers together. The pointers own nothing and hold only
 * while the slots keep the objects first put there.
 */
#pragma once

#include <memory>

#include "platform/Platform.h"
#include "platform/fake/FakeAccessibilityPrefs.h"
#include "platform/fake/FakeAppLauncher.h"
#include "platform/fake/FakeBiometric.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakeDesktopActions.h"
#include "platform/fake/FakeDisplayAwake.h"
#include "platform/fake/FakeForegroundApp.h"
#include "platform/fake/FakeIdleTime.h"
#include "platform/fake/FakeInstanceChannel.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakeMediaControl.h"
#include "platform/fake/FakeNotificationScheduler.h"
#include "platform/fake/FakePasswordVerifier.h"
#include "platform/fake/FakePositionSource.h"
#include "platform/fake/FakePreferences.h"
#include "platform/fake/FakeSessionClock.h"
#include "platform/fake/FakeShortcutRunner.h"
#include "platform/fake/FakeSoundPlayer.h"
#include "platform/fake/FakeSystemEvents.h"
#include "platform/fake/FakeUserAccount.h"
#include "platform/fake/FakeWallpaperSource.h"

/// A platform made of fakes, with typed access to each so that tests can drive them. It owns the platform;
/// code under test takes `platform()`.
class FakePlatform
{
public:
    FakePlatform();
    // A copy would carry pointers to fakes owned by the first object. Deleting the copy operations
    // also keeps the compiler from declaring moves, so a FakePlatform stays where it was built.
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    // The reference is good only while this object lives. Callers may use the facilities but must
    // not replace one in its slot, since the matching accessor would still point to the destroyed
    // fake.
    Platform& platform() { return m_platform; }

    // No null check is needed here or in the accessors below: the constructor sets each pointer
    // before a caller can reach them.
    FakeClock& clock() { return *m_clock; }

    FakePreferences& preferences() { return *m_preferences; }

    FakeKeychain& keychain() { return *m_keychain; }

    FakeInstanceChannel& instance() { return *m_instance; }

    FakeSoundPlayer& sound() { return *m_sound; }

    FakeAccessibilityPrefs& accessibility() { return *m_accessibility; }

    FakeWallpaperSource& wallpaper() { return *m_wallpaper; }

    FakeSystemEvents& events() { return *m_events; }

    FakeIdleTime& idle() { return *m_idle; }

    FakeDisplayAwake& displayAwake() { return *m_displayAwake; }

    FakeNotificationScheduler& notifications() { return *m_notifications; }

    FakeUserAccount& account() { return *m_account; }

    FakeSessionClock& sessionClock() { return *m_sessionClock; }

    FakeForegroundApp& foreground() { return *m_foreground; }

    FakeAppLauncher& launcher() { return *m_launcher; }

    FakeShortcutRunner& shortcuts() { return *m_shortcuts; }

    FakePasswordVerifier& password() { return *m_password; }

    FakeBiometric& biometric() { return *m_biometric; }

    FakeMediaControl& media() { return *m_media; }

    FakeDesktopActions& desktop() { return *m_desktop; }

    FakePositionSource& location() { return *m_location; }

private:
    // Owns the fakes through its slots and destroys them with itself, so the raw pointers below
    // must not be deleted.
    Platform m_platform;
    // Null only until the constructor body assigns it, like the pointers that follow.
    FakeClock* m_clock = nullptr;
    FakePreferences* m_preferences = nullptr;
    FakeKeychain* m_keychain = nullptr;
    FakeInstanceChannel* m_instance = nullptr;
    FakeSoundPlayer* m_sound = nullptr;
    FakeAccessibilityPrefs* m_accessibility = nullptr;
    FakeWallpaperSource* m_wallpaper = nullptr;
    FakeSystemEvents* m_events = nullptr;
    FakeIdleTime* m_idle = nullptr;
    FakeDisplayAwake* m_displayAwake = nullptr;
    FakeNotificationScheduler* m_notifications = nullptr;
    FakeUserAccount* m_account = nullptr;
    FakeSessionClock* m_sessionClock = nullptr;
    FakeForegroundApp* m_foreground = nullptr;
    FakeAppLauncher* m_launcher = nullptr;
    FakeShortcutRunner* m_shortcuts = nullptr;
    FakePasswordVerifier* m_password = nullptr;
    FakeBiometric* m_biometric = nullptr;
    FakeMediaControl* m_media = nullptr;
    FakeDesktopActions* m_desktop = nullptr;
    FakePositionSource* m_location = nullptr;
};

/// A new platform of fakes; the clock starts at its usual moment.
std::unique_ptr<FakePlatform> makeFakePlatform();
