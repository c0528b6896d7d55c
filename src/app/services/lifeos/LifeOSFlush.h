#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <set>

#include <QObject>
#include <QUuid>

#include "app/services/publish/OutboundCall.h"
#include "core/connections/LifeOSItem.h"

class Store;

/// Sends the LifeOS outbox: one planner request per day for the queued priorities and intention, then one
/// request per queued task, one at a time; each answer becomes a receipt or an error on its items and a line
/// in the connection log. A flush stops at the first failure, and one runs at a time: the application makes
/// one of these and every caller shares it, so that its busy flag holds for the whole process.
class LifeOSFlush : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool flushing READ flushing NOTIFY flushingChanged)

public:
    /// `link.origin` is the LifeOS service's (`LifeOSTasks::origin`).
    LifeOSFlush(Store& store, OutboundLink link, QObject* parent = nullptr);

    bool flushing() const { return m_flushing; }

    /// Starts a flush of the chosen items (all eligible ones when `selectedIDs` is nothing; an empty set
    /// chooses none) and returns; does nothing while one runs.
    void flush(const std::optional<std::set<QUuid>>& selectedIDs = std::nullopt);

signals:
    void flushingChanged();

private:
    /// How one reply reads: the error text its items get when it is not a 2xx reply, and the log code.
    struct Reading
    {
        bool success = false;
        QByteArray body;
        std::optional<QString> error;
        QString code;
    };

    static Reading read(const HttpReply& reply);
    bool chosen(const LifeOSItem& item) const;
    /// The account this flush was started with is still the one in the settings.
    bool accountUnchanged() const;
    HttpRequest request(const char* path, const QByteArray& body) const;

    void nextDay();
    /// Sends one day's planner request; `done` hears whether the flush may go on.
    void sendPlannerDay(const QString& day, std::function<void(bool)> done);
    void nextTask();
    void finish();
    void setFlushing(bool flushing);

    Store& m_store;
    OutboundLink m_link;
    bool m_flushing = false;
    // The flush in progress.
    QString m_key;
    std::optional<QString> m_destinationID;
    std::optional<std::set<QUuid>> m_selectedIDs;
    std::deque<QString> m_days;
    std::deque<QUuid> m_tasks;
};
