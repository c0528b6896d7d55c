/*
 * Builds the parts that surround a lock controller, wires them to each other and hands the
 * controller pointers to them as hooks. From then on the controller reaches steps, pauses, prompt,
 * media and outlets through those pointers, while the screen's controls go through the action
 * object. The hooks point at members of this object, so they are withdrawn in the destructor.
 */
#include "app/lock/LockSession.h"

#include "app/lock/LockController.h"
#include "app/viewmodels/location/LocationWatcher.h"
#include "platform/Platform.h"

LockSession::LockSession(const Services& services)
    : m_controller(services.controller)
    , m_poster(*services.platform.notifications, *services.platform.clock)
    , m_steps(services.controller, services.store, *services.platform.clock, services.outlets)
    , m_emergency(services.controller,
                  services.store,
                  *services.platform.clock,
                  *services.platform.preferences,
                  services.homeZone)
    , m_recovery(services.controller, services.store, *services.platform.clock)
    , m_pauses(NightPauses::Services{
          services.controller, services.store, *services.platform.clock, services.homeZone, m_poster})
    , m_outside(services.controller,
                *services.platform.clock,
                *services.platform.foreground,
                *services.platform.launcher,
                *services.platform.shortcuts,
                services.windows,
                services.panel)
    , m_prompt(services.controller,
               *services.platform.clock,
               *services.platform.password,
               *services.platform.biometric,
               *services.platform.desktop)
    , m_media(*services.platform.media, *services.platform.preferences, *services.platform.desktop)
    , m_actions(services.controller, m_steps, m_emergency, m_recovery)
{
    // The step runner and the outside steps each need the other, so neither can receive it at
    // construction; these setters close the loop before the controller gets its hooks.
    m_steps.setOutsideStarter(&m_outside);
    m_outside.setStepRunner(&m_steps);
    m_actions.setPrompt(&m_prompt);
    m_actions.setMedia(&m_media);

    LockController::Hooks hooks;
    hooks.steps = &m_steps;
    hooks.outside = &m_outside;
    hooks.prompt = &m_prompt;
    hooks.pauses = &m_pauses;
    hooks.media = &m_media;
    hooks.outlets = &services.outlets;
    if (services.location) {
        // The adapter lives inside the optional and the hook keeps its address, so emplacing it
        // again would destroy the object the controller points at. With a null watcher, neither
        // the hook nor the connection is made.
        m_location.emplace(*services.location);
        hooks.location = &*m_location;
        // A fix that arrives while a lock is up may end it: the machine has left the vacation zone.
        m_fixes = QObject::connect(services.location,
                                   &LocationWatcher::fixReceived,
                                   &m_controller,
                                   &LockController::locationChanged);
    }
    m_controller.setHooks(hooks);
}

std::optional<LocationFix> LockSession::WatchedLocation::fix() const
{
    return m_watcher.fix();
}

bool LockSession::WatchedLocation::permitted() const
{
    return m_watcher.permitted();
}

void LockSession::WatchedLocation::requestLocation()
{
    m_watcher.requestLocation();
}

LockSession::~LockSession()
{
    // The controller may outlive its session's owners: it goes back to its do-nothing defaults.
    QObject::disconnect(m_fixes);
    // This body runs before the members are destroyed, so the controller drops its pointers while
    // their targets still exist.
    m_controller.setHooks({});
}
