#pragma once

#include <functional>

#include <QObject>

class QWidget;

/// What the lock windows look like to their owner at one moment.
struct LockWindowStatus
{
    /// Lock windows up, one per screen.
    int windows = 0;
    /// The first window holds the keyboard and the pointer of the whole display.
    bool keyboardGrabbed = false;
    bool pointerGrabbed = false;
    /// The first window, which carries the lock interface, is mapped and exposed.
    bool firstExposed = false;
    /// Every window is mapped, exposed and, where the platform can tell, above every other window.
    bool allExposed = false;
    /// The platform can keep the lock above everything and hold the input (X11). On Wayland or without a
    /// display the windows are shown as best the platform allows, and the lock can be got around.
    bool guaranteed = false;
    /// Re-raising kept failing: the grabs are released until the windows are seen on top again.
    bool unsafe = false;

    bool operator==(const LockWindowStatus&) const = default;
};

/// The full-screen lock windows, one per screen, kept above every other window while a lock session is up.
/// The lock controller decides when to show them and what they hold; the host keeps them fitted to the
/// screens and holds the input only while the user can see the lock.
class LockWindowHost : public QObject
{
    Q_OBJECT

public:
    /// Gives the content of the window of screen number `index` in the system's screen order; index 0 is the
    /// first screen, whose window carries the lock interface, the others show the backdrop alone. The
    /// window takes ownership of the widget; a null widget leaves the window plain.
    using ContentFactory = std::function<QWidget*(int index)>;

    ~LockWindowHost() override = default;

    /// Builds one window per screen with content from `factory`, shows them above everything and takes the
    /// grabs once the first window is exposed. When windows are up already they are all rebuilt (a new
    /// look); the factory is kept for later rebuilds when screens come and go.
    virtual void show(ContentFactory factory) = 0;

    /// Releases the grabs and destroys every window; the factory is dropped.
    virtual void hide() = 0;

    virtual bool isShown() const = 0;

    /// Called on the lock's poll: rebuilds the windows when the screens no longer match them, raises them
    /// again, and takes the grabs when the first window is seen on top (another client may have held a grab
    /// until now). A window seen covered or unmapped releases the grabs at once; when that persists the host
    /// turns unsafe and says so with `raisingFailed`.
    virtual void raiseAll() = 0;

    virtual LockWindowStatus status() const = 0;

    /// The session was unlocked (`unlocked`) or became active again (a login): a lock that another program
    /// held may be free now. Only a host whose lock can be refused by the session takes note.
    virtual void sessionResumed(bool unlocked) { static_cast<void>(unlocked); }

    /// Whether lifting the lock now may open a session that another program locked (a screen locker that
    /// died, for all the host can tell): the account's password must be checked at the lock first.
    virtual bool liftNeedsPassword() const { return false; }

    /// The account's password was checked at the lock: lifting it opens the session.
    virtual void passwordConfirmed() {}

signals:
    /// Any field of `status()` changed.
    void statusChanged();
    /// The windows were rebuilt or refitted because a screen was added, removed or changed geometry.
    void screensChanged();
    /// Re-raising kept failing and the grabs were released; the owner records an anomaly. Sent once each
    /// time the host turns unsafe.
    void raisingFailed();

protected:
    explicit LockWindowHost(QObject* parent = nullptr)
        : QObject(parent)
    {}
};
