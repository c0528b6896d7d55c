#pragma once

#include <memory>

#include <QTimeZone>

class KeyboardGrabConsent;
class LocationWatcher;
class LockControl;
class LockController;
class LockSession;
class OutsidePanel;
class LockWindowHost;
class ProgramAssembly;
class Store;
struct Platform;
struct ProgramBackends;

/// The lock session without its content: the controller over the session's lock windows, the controller as
/// the shell and the window see it, the session's services and the keyboard-grab question. Nothing of it
/// makes a widget, so a run without a widget application builds it too; `LockAssembly` adds what the lock
/// screens are drawn from.
class LockSessionAssembly
{
public:
    /// `world` must have its services (an HTTP client); `location` and `outside` may be null (no floating
    /// bar while an outside step runs).
    LockSessionAssembly(const ProgramBackends& backends,
                        ProgramAssembly& world,
                        const QTimeZone& homeZone,
                        LocationWatcher* location,
                        OutsidePanel* outside);
    /// The lock controller over `store`, reaching the system through `platform` and showing the lock
    /// through `windows`: the one way it is made, for the program and for whatever drives a lock alone.
    static std::unique_ptr<LockController>
    makeController(Platform& platform, Store& store, LockWindowHost& windows, const QTimeZone& homeZone);

    ~LockSessionAssembly();
    LockSessionAssembly(const LockSessionAssembly&) = delete;
    LockSessionAssembly& operator=(const LockSessionAssembly&) = delete;

    LockController& controller() { return *m_controller; }

    LockControl& control() { return *m_control; }

    LockSession& session() { return *m_session; }

    /// Null where the session has no keyboard-grab list.
    KeyboardGrabConsent* grabConsent() { return m_grabConsent.get(); }

private:
    // Declared in the order they are made: the question goes first, then the session, while the controller
    // it drives still stands.
    std::unique_ptr<LockController> m_controller;
    std::unique_ptr<LockControl> m_control;
    std::unique_ptr<LockSession> m_session;
    std::unique_ptr<KeyboardGrabConsent> m_grabConsent;
};
