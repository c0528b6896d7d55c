#include "app/composition/WholeProgram.h"

#include <utility>

#include "app/composition/LockAssembly.h"
#include "app/composition/ProgramAssembly.h"
#include "app/composition/ShellAssembly.h"
#include "app/composition/WindowAssembly.h"
#include "app/lock/LockController.h"
#include "app/shell/Shell.h"
#include "app/viewmodels/location/LocationWatcher.h"
#include "app/viewmodels/nextaction/NextActionModel.h"
#include "app/views/kit/WidgetDialogs.h"
#include "app/views/window/MainFrame.h"
#include "app/views/window/MainWindowHost.h"
#include "platform/Platform.h"

WholeProgram::WholeProgram(ProgramBackends backends)
    : m_backends(std::move(backends))
{
    Platform& platform = m_backends.platform;
    // The one source of location fixes: the vacation rule of the lock, the status line and the zone map
    // all read it.
    m_location = std::make_unique<LocationWatcher>(*platform.location);
    m_dialogs = std::make_unique<WidgetDialogs>(
        [this]() -> QWidget* { return m_window ? m_window->host().window() : nullptr; });
    AssemblyOptions options;
    options.nextAction = true;
    m_world = std::make_unique<ProgramAssembly>(AssemblyBackends{m_backends.paths,
                                                                 *platform.clock,
                                                                 *platform.preferences,
                                                                 *platform.keychain,
                                                                 m_backends.homeZone,
                                                                 *m_dialogs,
                                                                 platform.accessibility.get(),
                                                                 &m_backends.http,
                                                                 platform.account->fullName(),
                                                                 m_location.get(),
                                                                 m_backends.geocoder,
                                                                 m_backends.schemes,
                                                                 platform.notifications.get()},
                                                std::move(options));
    m_lock = std::make_unique<LockAssembly>(m_backends, *m_world, m_backends.homeZone, m_location.get());
    // The next action's timebox runs only while the lock is down, and pauses on sleep.
    LockController& controller = m_lock->controller();
    m_world->assemble([&controller] { return !controller.isLocked(); });
    m_world->nextAction()->watch(*platform.events);

    WindowAssembly::Requests requests;
    requests.quit = [this] {
        m_shell->shell().requestQuit();
    };
    requests.relaunch = [this] {
        // The saves made at quit (the focus timebox paused, the usage), then the end of this process.
        const auto finish = [this] {
            m_shell->shell().terminate();
        };
        if (m_backends.relaunch) {
            m_backends.relaunch(finish);
        } else {
            finish();
        }
    };
    requests.openAddress = [this](const QString& address) {
        if (m_shell) {
            m_shell->shell().openAddresses({address});
        }
    };
    m_window = std::make_unique<WindowAssembly>(
        m_backends, *m_world, *m_lock, m_location.get(), std::move(requests));
    m_shell = std::make_unique<ShellAssembly>(m_backends, *m_world, *m_lock, *m_window, m_location.get());
}

WholeProgram::~WholeProgram()
{
    // The parts go in the reverse order of their making, each while what it reads still stands.
    m_shell.reset();
    m_window.reset();
    m_lock.reset();
    m_world.reset();
}

void WholeProgram::start(const LaunchOptions& options)
{
    m_shell->start(options);
}
