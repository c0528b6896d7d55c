#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>

/// When a notification is shown: at a wall time of the home calendar (every day, or on one weekday),
/// repeating or once; or once at a given moment.
struct NotificationTrigger
{
    /// 1 = Sunday … 7 = Saturday; nothing for every day.
    std::optional<int> weekday;
    int hour = 0;
    int minute = 0;
    bool repeats = false;
    /// When valid, the trigger is this one moment and the calendar fields are not used.
    QDateTime moment;

    static NotificationTrigger calendar(std::optional<int> weekday, int hour, int minute, bool repeats);
    static NotificationTrigger at(const QDateTime& moment);

    /// The first moment strictly after `after` at which the trigger fires, on the calendar of `zone`;
    /// invalid when it never fires again (a past moment) or its fields are out of range.
    QDateTime nextAfter(const QDateTime& after, const QTimeZone& zone) const;

    bool operator==(const NotificationTrigger&) const = default;
};

struct NotificationRequest
{
    /// Names the request: a new request with the same identifier replaces the pending one, and its
    /// notification replaces the one shown earlier under that identifier.
    QString identifier;
    QString title;
    QString body;
    bool sound = false;
    NotificationTrigger trigger;

    bool operator==(const NotificationRequest&) const = default;
};

/// Local notifications shown at times of the user's home calendar, kept while the program runs.
class NotificationScheduler
{
public:
    virtual ~NotificationScheduler() = default;

    /// Whether notifications can be shown at all in this session.
    virtual bool isAvailable() = 0;

    /// Adds the request, replacing a pending one with the same identifier. A one-shot moment less than a
    /// second away (or past) fires one second from now.
    virtual void schedule(const NotificationRequest& request) = 0;

    /// Drops pending requests; notifications already shown stay.
    virtual void remove(const QStringList& identifiers) = 0;
    virtual void removeWithPrefix(const QString& prefix) = 0;

    virtual QStringList pendingIdentifiers() const = 0;

    /// The zone whose calendar the wall-time triggers follow; pending triggers are computed again.
    virtual void setTimeZone(const QTimeZone& zone) = 0;

    /// Computes the pending triggers again after the wall clock was set or the machine woke.
    virtual void rearm() = 0;

protected:
    NotificationScheduler() = default;
    NotificationScheduler(const NotificationScheduler&) = default;
    NotificationScheduler& operator=(const NotificationScheduler&) = default;
};
