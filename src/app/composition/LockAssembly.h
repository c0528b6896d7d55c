#pragma once

#include <memory>

#include <QTimeZone>

class KeyboardGrabConsent;
class LocationWatcher;
class LockControl;
class LockController;
class LockSession;
class LockWindowHost;
class ProgramAssembly;
class Store;
struct Platform;
struct ProgramBackends;

/// The lock session with its content: the controller over the session's lock windows, the session's
/// services and the lock screen drawn on each screen.
class LockAssembly
{
public:
    /// `world` must have its services (an HTTP client); `location` may be null.
    LockAssembly(const ProgramBackends& backends,
                 ProgramAssembly& world,
                 const QTimeZone& homeZone,
                 LocationWatcher* location);
    /// The lock controller over `store`, reaching the system through `platform` and showing the lock
    /// through `windows`: the one way it is made, for the program and for whatever drives a lock alone.
    static std::unique_ptr<LockController>
    makeController(Platform& platform, Store& store, LockWindowHost& windows, const QTimeZone& homeZone);

    ~LockAssembly();
    LockAssembly(const LockAssembly&) = delete;
    LockAssembly& operator=(const LockAssembly&) = delete;

    LockController& controller() { return *m_controller; }

    /// The controller as the shell and the window see it.
    LockControl& control() { return *m_control; }

    LockSession& session() { return *m_session; }

    /// The question about the desktop's keyboard-grab list; null where the session has no such list.
    KeyboardGrabConsent* grabConsent() { return m_grabConsent.get(); }

    /// Makes the lock screens again from the stored settings: the next lock shows the new accent.
    void refreshLook();

private:
    struct Content;

    ProgramAssembly& m_world;
    std::unique_ptr<LockController> m_controller;
    std::unique_ptr<LockControl> m_control;
    std::unique_ptr<Content> m_content;
    std::unique_ptr<LockSession> m_session;
    std::unique_ptr<KeyboardGrabConsent> m_grabConsent;
};
