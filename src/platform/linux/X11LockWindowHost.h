#pragma once

#include <array>
#include <memory>
#include <vector>

#include <QPointer>
#include <QTimer>

#include "platform/LockRaiseGuard.h"
#include "platform/LockWindowHost.h"

class QScreen;
class QWidget;

/// The lock windows as frameless, top-most, full-screen widgets, one per `QScreen`. On an X11 display the
/// first window holds the keyboard and pointer grabs for as long as it is seen on top, and the desktop's own
/// keys (Super, Alt+Tab) go nowhere; elsewhere (Wayland, offscreen) the windows are shown as best the
/// platform allows and the status says the lock is not guaranteed.
class X11LockWindowHost final : public LockWindowHost
{
    Q_OBJECT

public:
    /// A screen that appears is given a window only after it has stayed this long: a monitor being plugged
    /// in often comes and goes a few times first.
    static constexpr int screenAddedDelayMs = 400;

    explicit X11LockWindowHost(QObject* parent = nullptr);
    ~X11LockWindowHost() override;

    void show(ContentFactory factory) override;
    void hide() override;

    bool isShown() const override { return m_shown; }

    void raiseAll() override;

    LockWindowStatus status() const override { return m_status; }

    /// Whether the session honours the grabs of this X server. Under a Wayland compositor the server is
    /// XWayland, whose grabs hold only where the compositor lets them: there the windows still cover the
    /// screens, but the status no longer calls the lock guaranteed.
    void setGrabsHonoured(bool honoured);

    /// Whether the first window tells the compositor above XWayland that it means to grab the keyboard
    /// before each first grab (GNOME on Wayland honours the grab of a window that says so).
    void setAnnouncesGrab(bool announces);

    /// The lock windows in screen order, for diagnostics and tests.
    std::vector<QWidget*> windows() const;

signals:
    /// Another program took the focus from the lock while it held the keyboard through XWayland: the
    /// compositor did not honour the grab (or the person took the desktop's keys back). The lock takes the
    /// focus and the grab back at once.
    void grabRefused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Slot
    {
        QPointer<QScreen> screen;
        std::unique_ptr<QWidget> window;
    };

    struct FocusWatch;

    struct Seen
    {
        bool firstOnTop = false;
        bool allOnTop = false;
        bool firstExposed = false;
    };

    /// Hides `window` at once and deletes it from the event loop.
    void retire(std::unique_ptr<QWidget> window);
    void retireAll();
    void rebuildAll();
    std::unique_ptr<QWidget> buildWindow(QScreen* screen, int index);
    /// Makes the windows match the screens again; `gone` is a screen being removed that Qt may still list;
    /// `refit` puts windows that are kept back onto their screen's geometry as Qt knows it.
    void followScreens(const QScreen* gone = nullptr, bool refit = false);
    void fitToMonitors();
    void fit(QWidget& window, QScreen& screen) const;
    void markAboveEverything(QWidget& window) const;
    Seen inspect() const;
    void checkExposed();
    /// For each window, whether the server shows it mapped with no other program's window over it;
    /// windows not `exposed` are not looked at.
    std::vector<bool> stackedOnTop(const std::vector<bool>& exposed) const;
    void raiseWindows();
    /// Asks the window manager to focus the first window when another window has the focus.
    void focusFirstWindow() const;
    void takeGrabs();
    void releaseGrabs();
    void refreshStatus(const Seen& seen);
    /// The first window lost the focus (`window` is the X window that lost it).
    void focusLeft(unsigned long window);
    void takeFocusBack();
    void setStatus(const LockWindowStatus& status);

    bool m_x11 = false;
    bool m_grabsHonoured = true;
    bool m_announcesGrab = false;
    /// The window last announced.
    unsigned long m_announced = 0;
    bool m_shown = false;
    ContentFactory m_factory;
    std::vector<Slot> m_slots;
    /// Windows taken down but not yet deleted.
    std::vector<QPointer<QWidget>> m_retired;
    LockRaiseGuard m_guard;
    LockWindowStatus m_status;
    QTimer m_screenAdded;
    std::unique_ptr<FocusWatch> m_focusWatch;
    bool m_exposeCheckQueued = false;

    /// The window-manager hints' names on the display, in the order of `HintAtom`.
    enum HintAtom
    {
        state,
        stateAbove,
        stateSticky,
        desktop,
        activeWindow,
        mayGrabKeyboard,
    };

    std::array<unsigned long, 6> m_atoms{};
};
