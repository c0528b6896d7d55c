#pragma once

#include <memory>
#include <vector>

#include <QByteArray>

#include "platform/LockWindowHost.h"

class QWidget;

/// The lock on a Wayland compositor that offers a session lock: the compositor itself keeps every other
/// surface below the lock and every key and shortcut away from other programs until the lock is lifted, so
/// nothing is re-raised or grabbed here. Each output gets a lock surface showing the lock's own widgets,
/// which are drawn into shared memory; the keys and clicks the compositor gives the lock surfaces are handed
/// to those widgets. The program's other windows keep whatever display Qt uses.
class WaylandLockWindowHost final : public LockWindowHost
{
    Q_OBJECT

public:
    /// Connects to the compositor named `display` (the session's own when empty).
    explicit WaylandLockWindowHost(const QByteArray& display = {}, QObject* parent = nullptr);
    ~WaylandLockWindowHost() override;

    /// Whether the connection is up and the compositor offers a session lock; without it `show` does
    /// nothing and the status is never guaranteed.
    bool available() const;

    /// Asks the compositor for the session lock and puts one lock surface on each output. A compositor that
    /// refuses (another program holds the lock) or ends the lock leaves the status without its grabs. A
    /// refused lock is asked for again every few seconds, since a screen locker that unlocks tells nobody
    /// else, and at once on a session event (`sessionResumed`); an ended one on the next session event.
    void show(ContentFactory factory) override;

    /// Lifts the session lock. The compositor has given the outputs and the input back once this returns,
    /// unless the lock ends from inside one of its own keys or clicks, or the compositor has not answered the
    /// lock yet: then it is lifted as soon as it can be. A lock that `liftNeedsPassword` is not lifted: the
    /// session stays locked for the program that held it.
    void hide() override;

    bool isShown() const override;

    /// Asks for the lock when it was never asked for; a refused lock waits for its next request or a session
    /// event, an ended one for a session event.
    void raiseAll() override;

    void sessionResumed(bool unlocked) override;

    /// The lock was granted after a refusal with no unlock of the session seen since: the other program may
    /// have unlocked, or died with the session locked, which the compositor does not tell apart.
    bool liftNeedsPassword() const override;
    void passwordConfirmed() override;

    /// The file kept while a lock of this program holds the session, so that a start after a crash knows
    /// the session is still locked.
    void setHeldMarker(const QString& path);
    /// When the marker is there (the program ended while its lock held the session), takes the lock and lifts
    /// it at once.
    void releaseLeftLock();

    /// Whether a lock surface has the compositor's keyboard focus.
    bool hasKeyboardFocus() const;

    LockWindowStatus status() const override;

    /// The widgets shown on the lock surfaces, in output order, for diagnostics and tests.
    std::vector<QWidget*> windows() const;

    /// Waits for the compositor's answers to what was sent so far and handles them.
    void settle();

    /// Whether the session names a Wayland compositor that offers a session lock. Asks it once.
    static bool sessionOffersLock(const QByteArray& display = {});

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Connection;

    /// Replaces a connection left without unlocking by a new one.
    void reconnect();

    std::unique_ptr<Connection> m_connection;
    QByteArray m_display;
};
