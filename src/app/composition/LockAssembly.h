#pragma once

#include <memory>

#include <QTimeZone>

class KeyboardGrabConsent;
class LocationWatcher;
class LockControl;
class LockController;
class LockSession;
class ProgramAssembly;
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
