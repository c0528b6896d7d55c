/*
 * Plays a LifeOS server on the local test server and checks how a day is read from it: the
 * requests sent, the merged result, and the failure reported when a reply breaks a rule. The free
 * helpers build items and wrap them in pages, a test queues those pages by path, and read() starts
 * the reader and waits for its callback. Replies must be queued before the read starts. Tasks are
 * read to their end before planner slots are asked for, so a failure there leaves the slots path
 * untouched.
 */
#include "app/services/lifeos/LifeOSDayReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include "ServicesFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Default day for items, page echoes and requests alike, so a test makes a mismatch by overriding
// just one of them.
const QString readerDay = u"2026-03-07"_s;
const QByteArray tasksPath = "/api/v1/tasks";
const QByteArray slotsPath = "/api/v1/planner_slots";

// The default id is evaluated anew at each call, so two tasks do not clash; a test passes its own
// id to get a malformed or repeated one.
QJsonObject task(const QString& date = readerDay,
                 const QString& id = QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    return QJsonObject{
        {u"id"_s, id}, {u"title"_s, u"Appeler"_s}, {u"status"_s, u"todo"_s}, {u"due_date"_s, date}};
}

QJsonObject slot(int index, const QString& date = readerDay)
{
    return QJsonObject{{u"id"_s, QUuid::createUuid().toString(QUuid::WithoutBraces)},
                       {u"date"_s, date},
                       {u"content"_s, u"Créneau %1"_s.arg(index)},
                       {u"slot_index"_s, index}};
}

/// One page as LifeOS writes it; `next` null on the last page.
QByteArray page(const char* filterKey,
                const char* listKey,
                const QJsonArray& items,
                int from,
                const QJsonValue& next = QJsonValue::Null,
                const QString& echoed = readerDay)
{
    // "rendues" is counted from the items and cannot disagree with them, while "depuis" is the
    // caller's, so a test can echo a wrong offset.
    QJsonObject pagination{{u"depuis"_s, from}, {u"rendues"_s, items.size()}, {u"suite"_s, next}};
    return QJsonDocument(QJsonObject{{u"filtre"_s, QJsonObject{{QString::fromLatin1(filterKey), echoed}}},
                                     {QString::fromLatin1(listKey), items},
                                     {u"pagination"_s, pagination}})
        .toJson(QJsonDocument::Compact);
}

QByteArray tasksPage(const QJsonArray& items, int from = 0, const QJsonValue& next = QJsonValue::Null)
{
    return page("echeance", "taches", items, from, next);
}

QByteArray slotsPage(const QJsonArray& items, int from = 0, const QJsonValue& next = QJsonValue::Null)
{
    return page("jour", "lignes", items, from, next);
}

// Indexes run on from `first`: slotItems(37, 200) gives 200 to 236, the page that follows 200
// slots.
QJsonArray slotItems(int count, int first = 0)
{
    QJsonArray items;
    for (int i = 0; i < count; ++i) {
        items.append(slot(first + i));
    }
    return items;
}

class LifeOSDayReaderTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        reader = std::make_unique<LifeOSDayReader>(link());
    }

    Result<LifeOSOverview, LifeOSDayReader::Failure> read(const QString& which = readerDay,
                                                          const QString& key = u"lifeos-key"_s)
    {
        std::optional<Result<LifeOSOverview, LifeOSDayReader::Failure>> result;
        reader->read(which, key, [&](auto r) { result = std::move(r); });
        EXPECT_TRUE(waitFor([&] { return result.has_value(); }));
        // EXPECT is used above because ASSERT cannot leave a function that returns a value. If no
        // answer came, the test is already marked failed, and this substitute failure avoids
        // reading an empty optional.
        return result.value_or(make_unexpected(LifeOSDayReader::Failure::network));
    }

    std::unique_ptr<LifeOSDayReader> reader;
};

TEST_F(LifeOSDayReaderTest, AnEmptyDayIsCompleteAndEmpty)
{
    server.answer(tasksPath, Reply{200, {}, tasksPage({})});
    server.answer(slotsPath, Reply{200, {}, slotsPage({})});
    const auto result = read();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->complete);
    EXPECT_TRUE(result->tasks.empty());
    EXPECT_TRUE(result->daySlots.empty());
    ASSERT_EQ(server.received().size(), 2U);
    EXPECT_EQ(server.received()[0].target(), "/api/v1/tasks?echeance=2026-03-07&limite=200&depuis=0");
    EXPECT_EQ(server.received()[1].target(), "/api/v1/planner_slots?jour=2026-03-07&limite=200&depuis=0");
    for (const auto& request : server.received()) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_EQ(request.header("authorization"), QByteArray("Bearer lifeos-key"));
        EXPECT_FALSE(request.header("content-type").has_value());
        // The flush that posts to LifeOS sends this user agent; the day reader must not.
        EXPECT_NE(request.header("user-agent"), QByteArray("Zelmar/1.0"));
    }
}

TEST_F(LifeOSDayReaderTest, PagesFollowTheCountedOffsetNeverTheAnnouncedAddress)
{
    HttpTestServer elsewhere;
    server.answer(tasksPath, Reply{200, {}, tasksPage(QJsonArray{task()})});
    // The full first page announces an address on another server. The reader must take it merely
    // as a sign that there is more, and build the next request from its own count: 0 + 200 items
    // received.
    server.answer(
        slotsPath,
        Reply{200, {}, slotsPage(slotItems(200), 0, QString::fromUtf8(elsewhere.url("/next").toEncoded()))});
    // 37 items with a null "suite" end the list: 200 + 37 = 237 slots.
    server.answer(slotsPath, Reply{200, {}, slotsPage(slotItems(37, 200), 200)});
    const auto result = read();
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->complete);
    EXPECT_EQ(result->tasks.size(), 1U);
    EXPECT_EQ(result->daySlots.size(), 237U);
    ASSERT_EQ(server.received().size(), 3U);
    EXPECT_EQ(server.received()[2].target(), "/api/v1/planner_slots?jour=2026-03-07&limite=200&depuis=200");
    EXPECT_TRUE(elsewhere.received().empty());
}

