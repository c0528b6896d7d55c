/*
 * Covers the reading side of LifeOS: replies about one day are parsed into an overview, which then
 * tells whether a sent item is missing or changed over there. It also checks the request and the
 * reply for the one-line day summary, and the bookkeeping of key checks, where a fingerprint is
 * stored in AppState in place of the key. Most reply bodies are built by the slot and page
 * helpers, so a test can damage one detail at a time.
 */
#include "core/connections/LifeOSOverview.h"

#include <gtest/gtest.h>

#include "core/connections/LifeOSConnection.h"
#include "core/connections/LifeOSDayLine.h"

using namespace Qt::StringLiterals;

namespace {

// Upper case here but lower case in the tasks reply, so a match between the two must ignore the
// case of the id.
const QString kTaskID = u"3F2504E0-4F89-41D3-9A0C-0305E82C3301"_s;

// The content argument is a raw piece of JSON with its own trailing comma, not a plain value. That
// lets a caller pass a null content, or leave the field out with an empty string.
QByteArray slot(const char* id, const char* date, const char* content, int index)
{
    return QByteArray(R"({"id":")") + id + R"(","date":")" + date + "\"," + content + R"("slot_index":)"
           + QByteArray::number(index) + "}";
}

// Wraps the slots as one page of a reply. An empty list still gives a valid page with an empty
// "lignes" array.
QByteArray page(const std::vector<QByteArray>& slotPage)
{
    QByteArray out = R"({"suivante":null,"lignes":[)";
    for (size_t i = 0; i < slotPage.size(); ++i) {
        // The comma goes before each slot but the first, since JSON allows none after the last.
        out += (i ? "," : "") + slotPage[i];
    }
    return out + "]}";
}

const char* const kA = "00000000-0000-0000-0000-00000000000a";
const char* const kB = "00000000-0000-0000-0000-00000000000b";
const char* const kC = "00000000-0000-0000-0000-00000000000c";
const char* const kD = "00000000-0000-0000-0000-00000000000d";

// One task falls on the tested day, one on the next and one has no date, so a single task should
// remain in the overview.
const QByteArray kTasks = R"({"taches":[
    {"id":"3f2504e0-4f89-41d3-9a0c-0305e82c3301","title":"Appeler","status":"todo","due_date":"2026-03-29"},
    {"id":"00000000-0000-0000-0000-000000000001","title":"Plus tard","status":"todo","due_date":"2026-03-30"},
    {"id":"00000000-0000-0000-0000-000000000002","title":"Sans date","status":"todo","due_date":null}]})";

TEST(LifeOSOverview, KeepsTheDaysTasksAndDistinctNonEmptySlotsByIndex)
{
    // The first slot read under an id wins, even when a later one has a lower index or comes from
    // another page: kA keeps "Trois" at 3 and kB keeps "Un" at 1. The slot of the 28th is dropped,
    // as are those whose content is blank, null or absent; these do not make the page unreadable.
    // Sorting by index leaves "Un", "Un bis" and "Trois", the two at index 1 in the order they
    // were read.
    const std::vector<QByteArray> pages = {
        page({slot(kA, "2026-03-29", R"("content":"Trois",)", 3),
              slot(kB, "2026-03-29", R"("content":"Un",)", 1),
              slot(kA, "2026-03-29", R"("content":"Doublon",)", 0),
              slot(kD, "2026-03-28", R"("content":"Hier",)", 0),
              slot(kD, "2026-03-29", R"("content":"  ",)", 0)}),
        page({slot(kC, "2026-03-29", R"("content":"Un bis",)", 1),
              slot(kB, "2026-03-29", R"("content":"Doublon",)", 0),
              slot("00000000-0000-0000-0000-00000000000e", "2026-03-29", R"("content":null,)", 0),
              slot("00000000-0000-0000-0000-00000000000f", "2026-03-29", "", 0)}),
    };
    const Result<LifeOSOverview, LifeOSOverview::Failure> overview =
        LifeOSOverview::make(u"2026-03-29"_s, kTasks, pages, false);
    // Must stop the test on failure, because the lines below read through the result.
    ASSERT_TRUE(overview);
    ASSERT_EQ(overview->tasks.size(), 1u);
    EXPECT_EQ(overview->tasks[0].title, u"Appeler"_s);
    QStringList contents;
    for (const LifeOSOverview::Slot& s : overview->daySlots) {
        contents.append(s.content);
    }
    EXPECT_EQ(contents, (QStringList{u"Un"_s, u"Un bis"_s, u"Trois"_s}));
    // Mirrors the last argument given to make: an incomplete reading still yields an overview,
    // marked as such.
    EXPECT_FALSE(overview->complete);
}

