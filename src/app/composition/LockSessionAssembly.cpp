/*
 * Builds the lock controller, the adapter over it, the session that drives it and, where grab
 * rules exist, the keyboard-grab question, without making anything to draw. Each part refers to
 * ones made before it, so the order of construction matters, and destruction runs the other way.
 * System session events are passed to the lock windows, and lock changes are passed to the
 * question.
 */
#include "app/composition/LockSessionAssembly.h"

#include <QObject>
#include <QTimer>

#include "app/composition/ProgramAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/lock/KeyboardGrabConsent.h"
#include "app/lock/LockControlAdapter.h"
#include "app/lock/LockController.h"
#include "app/lock/LockSession.h"
#include "app/services/publish/PublishingOutlets.h"
#include "core/store/Store.h"
#include "platform/LockWindowHost.h"
#include "platform/Platform.h"
#include "platform/SystemEvents.h"

LockSessionAssembly::LockSessionAssembly(const ProgramBackends& backends,
                                         ProgramAssembly& world,
                                         const QTimeZone& homeZone,
                                         LocationWatcher* location,
                                         OutsidePanel* outside)
{
    Platform& platform = backends.platform;
    // The event connections capture the windows by reference and use them as context, so they end
    // when the windows are destroyed.
    LockWindowHost& windows = backends.lockWindows;
    Store& store = world.store();
    // A lock another program held may be free once the session is unlocked or logged into again.
    QObject::connect(platform.events.get(), &SystemEvents::sessionUnlocked, &windows, [&windows] {
        windows.sessionResumed(true);
    });
    // False marks an activated session, where the connection above passes true for an unlocked
    // one.
    QObject::connect(platform.events.get(), &SystemEvents::sessionActivated, &windows, [&windows] {
        windows.sessionResumed(false);
    });
    m_controller = makeController(platform, store, windows, homeZone);
    m_control = std::make_unique<LockControlAdapter>(*m_controller);
    // The world's outlets are dereferenced without a test, so the world needs an HTTP client. The
    // outside panel and the location watcher are passed on as they come, null included.
    m_session = std::make_unique<LockSession>(LockSession::Services{
        *m_controller, store, platform, windows, homeZone, *world.outlets(), outside, location});

    if (backends.grabRules != nullptr) {
        m_grabConsent = std::make_unique<KeyboardGrabConsent>(
            *backends.grabRules, *platform.preferences, world.backends().dialogs, backends.grabsHonoured);
        // The raw pointer is for the callbacks, while the member keeps ownership. It also serves
        // as their context, so neither runs after the question is gone.
        KeyboardGrabConsent* consent = m_grabConsent.get();
        // The start waits for the event loop, when the whole assembly has been built.
        QTimer::singleShot(0, consent, [consent] { consent->start(); });
        // The settings are read again at each lock; the question waits for the lock's end.
        LockController& controller = *m_controller;
        QObject::connect(&controller, &LockController::isLockedChanged, consent, [consent, &controller] {
            // One signal covers both directions: a lock that has just begun rereads the settings,
            // and one that has just ended lets the question come.
            if (controller.isLocked()) {
                consent->refresh();
            } else {
                consent->lockEnded();
            }
        });
    }
}

std::unique_ptr<LockController> LockSessionAssembly::makeController(Platform& platform,
                                                                    Store& store,
                                                                    LockWindowHost& windows,
                                                                    const QTimeZone& homeZone)
{
    return std::make_unique<LockController>(store,
                                            *platform.clock,
                                            *platform.idle,
                                            *platform.displayAwake,
                                            *platform.account,
                                            *platform.sound,
                                            windows,
                                            homeZone);
}

// Defined here, where the owned types are complete. The header only declares them, and a unique
// pointer cannot delete an incomplete type.
LockSessionAssembly::~LockSessionAssembly() = default;
