#pragma once

#include <memory>

#include <QString>
#include <QTimeZone>

#include "app/composition/LockAssembly.h"
#include "app/composition/ProgramAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/composition/WindowAssembly.h"
#include "app/views/kit/WidgetDialogs.h"
#include "platform/fake/FakeHttpClient.h"
#include "platform/fake/FakeLockWindowHost.h"
#include "platform/fake/FakePlatform.h"
#include "platform/fake/FakeSystemFacts.h"

class Clock;

/// A world of the program over a throw-away folder, as the screenshot mode makes it: the program's own
/// assembly over stand-in backends (no keychain, preferences in memory, no network, no lock window, no
/// program of the system) and the time of the system. Unsealed, its keys inside the folder, no commitment,
/// no question asked.
class CaptureWorld
{
public:
    /// The world's store, read from `folder`; the owner fills it, then `assemble` makes the rest.
    CaptureWorld(const QString& folder, const QTimeZone& zone, bool nextAction);
    ~CaptureWorld();
    CaptureWorld(const CaptureWorld&) = delete;
    CaptureWorld& operator=(const CaptureWorld&) = delete;

    ProgramAssembly& operator*() { return *m_world; }

    ProgramAssembly* operator->() { return m_world.get(); }

    /// The system's time, which every part of the world reads.
    Clock& clock();

    /// Makes the window's model, the lock session with its content and the main window as the program
    /// makes them; nothing they offer starts anything: the test run and quitting do nothing, and the window
    /// can neither start the program again nor answer its own addresses.
    void assemble();

    /// Valid once assembled.
    LockAssembly& lock() { return *m_lock; }

    /// The main window's hooks, valid once assembled: the program's, but for what a picture must not show
    /// (the setup reopened over the pages) and the demo pictures in the lock previews.
    MainFrame::Hooks frameHooks() const;

private:
    QTimeZone m_zone;
    std::unique_ptr<FakePlatform> m_fakes;
    /// The stand-in clock the system's replaces, kept alive since other stand-ins may hold it.
    std::unique_ptr<Clock> m_standInClock;
    FakeLockWindowHost m_lockWindows;
    FakeSystemFacts m_facts;
    /// Never answers: nothing of the world reaches the network.
    FakeHttpClient m_http;
    WidgetDialogs m_dialogs{[]() -> QWidget* {
        return nullptr;
    }};
    std::unique_ptr<ProgramBackends> m_backends;
    std::unique_ptr<ProgramAssembly> m_world;
    std::unique_ptr<LockAssembly> m_lock;
    std::unique_ptr<WindowAssembly> m_window;
};