TEST(LifeOSOverview, RefusesABadDayOrAnUnreadableReply)
{
    // Without a content field the page is still readable, so a failure in a row comes from the
    // part that row damages.
    const QByteArray goodPage = page({slot(kA, "2026-03-29", "", 1)});

    struct Case
    {
        const char* name;
        QString day;
        QByteArray tasks;
        QByteArray slotPage;
        LifeOSOverview::Failure failure;
    };

    // The day needs its leading zero in the month. A task without a status, a slot index of 1.5,
    // an id that is not a UUID and a page without "lignes" are refused outright and not skipped.
    const Case cases[] = {
        {"day", u"2026-3-29"_s, kTasks, goodPage, LifeOSOverview::Failure::invalidDay},
        {"tasks not an object", u"2026-03-29"_s, "[]", goodPage, LifeOSOverview::Failure::unreadableTasks},
        {"task without status",
         u"2026-03-29"_s,
         R"({"taches":[{"id":"00000000-0000-0000-0000-000000000001",
            "title":"A"}]})",
         goodPage,
         LifeOSOverview::Failure::unreadableTasks},
        {"slot index not whole",
         u"2026-03-29"_s,
         kTasks,
         page({slot(kA, "2026-03-29", "", 0).replace("\"slot_index\":0", "\"slot_index\":1.5")}),
         LifeOSOverview::Failure::unreadableSlots},
        {"slot id not a UUID",
         u"2026-03-29"_s,
         kTasks,
         page({slot("x", "2026-03-29", "", 0)}),
         LifeOSOverview::Failure::unreadableSlots},
        {"page without lines", u"2026-03-29"_s, kTasks, "{}", LifeOSOverview::Failure::unreadableSlots},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The readable page comes first, so the slot rows show that one bad page is enough to fail
        // the whole overview.
        EXPECT_EQ(LifeOSOverview::make(c.day, c.tasks, {goodPage, c.slotPage}, true),
                  make_unexpected(c.failure));
    }
}

TEST(LifeOSOverview, DiffersWhenASentItemIsNotShown)
{
    const Result<LifeOSOverview, LifeOSOverview::Failure> overview = LifeOSOverview::make(
        u"2026-03-29"_s, kTasks, {page({slot(kA, "2026-03-29", R"("content":"Courir",)", 1)})}, true);
    ASSERT_TRUE(overview);
    // The day is fixed to that of the overview; the rows vary the kind, the title and the receipt.
    const auto item = [](const QString& kind, const QString& title, std::optional<QString> receipt) {
        LifeOSItem made;
        made.kind = kind;
        made.title = title;
        made.day = u"2026-03-29"_s;
        made.receipt = std::move(receipt);
        return made;
    };

    struct Case
    {
        LifeOSItem item;
        bool differs;
    };

    // A task is looked up by the id in its receipt, with either prefix, in either case and with or
    // without a trailing colon, and its title must match as well. The id ending in 1 belongs to
    // the task due on the 30th, which the overview left out, so it differs. Without an id in the
    // receipt there is nothing to compare, and the answer is false. A planning item is sought by
    // its text among the slots, ignoring case. An intention is not reported.
    const Case cases[] = {
        {item(u"tache"_s, u"Appeler"_s, u"task:"_s + kTaskID), false},
        {item(u"tache"_s, u"Appeler"_s, u"task-replayed:"_s + kTaskID.toLower() + u":"_s), false},
        {item(u"tache"_s, u"Appeler Léa"_s, u"task:"_s + kTaskID), true},
        {item(u"tache"_s, u"Appeler"_s, u"task:00000000-0000-0000-0000-000000000001"_s), true},
        {item(u"tache"_s, u"Autre"_s, u"already"_s), false},
        {item(u"tache"_s, u"Autre"_s, std::nullopt), false},
        {item(u"planning"_s, u"COURIR"_s, std::nullopt), false},
        {item(u"planning"_s, u"Nager"_s, std::nullopt), true},
        {item(u"intention"_s, u"Nager"_s, std::nullopt), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.item.kind + u" "_s + c.item.title).toStdString());
        EXPECT_EQ(overview->differs(c.item), c.differs);
    }
    // No pages at all is valid input and gives a day without slots, so a planning item then counts
    // as not shown.
    const Result<LifeOSOverview, LifeOSOverview::Failure> empty =
        LifeOSOverview::make(u"2026-03-29"_s, kTasks, {}, true);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->differs(item(u"planning"_s, u"Courir"_s, std::nullopt)));
}

