#include "app/composition/LockAssembly.h"

#include "app/composition/ProgramAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/lock/LockController.h"
#include "app/lock/LockSession.h"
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
    OutsideBarPanel outsideBar;
    LockPictures pictures;
    LockContentInputs inputs;
};

LockAssembly::LockAssembly(const ProgramBackends& backends,
                           ProgramAssembly& world,
                           const QTimeZone& homeZone,
                           LocationWatcher* location)
    : m_world(world)
{
    Platform& platform = backends.platform;
    Store& store = world.store();
    m_content = std::make_unique<Content>();
    m_session =
        std::make_unique<LockSessionAssembly>(backends, world, homeZone, location, &m_content->outsideBar);

    LockContentInputs& inputs = m_content->inputs;
    LockController& controller = m_session->controller();
    LockSession& session = m_session->session();
    inputs.model = &controller.model();
    inputs.pictures = &m_content->pictures;
    inputs.wallpapers = platform.wallpaper.get();
    inputs.dataFolder = store.directory();
    inputs.environment.clock = platform.clock.get();
    inputs.environment.actions = &session.actions();
    inputs.environment.prefs = platform.accessibility.get();
    inputs.environment.accent = store.config().accent;
    inputs.environment.recoveryPreview = [&session] {
        return session.actions().recoveryPreview();
    };
    inputs.environment.pieces =
        lockScreenPieces(controller.model(), &session.actions(), [&platform, &store, &homeZone] {
            return StepAreaContext{*platform.clock,
                                   homeZone,
                                   StepColours::shown(store.config()),
                                   platform.accessibility->reduceMotion(),
                                   platform.accessibility->increasedContrast()};
        });
    controller.setContent(makeLockContent(inputs));
}

LockAssembly::~LockAssembly()
{
    // The session first, while the content it draws with still stands.
    m_session.reset();
}

void LockAssembly::refreshLook()
{
    // The lock windows are built from this at every raise: the next lock shows the new accent.
    m_content->inputs.environment.accent = m_world.store().config().accent;
    m_session->controller().setContent(makeLockContent(m_content->inputs));
}

QWidget* LockAssembly::makeScreen(int index, const std::function<void(LockContentInputs&)>& adjust) const
{
    LockContentInputs inputs = m_content->inputs;
    if (adjust) {
        adjust(inputs);
    }
    return makeLockContent(std::move(inputs))(index);
}
