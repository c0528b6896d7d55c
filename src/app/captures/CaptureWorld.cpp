#include "app/captures/CaptureWorld.h"

#include <utility>

#include "platform/Clock.h"
#include "platform/linux/SystemClock.h"

CaptureWorld::CaptureWorld(const QString& folder, const QTimeZone& zone, bool nextAction)
    : m_zone(zone)
    , m_fakes(makeFakePlatform())
{
    Platform& platform = m_fakes->platform();
    m_standInClock = std::exchange(platform.clock, std::make_unique<SystemClock>());
    m_fakes->keychain().setAvailable(false);
    // The demo's desktop tells its notifications, as a person's would.
    m_facts.notificationService = true;
    m_backends = std::make_unique<ProgramBackends>(
        ProgramBackends{Paths::under(folder), platform, m_zone, m_lockWindows, m_facts, m_http});
    AssemblyOptions options;
    options.storeDirectory = folder;
    options.sealed = false;
    options.throwAway = true;
    options.fictional = true;
    options.nextAction = nextAction;
    m_world = std::make_unique<ProgramAssembly>(AssemblyBackends{m_backends->paths,
                                                                 *platform.clock,
                                                                 *platform.preferences,
                                                                 *platform.keychain,
                                                                 m_zone,
                                                                 m_dialogs,
                                                                 platform.accessibility.get(),
                                                                 &m_http},
                                                std::move(options));
}

CaptureWorld::~CaptureWorld()
{
    // The parts go in the reverse order of their making, each while what it reads still stands.
    m_window.reset();
    m_lock.reset();
    m_world.reset();
}

Clock& CaptureWorld::clock()
{
    return *m_fakes->platform().clock;
}

void CaptureWorld::assemble()
{
    m_lock = std::make_unique<LockAssembly>(*m_backends, *m_world, m_zone, nullptr);
    m_world->assemble();
    WindowAssembly::Requests requests;
    // Nothing a picture shows starts anything.
    requests.quit = [] {
    };
    requests.trial = [] {
    };
    requests.statusLine = false;
    // The lock previews of the pages show the demo pictures, as the lock screens of a run do, not the
    // stand-in desktop's missing picture.
    requests.demoPictures = true;
    // A picture shows the page asked for, not the setup reopened over it.
    requests.resumeOnboarding = false;
    m_window = std::make_unique<WindowAssembly>(*m_backends, *m_world, *m_lock, nullptr, std::move(requests));
}

MainFrame::Hooks CaptureWorld::frameHooks() const
{
    return m_window->frameHooks();
}
