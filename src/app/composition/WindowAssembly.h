#pragma once

#include <functional>
#include <memory>

#include <QString>

#include "app/views/window/MainFrame.h"

class LocationWatcher;
class LockAssembly;
class MainWindowHost;
class MapTiles;
class MonochromeKeeper;
class ProgramAssembly;
class TaskServiceLink;
struct ProgramBackends;

/// The main window: its page context filled completely, here and nowhere else, its hooks and its host.
class WindowAssembly
{
public:
    /// What the window asks of the rest of the program.
    struct Requests
    {
        /// "Quitter Zelmar", through the program's quit guard.
        std::function<void()> quit;
        /// Starts the program again in a new process.
        std::function<void()> relaunch;
        /// Answers one of the program's own addresses in this process.
        std::function<void(const QString&)> openAddress;
        /// A test run of the lock; none: the lock's own, which raises it over every screen.
        std::function<void()> trial = {};
        /// Whether the status bar says where the lock stands; off where no lock ever comes up.
        bool statusLine = true;
    };

    WindowAssembly(const ProgramBackends& backends,
                   ProgramAssembly& world,
                   LockAssembly& lock,
                   LocationWatcher* location,
                   Requests requests);
    ~WindowAssembly();
    WindowAssembly(const WindowAssembly&) = delete;
    WindowAssembly& operator=(const WindowAssembly&) = delete;

    MainWindowHost& host() { return *m_host; }

    /// What the main window is made with, for a window that shows the same pages in a frame of its own.
    const MainFrame::Hooks& frameHooks() const { return m_hooks; }

    /// Where the lock stands, for the tray panel and the window's status bar.
    QString statusLine() const;

    /// The maker's feedback form in the browser, with this version and the language in use: over the main
    /// window when it is on screen, on its own otherwise.
    void openFeedback() const;

    /// Puts the black-and-white display on or off.
    void setMonochrome(bool on);

private:
    const ProgramBackends& m_backends;
    ProgramAssembly& m_world;
    LockAssembly& m_lock;
    LocationWatcher* m_location;
    std::unique_ptr<MapTiles> m_mapTiles;
    std::unique_ptr<TaskServiceLink> m_taskService;
    std::unique_ptr<MonochromeKeeper> m_monochrome;
    MainFrame::Hooks m_hooks;
    std::unique_ptr<MainWindowHost> m_host;
};