TEST(LifeOSDayLine, RequestLineAndStep)
{
    // An empty key or one holding a line break yields no request; a line break would end the
    // header line early.
    EXPECT_EQ(LifeOSDayLine::request(u"2026-03-29"_s, QString()), std::nullopt);
    EXPECT_EQ(LifeOSDayLine::request(u"2026-03-29"_s, u"key\n"_s), std::nullopt);
    const std::optional<HttpRequest> request = LifeOSDayLine::request(u"2026-03-29"_s, u"  "_s);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, HttpRequest::Method::get);
    EXPECT_EQ(request->path, u"/api/v1/activity/journee"_s);
    EXPECT_EQ(request->query, (std::vector<std::pair<QString, QString>>{{u"jour"_s, u"2026-03-29"_s}}));
    // The key goes into the header as given, so the two spaces follow the one after "Bearer".
    EXPECT_EQ(request->header("authorization"), "Bearer   ");
    EXPECT_EQ(request->timeoutSeconds, 8);

    // Each é takes two bytes in UTF-8, so this reply shows that the limit of 300 counts characters
    // and not bytes.
    const QString longLine(400, u'é');
    // The line is trimmed, and nothing comes back for a blank line, a value that is not a string,
    // or a reply that is not an object.
    const std::pair<QByteArray, std::optional<QString>> lines[] = {
        {R"({"ligne":"  3 h de code \n","autre":1})", u"3 h de code"_s},
        {R"({"ligne":3})", std::nullopt},
        {R"({"ligne":" \n "})", std::nullopt},
        {"[]", std::nullopt},
        {"{\"ligne\":\"" + longLine.toUtf8() + "\"}", longLine.left(300)},
    };
    for (const auto& [reply, expected] : lines) {
        EXPECT_EQ(LifeOSDayLine::line(reply), expected);
    }
    // The title only has to contain "bilan" or "review", in any case, but the step must also be of
    // the write kind.
    EXPECT_TRUE(LifeOSDayLine::concerns(u"Mon Bilan du soir"_s, StepKind::write));
    EXPECT_TRUE(LifeOSDayLine::concerns(u"Weekly REVIEW"_s, StepKind::write));
    EXPECT_FALSE(LifeOSDayLine::concerns(u"Mon Bilan du soir"_s, StepKind::bullets));
    EXPECT_FALSE(LifeOSDayLine::concerns(u"Intention"_s, StepKind::write));
}

TEST(LifeOSConnection, RecordsChecksByFingerprint)
{
    // A blank key has an empty fingerprint, not the hash of an empty text. Otherwise the key is
    // trimmed before hashing, so stray spaces or a line break from pasting do not change the
    // result.
    EXPECT_EQ(LifeOSConnection::fingerprint(u" \n"_s), QString());
    EXPECT_EQ(LifeOSConnection::fingerprint(u" abc\n"_s),
              u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"_s);
    // Two blanks would compare equal, so an empty fingerprint is ruled out explicitly: no key is
    // not a checked key. Letter case, unlike outer spaces, makes a different key.
    EXPECT_FALSE(LifeOSConnection::isCurrent(QString(), QString()));
    EXPECT_TRUE(LifeOSConnection::isCurrent(LifeOSConnection::fingerprint(u"k"_s), u" k "_s));
    EXPECT_FALSE(LifeOSConnection::isCurrent(LifeOSConnection::fingerprint(u"k"_s), u"K"_s));

    const QDateTime first = QDateTime::fromSecsSinceEpoch(1000, QTimeZone::utc());
    const QDateTime second = QDateTime::fromSecsSinceEpoch(2000, QTimeZone::utc());
    // Status 200 marks the key as verified and stores the time and the fingerprint of the key
    // used.
    AppState state = LifeOSConnection::record(u"ok"_s, 200, first, u"k"_s, AppState());
    EXPECT_EQ(state.lifeOSVerifiedAt, first);
    EXPECT_EQ(state.lifeOSVerifiedKey, LifeOSConnection::fingerprint(u"k"_s));

    // A refusal replaces the details of the last check, but the verified pair still describes the
    // earlier success with "k".
    state = LifeOSConnection::record(u"clé refusée"_s, 401, second, u"k2"_s, state);
    EXPECT_EQ(state.lifeOSCheckedAt, second);
    EXPECT_EQ(state.lifeOSCheck, u"clé refusée"_s);
    EXPECT_EQ(state.lifeOSCheckCode, 401);
    EXPECT_EQ(state.lifeOSCheckedKey, LifeOSConnection::fingerprint(u"k2"_s));
    EXPECT_EQ(state.lifeOSVerifiedAt, first);

    // The text "ok" does not verify anything without a 200. The missing status clears the stored
    // code, the blank key leaves an empty fingerprint, and the verified pair stays as it was.
    state = LifeOSConnection::record(u"ok"_s, std::nullopt, second, u"  "_s, state);
    EXPECT_EQ(state.lifeOSCheckedKey, QString());
    EXPECT_EQ(state.lifeOSCheckCode, std::nullopt);
    EXPECT_EQ(state.lifeOSVerifiedAt, first);
    EXPECT_EQ(state.lifeOSVerifiedKey, LifeOSConnection::fingerprint(u"k"_s));
}

}  // namespace
