#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QObject>
#include <QPointer>

#include "core/model/LocationFix.h"
#include "platform/PositionSource.h"

/// The process's one source of location fixes: it asks for the permission, keeps the watch running while a
/// vacation zone is on, keeps the last fix, tells the lock session of every new one and answers one-off
/// requests ("Ma position").
class LocationWatcher final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(std::optional<LocationFix> fix READ fix NOTIFY fixChanged)
    Q_PROPERTY(bool denied READ denied NOTIFY statusChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    using Permission = PositionSource::Permission;
    using Answer = std::function<void(const std::optional<LocationFix>&)>;

    explicit LocationWatcher(PositionSource& source, QObject* parent = nullptr);

    /// The last fix received; never cleared.
    const std::optional<LocationFix>& fix() const { return m_fix; }

    Permission status() const { return m_source.permission(); }

    bool denied() const { return status() == Permission::denied; }

    /// The user has answered and not refused.
    bool permitted() const { return status() == Permission::granted; }

    /// Whether the watch has been started and not stopped.
    bool running() const { return m_running; }

    /// Asks for the permission when nobody has yet, starts the watch once, and asks for a fresh fix when
    /// permitted, so that one comes soon even if the machine does not move.
    void start();

    /// The vacation switch was turned off: the watch ends; the last fix stays.
    void stop();

    /// One fresh fix for the lock decision, when permitted; it comes later as a normal fix.
    void requestLocation();

    /// Calls `answer` exactly once, unless `context` goes first: with the next fix, or with nothing when the
    /// permission is refused or the reading fails. A permission refused earlier is asked for again: the user
    /// may have allowed it since.
    void requestOnce(QObject* context, Answer answer);

    /// After a refusal, asks again (the window came to the front: the user may have allowed the location in
    /// the desktop's settings meanwhile, and nothing tells this process). Nothing otherwise.
    void askAgainIfDenied();

signals:
    void fixChanged();
    void statusChanged();
    void runningChanged();
    /// Every new fix, even one equal to the last.
    void fixReceived();

private:
    void onPermissionChanged();
    void onPositioned(const LocationFix& fix);
    /// Answers every waiting request with `fix`; requests made while answering wait for the next answer.
    void flush(const std::optional<LocationFix>& fix);

    struct Waiting
    {
        QPointer<QObject> context;
        Answer answer;
    };

    PositionSource& m_source;
    std::optional<LocationFix> m_fix;
    std::vector<Waiting> m_waiting;
    bool m_running = false;
};
