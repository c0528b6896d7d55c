#pragma once

#include <memory>

class LocationWatcher;
class LockAssembly;
class MenuActions;
class NextActionView;
class ProgramAssembly;
class Shell;
class StoreFolderWatch;
class TerminationSignals;
class TrayIcon;
class TrayPanelToggle;
class UpdateChecker;
class WindowAssembly;
struct LaunchOptions;
struct ProgramBackends;

/// The shell around the window: its menus, the tray and its panel, the next-action window, the update check,
/// the store-folder watch and the owner of start-up, system events and quitting.
class ShellAssembly
{
public:
    ShellAssembly(const ProgramBackends& backends,
                  ProgramAssembly& world,
                  LockAssembly& lock,
                  WindowAssembly& window,
                  LocationWatcher* location);
    ~ShellAssembly();
    ShellAssembly(const ShellAssembly&) = delete;
    ShellAssembly& operator=(const ShellAssembly&) = delete;

    Shell& shell() { return *m_shell; }

    MenuActions& menus() { return *m_menus; }

    /// The start-up sequence, then the store folder's first look.
    void start(const LaunchOptions& options);

private:
    void showNextAction();

    ProgramAssembly& m_world;
    std::unique_ptr<NextActionView> m_nextActionWindow;
    std::unique_ptr<UpdateChecker> m_updates;
    std::unique_ptr<MenuActions> m_menus;
    std::unique_ptr<TrayPanelToggle> m_trayPanel;
    std::unique_ptr<TrayIcon> m_tray;
    std::unique_ptr<Shell> m_shell;
    std::unique_ptr<TerminationSignals> m_termination;
    std::unique_ptr<StoreFolderWatch> m_folderWatch;
};