TEST_F(LifeOSDayReaderTest, AListThatNeverEndsStopsAfterFivePages)
{
    server.answer(tasksPath, Reply{200, {}, tasksPage({})});
    // Six full pages are ready, one more than may be read, so a sixth request would be answered
    // and show up in the count. Reading stops after 5 x 200 = 1000 slots.
    for (int i = 0; i < 6; ++i) {
        server.answer(slotsPath, Reply{200, {}, slotsPage(slotItems(200, i * 200), i * 200, u"more"_s)});
    }
    const auto result = read();
    ASSERT_TRUE(result.has_value());
    // Hitting the page cap is a success marked incomplete, not a failure.
    EXPECT_FALSE(result->complete);
    EXPECT_EQ(server.receivedAt(slotsPath).size(), 5U);
}

TEST_F(LifeOSDayReaderTest, AnyBrokenRuleFailsTheWholeRead)
{
    using F = LifeOSDayReader::Failure;
    const QString repeated = QUuid::createUuid().toString(QUuid::WithoutBraces);

    struct Case
    {
        const char* name;
        std::vector<Reply> tasks;
        F failure;
        std::size_t requests;
    };

    // For the wrong offset, page one holds 1 item, so the next page should echo 1 but echoes 0.
    // For the repeated id, page two correctly echoes 1, which leaves the id as the sole broken
    // rule. The 5,000,000 blanks are expected as `invalid`, not `unparsable`, so size counts
    // before parsing.
    const Case cases[] = {
        {"401", {Reply{401, {}, {}}}, F::invalid, 1},
        {"day not echoed",
         {Reply{200, {}, page("echeance", "taches", {}, 0, QJsonValue::Null, u"2026-03-08"_s)}},
         F::invalid,
         1},
        {"item of another day",
         {Reply{200, {}, tasksPage(QJsonArray{task(u"2026-03-08"_s)})}},
         F::invalid,
         1},
        {"wrong offset echoed",
         {Reply{200, {}, tasksPage(QJsonArray{task()}, 0, u"more"_s)}, Reply{200, {}, tasksPage({}, 0)}},
         F::invalid,
         2},
        {"empty page announcing more", {Reply{200, {}, tasksPage({}, 0, u"more"_s)}}, F::invalid, 1},
        {"empty suite", {Reply{200, {}, tasksPage(QJsonArray{task()}, 0, u""_s)}}, F::invalid, 1},
        {"bad id", {Reply{200, {}, tasksPage(QJsonArray{task(readerDay, u"not-a-uuid"_s)})}}, F::changed, 1},
        {"id repeated across pages",
         {Reply{200, {}, tasksPage(QJsonArray{task(readerDay, repeated)}, 0, u"more"_s)},
          Reply{200, {}, tasksPage(QJsonArray{task(readerDay, repeated)}, 1)}},
         F::changed,
         2},
        {"not json", {Reply{200, {}, "<html>"}}, F::unparsable, 1},
        {"too large", {Reply{200, {}, QByteArray(5'000'000, ' ')}}, F::invalid, 1},
        {"dropped", {HttpTestServer::dropped()}, F::network, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A server per case keeps unused replies and request counts from leaking into the next
        // one.
        HttpTestServer own;
        for (const Reply& reply : c.tasks) {
            own.answer(tasksPath, reply);
        }
        own.answer(slotsPath, Reply{200, {}, slotsPage({})});
        LifeOSDayReader ownReader(OutboundLink{&client, own.origin(), &fakeClock});
        std::optional<Result<LifeOSOverview, LifeOSDayReader::Failure>> result;
        ownReader.read(readerDay, u"lifeos-key"_s, [&](auto r) { result = std::move(r); });
        ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
        ASSERT_FALSE(result->has_value());
        EXPECT_EQ(result->error(), c.failure);
        // The planner slots are never asked once the tasks failed; Qt retries a dropped connection once.
        EXPECT_TRUE(own.receivedAt(slotsPath).empty());
        EXPECT_GE(own.received().size(), c.requests);
    }
}

TEST_F(LifeOSDayReaderTest, BadArgumentsSendNothing)
{
    // A one-digit month, an empty key, and a key whose line break would start a new header line
    // are refused before any request, still through the callback.
    for (const auto& [which, key] : {std::pair{u"2026-3-07"_s, u"key"_s},
                                     std::pair{readerDay, QString()},
                                     std::pair{readerDay, u"key\nX: 1"_s}}) {
        const auto result = read(which, key);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), LifeOSDayReader::Failure::invalid);
    }
    EXPECT_TRUE(server.received().empty());
}

TEST_F(LifeOSDayReaderTest, ASlowServerTimesOut)
{
    server.answer(tasksPath, Reply{200, {}, tasksPage({}), 3000});
    std::optional<Result<LifeOSOverview, LifeOSDayReader::Failure>> result;
    reader->read(readerDay, u"key"_s, [&](auto r) { result = std::move(r); });
    // The clock moves once the request has arrived, so the time-out is already being counted.
    ASSERT_TRUE(server.waitForRequests(1));
    // 19 s must not be enough and 19 + 1 = 20 s must be; the short settle lets an early time-out
    // show itself before the check.
    fakeClock.advance(19s);
    settle(50);
    EXPECT_FALSE(result.has_value());
    fakeClock.advance(1s);
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    EXPECT_EQ(result->error(), LifeOSDayReader::Failure::network);
}

}  // namespace
