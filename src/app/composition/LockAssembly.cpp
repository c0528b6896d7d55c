/*
 * Builds the lock in dependency order: controller, control adapter, drawing content, session, then
 * the optional question about keyboard grabs. The session drives the controller and supplies the
 * actions that the lock screens call, so the content is handed to the controller only once the
 * session exists. System events about the user's session go to the lock windows, and the
 * controller's lock changes go to the grab question. The inputs are kept after construction so
 * that refreshLook() can make the content again with another accent.
 */
#include "app/composition/LockAssembly.h"

#include <QTimer>

#include "app/composition/ProgramAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/lock/KeyboardGrabConsent.h"
#include "app/lock/LockControlAdapter.h"
#include "app/lock/LockController.h"
#include "app/lock/LockSession.h"
#include "app/services/publish/PublishingOutlets.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/views/lock/LockPictures.h"
#include "app/views/lock/LockScreenPieces.h"
#include "app/views/lock/LockScreenView.h"
#include "app/views/lock/outside/OutsideBar.h"
#include "core/store/Store.h"
#include "platform/Platform.h"

/// What the lock screens are drawn from; it outlives the session that draws them.
struct LockAssembly::Content
{
    // The session receives this panel's address, so the content has to be made before the session
    // and released after it.
    OutsideBarPanel outsideBar;
    // The inputs below point at these pictures. Declared first, the pictures are destroyed after
    // the inputs.
    LockPictures pictures;
    // Kept whole so that a later refresh changes one value and reuses the pointers and callbacks
    // set in the constructor.
    LockContentInputs inputs;
};

LockAssembly::LockAssembly(const ProgramBackends& backends,
                           ProgramAssembly& world,
                           const QTimeZone& homeZone,
                           LocationWatcher* location)
    : m_world(world)
{
    // The connections and callbacks below capture the platform, store and windows by reference, so
    // all three have to outlive this object.
    Platform& platform = backends.platform;
    LockWindowHost& windows = backends.lockWindows;
    Store& store = world.store();
    // A lock another program held may be free once the session is unlocked or logged into again.
    QObject::connect(platform.events.get(), &SystemEvents::sessionUnlocked, &windows, [&windows] {
        windows.sessionResumed(true);
    });
    // Both signals reach the same method, and the flag tells them apart: true for an unlocked
    // session, false for an activated one.
    QObject::connect(platform.events.get(), &SystemEvents::sessionActivated, &windows, [&windows] {
        windows.sessionResumed(false);
    });
    // The controller comes first because the adapter, the session and the drawing inputs all refer
    // to it.
    m_controller = makeController(platform, store, windows, homeZone);
    m_control = std::make_unique<LockControlAdapter>(*m_controller);
    m_content = std::make_unique<Content>();
    // The outlets are dereferenced here, and the world has them only when it was given an HTTP
    // client.
    m_session = std::make_unique<LockSession>(LockSession::Services{*m_controller,
                                                                    store,
                                                                    platform,
                                                                    windows,
                                                                    homeZone,
                                                                    *world.outlets(),
                                                                    &m_content->outsideBar,
                                                                    location});

    LockContentInputs& inputs = m_content->inputs;
    LockController& controller = *m_controller;
    LockSession& session = *m_session;
    inputs.model = &controller.model();
    inputs.pictures = &m_content->pictures;
    inputs.wallpapers = platform.wallpaper.get();
    inputs.dataFolder = store.directory();
    inputs.environment.clock = platform.clock.get();
    inputs.environment.actions = &session.actions();
    inputs.environment.prefs = platform.accessibility.get();
    inputs.environment.accent = store.config().accent;
    // The preview is asked from the session's actions when a lock screen wants it, not stored
    // here.
    inputs.environment.recoveryPreview = [&session] {
        return session.actions().recoveryPreview();
    };
    // The callback reads colours, reduced motion and contrast each time it is called, so changes
    // to them need no refresh. It holds the caller's time zone by reference, so that object has to
    // live as long as the content.
    inputs.environment.pieces =
        lockScreenPieces(controller.model(), &session.actions(), [&platform, &store, &homeZone] {
            return StepAreaContext{*platform.clock,
                                   homeZone,
                                   StepColours::shown(store.config()),
                                   platform.accessibility->reduceMotion(),
                                   platform.accessibility->increasedContrast()};
        });
    controller.setContent(makeLockContent(inputs));

    // Without grab rules no question is made, and grabConsent() answers null.
    if (backends.grabRules != nullptr) {
        m_grabConsent = std::make_unique<KeyboardGrabConsent>(
            *backends.grabRules, *platform.preferences, world.backends().dialogs, backends.grabsHonoured);
        KeyboardGrabConsent* consent = m_grabConsent.get();
        // A zero timer fires once the event loop runs, so the question starts after this
        // constructor has returned. With the consent as context, destroying it cancels both the
        // timer and the connection below.
        QTimer::singleShot(0, consent, [consent] { consent->start(); });
        // The settings are read again at each lock; the question waits for the lock's end.
        QObject::connect(&controller, &LockController::isLockedChanged, consent, [consent, &controller] {
            // The signal carries no direction of its own in this handler, so the controller is
            // asked for its current state.
            if (controller.isLocked()) {
                consent->refresh();
            } else {
                consent->lockEnded();
            }
        });
    }
}

std::unique_ptr<LockController> LockAssembly::makeController(Platform& platform,
                                                             Store& store,
                                                             LockWindowHost& windows,
                                                             const QTimeZone& homeZone)
{
    // The controller is given references into the platform, the store and the windows, so the
    // caller has to keep them alive for as long as it uses the result.
    return std::make_unique<LockController>(store,
                                            *platform.clock,
                                            *platform.idle,
                                            *platform.displayAwake,
                                            *platform.account,
                                            *platform.sound,
                                            windows,
                                            homeZone);
}

LockAssembly::~LockAssembly()
{
    // The question first, then the session, while the content it draws with still stands.
    m_grabConsent.reset();
    // The remaining members go in reverse order of declaration: content, adapter, then the
    // controller that the adapter refers to.
    m_session.reset();
}

// Only the accent is copied again, since it is held by value in the inputs. Calling this during
// construction would be too early, because it needs both the content and the controller.
void LockAssembly::refreshLook()
{
    // The lock windows are built from this at every raise: the next lock shows the new accent.
    m_content->inputs.environment.accent = m_world.store().config().accent;
    m_controller->setContent(makeLockContent(m_content->inputs));
}
