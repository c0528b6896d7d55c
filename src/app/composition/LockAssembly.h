#pragma once

#include <functional>
#include <memory>

#include <QTimeZone>

#include "app/composition/LockSessionAssembly.h"

class LocationWatcher;
class ProgramAssembly;
class QWidget;
struct LockContentInputs;
struct ProgramBackends;

/// The lock session with its content: the session's part that makes no widget (`LockSessionAssembly`) and
/// the lock screen drawn on each screen.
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

    LockController& controller() { return m_session->controller(); }

    /// The controller as the shell and the window see it.
    LockControl& control() { return m_session->control(); }

    LockSession& session() { return m_session->session(); }

    /// The question about the desktop's keyboard-grab list; null where the session has no such list.
    KeyboardGrabConsent* grabConsent() { return m_session->grabConsent(); }

    /// Makes the lock screens again from the stored settings: the next lock shows the new accent.
    void refreshLook();

    /// One lock screen as the lock windows draw it on the screen `index`, from what they are drawn from with
    /// `adjust` applied (a fixed time, the demo pictures); the caller owns it.
    QWidget* makeScreen(int index, const std::function<void(LockContentInputs&)>& adjust) const;

private:
    struct Content;

    ProgramAssembly& m_world;
    // The content outlives the session that draws with it.
    std::unique_ptr<Content> m_content;
    std::unique_ptr<LockSessionAssembly> m_session;
};
