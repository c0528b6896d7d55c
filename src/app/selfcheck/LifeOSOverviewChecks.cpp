/*
 * Reads one day's tasks and planner slots through LifeOSDayReader, with answers scripted by
 * address, and records whether the reader accepts, merges or refuses them. The page helpers build
 * listings with the items, the echoed day filter and the paging, and a scenario spoils one of
 * these at a time or replaces an answer with a refusal. The local read turns the reader's callback
 * into a returned value by waiting for it, so the scenarios run one after the other on the same
 * reader. The scripted answers are removed at the end.
 */
#include <algorithm>
#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "app/selfcheck/CheckGroups.h"
#include "app/selfcheck/CheckRun.h"
#include "app/services/lifeos/LifeOSDayReader.h"
#include "core/connections/LifeOSTasks.h"
#include "core/json/Json.h"
#include "platform/Clock.h"

using namespace Qt::Literals::StringLiterals;

namespace {

using OverviewReply = ReliabilityNetwork::Reply;
using OverviewRead = Result<LifeOSOverview, LifeOSDayReader::Failure>;

const QString overviewTasksPath = u"/api/v1/tasks"_s;
const QString overviewSlotsPath = u"/api/v1/planner_slots"_s;
// The first page is scripted by path alone; the second needs its query to be told apart. Its
// offset is 1 because the first page returns one slot, and its day must stay the one in
// CheckRun::fixtureDay.
const QString overviewSecondSlotsPage = u"/api/v1/planner_slots?jour=2026-10-25&limite=200&depuis=1"_s;

/// One page of a day's listing as the service sends it: the items, the echoed day filter and the paging.
QByteArray overviewPage(const QString& collection,
                        const QJsonArray& items,
                        const QString& filter,
                        int offset,
                        const std::optional<QString>& next = std::nullopt)
{
    // The count is taken from the items, and the last page carries an explicit null as its next
    // address instead of leaving the key out.
    const QJsonObject pagination{
        {u"depuis"_s, offset},
        {u"rendues"_s, items.size()},
        {u"suite"_s, next ? QJsonValue(*next) : QJsonValue(QJsonValue::Null)},
    };
    // The filter's key differs by listing, `echeance` for tasks and `jour` for slots, but its
    // value is the fixture day whatever the items say. A slot of another day can therefore sit
    // under a correct filter.
    const QJsonObject page{
        {collection, items},
        {u"filtre"_s, QJsonObject{{filter, QString::fromLatin1(CheckRun::fixtureDay)}}},
        {u"pagination"_s, pagination},
    };
    return QJsonDocument(page).toJson(QJsonDocument::Compact);
}

// The status is 200 here, so when such a page is refused the cause lies in its content.
OverviewReply overviewPageReply(const QByteArray& page)
{
    return OverviewReply::withStatus(200, page);
}

// A new identifier is made on each call; to repeat a slot, a check has to reuse the same object.
QJsonObject overviewSlot(const QString& day, const QString& content, int index)
{
    return {{u"id"_s, Json::uuidText(QUuid::createUuid())},
            {u"date"_s, day},
            {u"content"_s, content},
            {u"slot_index"_s, index}};
}

}  // namespace

