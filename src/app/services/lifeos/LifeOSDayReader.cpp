/*
 * Reads two paged lists for one day, the tasks and then the planner slots, and joins them into a
 * single overview. After the argument check, `readPage` sends one request at a time: each accepted
 * reply asks for the next page, moves on from tasks to planner, or builds the result. Progress
 * lives in `Read` and `List` objects shared with the pending reply handler, not in the reader
 * itself, so overlapping reads do not mix. The first page to fail a check ends the whole read, and
 * what was gathered until then is dropped.
 */
#include "app/services/lifeos/LifeOSDayReader.h"

#include <set>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTimer>

namespace {

/// "id" reads as a UUID in its 36-character hyphenated form, either letter case.
bool isUuid(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return form.match(text).hasMatch();
}

// A JSON number counts as an integer only when the round trip through qint64 leaves it unchanged:
// 200.0 gives 200, 12.5 gives nothing. A missing value or the string "200" gives nothing too.
std::optional<qint64> integer(const QJsonValue& value)
{
    if (!value.isDouble()) {
        return std::nullopt;
    }
    const double number = value.toDouble();
    if (number != static_cast<double>(static_cast<qint64>(number))) {
        return std::nullopt;
    }
    return static_cast<qint64>(number);
}

}  // namespace

/// One list being read: where it is, and what its pages gave so far.
struct LifeOSDayReader::List
{
    QString path;
    QString itemsKey;
    QString filterKey;
    QString dateField;
    QJsonArray items;
    // Upper-cased ids of the pages accepted so far, so that one UUID written in two letter cases
    // is still found twice.
    std::set<QString> seen;
    // Accepted bodies as received, in page order; the planner's are handed to the overview in this
    // form.
    std::vector<QByteArray> pages;
    // Counted from 0, so the last page allowed is `maxPages - 1`.
    int page = 0;
    // Items accepted so far, which is also the position the next page must start at.
    qint64 offset = 0;
    // Stays false when the page limit stops the list while the service still announces more.
    bool complete = false;
};

/// One read: its arguments, its two lists and its caller.
struct LifeOSDayReader::Read
{
    QString day;
    QByteArray key;
    std::shared_ptr<List> tasks;
    std::shared_ptr<List> planner;
    Done done;
};

std::shared_ptr<LifeOSDayReader::List> LifeOSDayReader::makeList(const QString& path,
                                                                 const QString& itemsKey,
                                                                 const QString& filterKey,
                                                                 const QString& dateField)
{
    auto list = std::make_shared<List>();
    list->path = path;
    list->itemsKey = itemsKey;
    list->filterKey = filterKey;
    list->dateField = dateField;
    return list;
}

LifeOSDayReader::LifeOSDayReader(OutboundLink link, QObject* parent)
    : QObject(parent)
    , m_link(std::move(link))
{}

