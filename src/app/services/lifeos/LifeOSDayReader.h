#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QObject>
#include <QString>

#include "app/services/publish/OutboundCall.h"
#include "core/Result.h"
#include "core/connections/LifeOSOverview.h"

/// Reads one day of the user's LifeOS account, its dated tasks and its planner slots, without changing
/// anything anywhere. The read is strict and bounded: every page must echo the day, count its items and go
/// on exactly where the last stopped; at most five pages per list, bodies under 5,000,000 bytes, 20 s per
/// request. The service's own next-page address is never followed.
class LifeOSDayReader : public QObject
{
    Q_OBJECT

public:
    enum class Failure
    {
        /// No reply: off-line, time-out, refused redirect.
        network,
        /// Bad arguments, a refused or oversized reply, or a page of the wrong shape.
        invalid,
        /// An item id missing, malformed or seen twice.
        changed,
        /// A body that is not JSON.
        unparsable,
        /// The overview could not be made of the pages read.
        undecodable,
    };

    using Done = std::function<void(Result<LifeOSOverview, Failure>)>;

    static constexpr int pageSize = 200;
    static constexpr int maxPages = 5;
    static constexpr qint64 maxBodyBytes = 4'999'999;

    /// `link.origin` is the LifeOS service's.
    explicit LifeOSDayReader(OutboundLink link, QObject* parent = nullptr);

    /// Starts reading `day` ("yyyy-MM-dd") with `key` and returns; `done` runs once, later. Reads may
    /// overlap.
    void read(const QString& day, const QString& key, Done done);

    /// Sends a prepared LifeOS request (the day line); `done` gets the body of a 200 reply and is never
    /// called otherwise.
    void fetch(const HttpRequest& request, std::function<void(const QByteArray&)> done);

private:
    struct Read;
    struct List;

    static std::shared_ptr<List> makeList(const QString& path,
                                          const QString& itemsKey,
                                          const QString& filterKey,
                                          const QString& dateField);
    void readPage(const std::shared_ptr<Read>& read, const std::shared_ptr<List>& list);

    OutboundLink m_link;
};
