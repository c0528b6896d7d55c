#pragma once

#include <memory>

#include <QString>

#include "app/composition/FrameAssembly.h"

class LocationWatcher;
class LockAssembly;
class MainWindowHost;
class ProgramAssembly;
struct ProgramBackends;

/// The main window: what it is made with (its page context filled completely and its hooks) and its host.
class WindowAssembly
{
public:
    /// What the window asks of the rest of the program.
    using Requests = FrameAssembly::Requests;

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
    const MainFrame::Hooks& frameHooks() const { return m_frame.hooks(); }

    /// Where the lock stands, for the tray panel and the window's status bar.
    QString statusLine() const { return m_frame.statusLine(); }

    /// The maker's feedback form in the browser, with this version and the language in use: over the main
    /// window when it is on screen, on its own otherwise.
    void openFeedback() const { m_frame.openFeedback(); }

    /// Puts the black-and-white display on or off.
    void setMonochrome(bool on) { m_frame.setMonochrome(on); }

private:
    FrameAssembly m_frame;
    std::unique_ptr<MainWindowHost> m_host;
};
