#include "app/composition/WindowAssembly.h"

#include <utility>

#include "app/composition/LockAssembly.h"
#include "app/composition/ProgramAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/lock/LockController.h"
#include "app/viewmodels/location/LocationWatcher.h"
#include "app/views/window/MainFrame.h"
#include "app/views/window/MainWindowHost.h"
#include "platform/Platform.h"

WindowAssembly::WindowAssembly(const ProgramBackends& backends,
                               ProgramAssembly& world,
                               LockAssembly& lock,
                               LocationWatcher* location,
                               Requests requests)
    : m_frame(backends, world, &lock, location, std::move(requests))
{
    m_host = std::make_unique<MainWindowHost>(world.model(), lock.control(), world.store(), m_frame.hooks());
    m_host->keepPlaceIn(*backends.platform.preferences);
    MainWindowHost& host = *m_host;
    m_frame.setShownWindow([&host]() -> QWidget* { return host.window(); });
    // A window let go takes its map tiles with it; what else the process can give back goes too.
    m_host->setReleased([frame = &m_frame, giveBack = backends.giveBackMemory] {
        frame->dropPictures();
        if (giveBack) {
            giveBack();
        }
    });

    // A new fix may change what the status bar says about the vacation zone.
    if (location != nullptr) {
        QObject::connect(location, &LocationWatcher::fixChanged, &host, [&host] {
            if (MainFrame* frame = host.window()) {
                frame->refreshStatus();
            }
        });
    }
    // A lock that comes up hides the main window, since nothing may stand beside the lock; its end brings
    // the window back when it was on screen.
    QObject::connect(
        &lock.controller(), &LockController::isLockedChanged, &host, &MainWindowHost::lockChanged);
}

WindowAssembly::~WindowAssembly() = default;
