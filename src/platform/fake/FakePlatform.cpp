/*
 * Builds a Platform whose facilities are fakes. The constructor passes one owning slot after
 * another to install, which creates the fake, gives it to the slot and returns the typed pointer
 * that the accessors use later.
 */
#include "platform/fake/FakePlatform.h"

namespace {

/// Hands the object to `slot` and keeps a typed pointer to it.
template <typename Fake, typename Facility>
Fake* install(std::unique_ptr<Facility>& slot)
{
    auto fake = std::make_unique<Fake>();
    Fake* typed = fake.get();
    // The raw pointer is taken before this move because the move leaves `fake` null. The object
    // itself stays at the same address, so `typed` is good for as long as the slot keeps it.
    slot = std::move(fake);
    return typed;
}

}  // namespace

FakePlatform::FakePlatform()
{
    // Only the fake's type is written out; the facility's type is deduced from the slot.
    m_clock = install<FakeClock>(m_platform.clock);
    m_preferences = install<FakePreferences>(m_platform.preferences);
    m_keychain = install<FakeKeychain>(m_platform.keychain);
    m_instance = install<FakeInstanceChannel>(m_platform.instance);
    m_sound = install<FakeSoundPlayer>(m_platform.sound);
    m_accessibility = install<FakeAccessibilityPrefs>(m_platform.accessibility);
    m_wallpaper = install<FakeWallpaperSource>(m_platform.wallpaper);
    m_events = install<FakeSystemEvents>(m_platform.events);
    m_idle = install<FakeIdleTime>(m_platform.idle);
    m_displayAwake = install<FakeDisplayAwake>(m_platform.displayAwake);
    m_notifications = install<FakeNotificationScheduler>(m_platform.notifications);
    m_account = install<FakeUserAccount>(m_platform.account);
    m_sessionClock = install<FakeSessionClock>(m_platform.sessionClock);
    m_foreground = install<FakeForegroundApp>(m_platform.foreground);
    m_launcher = install<FakeAppLauncher>(m_platform.launcher);
    m_shortcuts = install<FakeShortcutRunner>(m_platform.shortcuts);
    m_password = install<FakePasswordVerifier>(m_platform.password);
    m_biometric = install<FakeBiometric>(m_platform.biometric);
    m_media = install<FakeMediaControl>(m_platform.media);
    m_desktop = install<FakeDesktopActions>(m_platform.desktop);
    m_location = install<FakePositionSource>(m_platform.location);
}

std::unique_ptr<FakePlatform> makeFakePlatform()
{
    return std::make_unique<FakePlatform>();
}
