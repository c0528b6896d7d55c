#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QString>

#include "app/views/window/MainFrame.h"

class LocationWatcher;
class LockAssembly;
class MapTiles;
class MonochromeKeeper;
class ProgramAssembly;
class QWidget;
class ReviewServiceLink;
class TaskServiceLink;
struct ProgramBackends;

/// What the main window is made with: its page context filled completely and its frame's hooks, here and
/// nowhere else. The program's window assembly puts its host around it; a window of its own (a preview, a
/// test) makes its frame from `hooks()`.
class FrameAssembly
{
public:
    /// What the window asks of the rest of the program.
    struct Requests
    {
        /// "Quitter Zelmar", through the program's quit guard.
        std::function<void()> quit = {};
        /// Starts the program again in a new process.
        std::function<void()> relaunch = {};
        /// Answers one of the program's own addresses in this process.
        std::function<void(const QString&)> openAddress = {};
        /// A test run of the lock; none: the lock's own, which raises it over every screen.
        std::function<void()> trial = {};
        /// Whether the status bar says where the lock stands; off where no lock ever comes up.
        bool statusLine = true;
        /// Whether each showing of the window reopens an unfinished onboarding.
        bool resumeOnboarding = true;
        /// Whether the lock screen's previews show the demo pictures instead of the desktop's, as pictures
        /// of the program do.
        bool demoPictures = false;
        /// Whether the pages are built over the world; off: every page shows its empty state.
        bool pages = true;
        /// The layouts the window draws and how each is made.
        std::vector<WindowStyle> layouts = WindowLayouts::offered();
        std::function<WindowLayout*(WindowStyle, const WindowLayout::Environment&, QWidget*)> makeLayout =
            &WindowLayouts::make;
    };

    /// A world without an HTTP client leaves the pages that reach the network as they are offline (no map
    /// tiles, no task tools). Without `lock`, the trial must be requested and the lock counts as down.
    FrameAssembly(const ProgramBackends& backends,
                  ProgramAssembly& world,
                  LockAssembly* lock,
                  LocationWatcher* location,
                  Requests requests);
    ~FrameAssembly();
    FrameAssembly(const FrameAssembly&) = delete;
    FrameAssembly& operator=(const FrameAssembly&) = delete;

    const MainFrame::Hooks& hooks() const { return m_hooks; }

    /// Where the lock stands, for the tray panel and the window's status bar.
    QString statusLine() const;

    /// The maker's feedback form in the browser, with this version and the language in use: over the
    /// window `shownWindow` answers, on its own when it answers none.
    void openFeedback() const;

    /// The window the feedback form opens over while it is on screen; none: always on its own.
    void setShownWindow(std::function<QWidget*()> shownWindow) { m_shownWindow = std::move(shownWindow); }

    /// Puts the black-and-white display on or off.
    void setMonochrome(bool on);

    /// Gives back the map tiles' pictures, for a window let go.
    void dropPictures();

private:
    const ProgramBackends& m_backends;
    ProgramAssembly& m_world;
    LockAssembly* m_lock;
    LocationWatcher* m_location;
    std::unique_ptr<MapTiles> m_mapTiles;
    std::unique_ptr<TaskServiceLink> m_taskService;
    std::unique_ptr<ReviewServiceLink> m_reviewService;
    std::unique_ptr<MonochromeKeeper> m_monochrome;
    std::function<QWidget*()> m_shownWindow;
    MainFrame::Hooks m_hooks;
};