void CheckGroups::lifeOSOverview(CheckRun& run)
{
    ReliabilityNetwork& network = run.network();
    const QString day = QString::fromLatin1(CheckRun::fixtureDay);
    LifeOSDayReader reader(run.lifeOSLink());
    // The read's outcome, kept where a reply later than the wait could still reach it.
    const auto read = [&run, &reader, &day]() -> std::optional<OverviewRead> {
        // Two layers: the optional tells whether the callback has run, the result inside it
        // whether the read succeeded.
        const auto outcome = std::make_shared<std::optional<OverviewRead>>();
        reader.read(day, QString::fromLatin1(CheckRun::fictionalKey), [outcome](OverviewRead result) {
            *outcome = std::move(result);
        });
        // A wait that runs out gives nullopt, which is neither a success nor a refusal.
        if (!run.waitUntil([&outcome] { return outcome->has_value(); })) {
            return std::nullopt;
        }
        return **outcome;
    };
    const auto failed = [](const std::optional<OverviewRead>& outcome) {
        // Requires an answer that is a failure, so a read that never ends does not pass for a
        // refusal.
        return outcome && !outcome->has_value();
    };
    // A complete listing with no items, used where the slots alone should decide the outcome.
    const auto emptyTasks = overviewPageReply(overviewPage(u"taches"_s, {}, u"echeance"_s, 0));

    const QJsonObject task{{u"id"_s, Json::uuidText(QUuid::createUuid())},
                           {u"title"_s, u"Priorité relue"_s},
                           {u"status"_s, u"todo"_s},
                           {u"due_date"_s, day}};
    const QJsonObject firstSlot = overviewSlot(day, u"Créneau relu"_s, 4);
    const QJsonObject secondSlot = overviewSlot(day, u"Deuxième page fictive"_s, 5);

    // A whole day in two reads, both filtered by the day, and nothing written anywhere.
    network.setResponses({
        {overviewTasksPath, overviewPageReply(overviewPage(u"taches"_s, {task}, u"echeance"_s, 0))},
        {overviewSlotsPath, overviewPageReply(overviewPage(u"lignes"_s, {firstSlot}, u"jour"_s, 0))},
    });
    network.clearRecorded();
    const std::optional<OverviewRead> whole = read();
    const auto recorded = network.recorded();
    if (whole && whole->has_value()) {
        const LifeOSOverview& overview = **whole;
        // Neither listing announces a next page, so a whole day takes exactly 2 requests.
        run.set(u"lifeos_overview_reads_real_transport_without_writes"_s,
                overview.complete && overview.tasks.size() == 1 && overview.daySlots.size() == 1
                    && recorded.size() == 2
                    && std::all_of(recorded.begin(), recorded.end(), [](const auto& request) {
                           return request.method == "GET";
                       }));
        run.set(u"lifeos_overview_requires_day_filter_on_both_requests"_s,
                std::all_of(recorded.begin(), recorded.end(), [&day](const auto& request) {
                    // The first page must be asked for with its offset written out, not left to a
                    // default.
                    const QString query = request.url.query();
                    return query.contains(day) && query.contains(u"depuis=0"_s);
                }));
        // Made to look already sent, with a date and a receipt, under a title that neither listing
        // contains.
        LifeOSItem changed;
        changed.title = u"Modifié depuis le reçu"_s;
        changed.day = day;
        changed.kind = u"planning"_s;
        changed.sentAt = run.clock().now();
        changed.receipt = u"already"_s;
        // The count is read again after the comparison: still 2, so comparing made no request.
        run.set(u"lifeos_overview_reports_difference_without_resending"_s,
                overview.differs(changed) && network.recorded().size() == 2);
    } else {
        run.set(u"lifeos_overview_reads_real_transport_without_writes"_s, false);
    }

    // A refused listing fails the whole day: it is never an empty day.
    network.setResponses({
        {overviewTasksPath, OverviewReply::withStatus(403)},
        {overviewSlotsPath, overviewPageReply(overviewPage(u"lignes"_s, {firstSlot}, u"jour"_s, 0))},
    });
    // The slots are valid here, so the 403 on the tasks alone has to fail the read.
    run.set(u"lifeos_overview_refusal_is_not_empty_success"_s, failed(read()));

    // A next page announced at another address is asked of the service itself, and a page that repeats the
    // first one's slot is refused.
    const QString foreignNext = u"https://pages.invalid/next"_s;
    // Kept in a variable because the next scenario replaces just the second page.
    std::map<QString, OverviewReply> pages{
        {overviewTasksPath, emptyTasks},
        {overviewSlotsPath,
         overviewPageReply(overviewPage(u"lignes"_s, {firstSlot}, u"jour"_s, 0, foreignNext))},
        {overviewSecondSlotsPage, overviewPageReply(overviewPage(u"lignes"_s, {firstSlot}, u"jour"_s, 1))},
    };
    network.setResponses(pages);
    network.clearRecorded();
    const std::optional<OverviewRead> repeated = read();
    const auto followed = network.recorded();
    const QString serviceHost = QUrl(QString::fromLatin1(LifeOSTasks::origin)).host();
    // Three requests are the tasks and two pages of slots. The count shows that the second page
    // was fetched, so the refusal comes from the repeated slot and not from the foreign address.
    run.set(u"lifeos_repeated_page_is_refused"_s,
            failed(repeated) && followed.size() == 3
                && std::all_of(followed.begin(), followed.end(), [&serviceHost](const auto& request) {
                       return request.url.host() == serviceHost;
                   }));

    // A second page with a slot of its own is merged.
    pages[overviewSecondSlotsPage] = overviewPageReply(overviewPage(u"lignes"_s, {secondSlot}, u"jour"_s, 1));
    network.setResponses(pages);
    const std::optional<OverviewRead> paged = read();
    // One slot from each page makes 2, and the day is complete once the second page announces no
    // other.
    run.set(u"lifeos_day_pagination_preserves_all_slots"_s,
            paged && paged->has_value() && (*paged)->complete && (*paged)->daySlots.size() == 2);

    // A bare list, without the echoed filter or the paging, is not a complete empty day.
    network.setResponses({{overviewTasksPath, OverviewReply::withStatus(200, R"({"taches":[]})")}});
    run.set(u"lifeos_legacy_unfiltered_server_is_not_complete"_s, failed(read()));

    // A slot dated the day before does not belong to the day asked for.
    QJsonObject dayBefore = firstSlot;
    dayBefore.insert(u"date"_s, u"2026-10-24"_s);
    // The filter still echoes the day asked for, so the reader has to look at the slot's own date
    // to refuse this page.
    network.setResponses({
        {overviewTasksPath, emptyTasks},
        {overviewSlotsPath, overviewPageReply(overviewPage(u"lignes"_s, {dayBefore}, u"jour"_s, 0))},
    });
    run.set(u"lifeos_wrong_day_response_is_refused"_s, failed(read()));

    // Leaves no scripted pages behind for the groups that use this network next.
    network.setResponses({});
}