void LifeOSDayReader::read(const QString& day, const QString& key, Done done)
{
    static const QRegularExpression dayForm(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const std::optional<QString> sendable = OutboundCall::sendableKey(key);
    if (!dayForm.match(day).hasMatch() || !sendable) {
        // Even a refusal is delivered from the event loop, so `done` does not run inside the
        // caller's own call. With `this` as context, it is dropped if the reader is destroyed
        // first.
        QTimer::singleShot(0, this, [done = std::move(done)] { done(make_unexpected(Failure::invalid)); });
        return;
    }
    auto read = std::make_shared<Read>();
    read->day = day;
    // The value `sendableKey` gave back is what goes in the header, not the caller's text.
    read->key = sendable->toUtf8();
    read->tasks = makeList(QStringLiteral("/api/v1/tasks"),
                           QStringLiteral("taches"),
                           QStringLiteral("echeance"),
                           QStringLiteral("due_date"));
    read->planner = makeList(QStringLiteral("/api/v1/planner_slots"),
                             QStringLiteral("lignes"),
                             QStringLiteral("jour"),
                             QStringLiteral("date"));
    read->done = std::move(done);
    readPage(read, read->tasks);
}

// Asks for the page at `list->offset` and handles its reply. The handler holds both shared
// pointers, which keeps the read alive between requests. Checks come before any change to `list`,
// except the one on the next-page field.
void LifeOSDayReader::readPage(const std::shared_ptr<Read>& read, const std::shared_ptr<List>& list)
{
    HttpRequest request;
    request.path = list->path;
    request.query = {{list->filterKey, read->day},
                     {QStringLiteral("limite"), QString::number(pageSize)},
                     {QStringLiteral("depuis"), QString::number(list->offset)}};
    request.headers = {{"Authorization", "Bearer " + read->key}};
    request.timeoutSeconds = 20;
    request.maxReplyBytes = maxBodyBytes;
    OutboundCall::send(m_link, m_link.origin, request, this, [this, read, list](HttpReply reply) {
        // Each use must be followed by a return, or `done` would run a second time. Capturing by
        // reference is fine because it is called only while the handler runs.
        const auto fail = [&](Failure failure) {
            read->done(make_unexpected(failure));
        };
        if (!reply) {
            // An oversized reply did arrive, so it is told apart from the network failures.
            fail(reply.error() == HttpError::tooLarge ? Failure::invalid : Failure::network);
            return;
        }
        if (!OutboundCall::isSuccess(reply) || reply->body.size() > maxBodyBytes) {
            fail(Failure::invalid);
            return;
        }
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(reply->body, &error);
        if (error.error != QJsonParseError::NoError) {
            fail(Failure::unparsable);
            return;
        }
        if (!document.isObject()) {
            fail(Failure::invalid);
            return;
        }
        const QJsonObject page = document.object();
        const QJsonValue filter = page.value(QStringLiteral("filtre"));
        if (!filter.isObject()) {
            fail(Failure::invalid);
            return;
        }
        const QJsonObject filterObject = filter.toObject();
        for (auto it = filterObject.begin(); it != filterObject.end(); ++it) {
            if (!it.value().isString()) {
                fail(Failure::invalid);
                return;
            }
        }
        // The service must say it filtered on this day. A missing key reads as an empty string,
        // which cannot equal a day that passed the form check.
        if (filterObject.value(list->filterKey).toString() != read->day) {
            fail(Failure::invalid);
            return;
        }
        const QJsonValue itemsValue = page.value(list->itemsKey);
        const QJsonValue pagination = page.value(QStringLiteral("pagination"));
        if (!itemsValue.isArray() || !pagination.isObject()) {
            fail(Failure::invalid);
            return;
        }
        const QJsonArray items = itemsValue.toArray();
        const QJsonObject paging = pagination.toObject();
        const std::optional<qint64> returned = integer(paging.value(QStringLiteral("rendues")));
        const std::optional<qint64> from = integer(paging.value(QStringLiteral("depuis")));
        // The page's own count must match its array, and its start must match ours. After a full
        // first page of 200 the offset is 200, so a second page announcing 0 or 199 is refused
        // rather than merged with a repeat or a gap.
        if (!returned || *returned != items.size() || *returned > pageSize || !from
            || *from != list->offset) {
            fail(Failure::invalid);
            return;
        }
        for (const QJsonValue& item : items) {
            const QJsonObject object = item.toObject();
            if (!item.isObject() || object.isEmpty() || !object.value(list->dateField).isString()
                || object.value(list->dateField).toString() != read->day) {
                fail(Failure::invalid);
                return;
            }
        }
        // Ids are gathered aside and join `seen` once the whole page has passed. The two tests
        // catch different repeats: `seen` those of earlier pages, the failed insert those within
        // this page. A list that shifts between two requests can show up this way.
        std::set<QString> ids;
        for (const QJsonValue& item : items) {
            const QJsonValue id = item.toObject().value(QStringLiteral("id"));
            const QString text = id.toString();
            if (!id.isString() || !isUuid(text) || list->seen.contains(text.toUpper())
                || !ids.insert(text.toUpper()).second) {
                fail(Failure::changed);
                return;
            }
        }
        list->seen.insert(ids.begin(), ids.end());
        for (const QJsonValue& item : items) {
            list->items.append(item);
        }
        list->pages.push_back(reply->body);
        list->offset += *returned;

        const QJsonValue next = paging.value(QStringLiteral("suite"));
        bool more = false;
        // The end must be an explicit null: an absent field is undefined, not null, and fails the
        // string test. A page that announces more but holds no items is refused, since the offset
        // would not move and the same request would be sent again.
        if (!next.isNull()) {
            if (!next.isString() || next.toString().isEmpty() || items.isEmpty()) {
                fail(Failure::invalid);
                return;
            }
            // The announced address is only a sign that more follows: the next page is asked of this
            // service, at the offset counted here.
            more = true;
        }
        // Pages 0 to 4 may be read, so at most 1000 items per list. If page 4 still announces
        // more, the read goes on with what it has and `complete` stays false, which the overview
        // is told.
        list->complete = !more;
        if (more && list->page < maxPages - 1) {
            ++list->page;
            readPage(read, list);
            return;
        }
        // Both lists pass through this handler; pointer identity tells which one just ended.
        if (list == read->tasks) {
            readPage(read, read->planner);
            return;
        }
        // The task pages are merged into one document here, while the planner pages go on
        // separately as received.
        const QByteArray tasks = QJsonDocument(QJsonObject{{QStringLiteral("taches"), read->tasks->items}})
                                     .toJson(QJsonDocument::Compact);
        const Result<LifeOSOverview, LifeOSOverview::Failure> overview = LifeOSOverview::make(
            read->day, tasks, read->planner->pages, read->tasks->complete && read->planner->complete);
        if (!overview) {
            fail(Failure::undecodable);
            return;
        }
        read->done(*overview);
    });
}

void LifeOSDayReader::fetch(const HttpRequest& request, std::function<void(const QByteArray&)> done)
{
    // Exactly 200 counts: another success status such as 204 is ignored. The reply is tested first
    // because a failed one has no status to read.
    OutboundCall::send(m_link, m_link.origin, request, this, [done = std::move(done)](HttpReply reply) {
        if (reply && reply->status == 200) {
            done(reply->body);
        }
    });
}
