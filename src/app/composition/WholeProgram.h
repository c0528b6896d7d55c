#pragma once

#include <memory>

#include "app/composition/ProgramBackends.h"

class LocationWatcher;
class LockAssembly;
class ProgramAssembly;
class ShellAssembly;
class WidgetDialogs;
class WindowAssembly;
struct LaunchOptions;

/// The whole program over one set of backends: its world (the store, the services and the window's model),
/// the lock session with its content, the main window and the shell. The running program passes the
/// desktop's backends; everything else is built the same way whatever they are.
class WholeProgram
{
public:
    explicit WholeProgram(ProgramBackends backends);
    ~WholeProgram();
    WholeProgram(const WholeProgram&) = delete;
    WholeProgram& operator=(const WholeProgram&) = delete;

    ProgramAssembly& world() { return *m_world; }

    LockAssembly& lock() { return *m_lock; }

    WindowAssembly& window() { return *m_window; }

    ShellAssembly& shell() { return *m_shell; }

    /// Starts up: the shell's sequence and the store folder's first look.
    void start(const LaunchOptions& options);

private:
    ProgramBackends m_backends;
    std::unique_ptr<LocationWatcher> m_location;
    std::unique_ptr<WidgetDialogs> m_dialogs;
    std::unique_ptr<ProgramAssembly> m_world;
    std::unique_ptr<LockAssembly> m_lock;
    std::unique_ptr<WindowAssembly> m_window;
    std::unique_ptr<ShellAssembly> m_shell;
};
