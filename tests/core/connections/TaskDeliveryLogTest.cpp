#include "core/connections/TaskDeliveryLog.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "core/connections/TaskExportScope.h"
#include "core/model/Config.h"
#include "support/JsonMutations.h"

using namespace Qt::StringLiterals;

namespace {

const QUuid kTaskId = QUuid::fromString(u"3f2504e0-4f89-41d3-9a0c-0305e82c3301"_s);
// Mixes characters that JSON escapes (quotes), characters that split a query or form body (&, =,
// #, +) and multi-byte UTF-8, so a missed encoding step changes the expected bytes.
const QString kDeliveredTitle = u"Lire \"Dune/2\" é 🚀 & a=b #1 +x"_s;

Config allConnectors()
{
    Config config;
    config.todoistEnabled = true;
    config.todoistKey = u"tok"_s;
    config.thingsEnabled = true;
    config.remindersEnabled = true;
    config.remindersCalendarID = u"cal"_s;
    return config;
}

// The list is the second entry, at index 1, behind a written one. That index is part of the source
// text checked below.
RitualResult result(QStringList lines)
{
    RitualResult result;
    result.day = u"2026-03-29"_s;
    result.entries = {{u"Intention"_s, StepKind::write, u"Respirer"_s, std::nullopt},
                      {u"Priorités"_s, StepKind::bullets, std::nullopt, std::move(lines)}};
    return result;
}

// The target has three forms that matter to the builders: absent, present but empty, and a real
// id.
TaskDelivery delivery(std::optional<QString> targetID)
{
    TaskDelivery delivery;
    delivery.id = kTaskId;
    delivery.title = kDeliveredTitle;
    delivery.day = u"2026-03-29"_s;
    delivery.targetID = std::move(targetID);
    return delivery;
}

TEST(TaskDeliveryLog, QueuesEachNonBlankLineForEveryUsableConnector)
{
    TaskDeliveryLog log;
    // Two of the three lines are non-blank and three connectors are usable, hence six items. They
    // are grouped by line: items 0 to 2 come from the first line, 3 to 5 from the third.
    log.enqueue(result({u" Appeler "_s, u"  "_s, u"Appeler"_s}), allConnectors(), u"matin"_s, std::nullopt);
    ASSERT_EQ(log.items.size(), 6u);
    const TaskDelivery& first = log.items[0];
    EXPECT_EQ(first.connector, TaskConnector::todoist);
    EXPECT_EQ(first.title, u"Appeler"_s);
    EXPECT_EQ(first.day, u"2026-03-29"_s);
    EXPECT_EQ(first.status, u"queued"_s);
    EXPECT_EQ(first.destination, TaskConnectors::fingerprint(u"tok"_s));
    // The source is the fingerprint of folder, occurrence, entry index, line index and trimmed
    // text, joined by bars. No occurrence was passed, so it is built from the folder and the day.
    EXPECT_EQ(first.source, TaskConnectors::fingerprint(u"matin|matin:2026-03-29|1|0|Appeler"_s));
    EXPECT_EQ(first.folderID, u"matin"_s);
    EXPECT_EQ(first.occurrenceID, u"matin:2026-03-29"_s);
    // No project is configured, yet the target is present and empty rather than absent.
    EXPECT_EQ(first.targetID, QString());
    EXPECT_EQ(log.items[1].connector, TaskConnector::things);
    EXPECT_EQ(log.items[2].connector, TaskConnector::reminders);
    EXPECT_EQ(log.items[2].targetID, u"cal"_s);
    // The blank line still counts, so the two equal texts are two lines.
    EXPECT_EQ(log.items[3].source, TaskConnectors::fingerprint(u"matin|matin:2026-03-29|1|2|Appeler"_s));

    // Queueing the same result again must add nothing, so a repeated call cannot create a task
    // twice.
    const TaskDeliveryLog once = log;
    log.enqueue(result({u" Appeler "_s, u"  "_s, u"Appeler"_s}), allConnectors(), u"matin"_s, std::nullopt);
    EXPECT_EQ(log, once);
}

TEST(TaskDeliveryLog, QueuesNothingForPassesFoldersWithoutRouteOrResultsWithoutLists)
{
    Config config = allConnectors();
    Program block = Program::make(u"Nuit"_s, 23, 0, 6, 0, {}, u"moon"_s, u"indigo"_s);
    // A block is not a ritual, so its id gives no export configuration even though the global
    // switches are on.
    block.kind = QLatin1String(Program::kindBlock);
    config.programs = {block};
    RitualResult pass = result({u"Appeler"_s});
    pass.emergency = true;
    RitualResult noList = result({});
    // Drops the bullet list and leaves only the written entry, which yields no tasks.
    noList.entries.pop_back();

    TaskDeliveryLog log;
    log.enqueue(pass, config, u"matin"_s, std::nullopt);
    log.enqueue(result({u"Appeler"_s}), config, Json::uuidText(block.id), std::nullopt);
    log.enqueue(result({u"Appeler"_s}), config, u"inconnu"_s, std::nullopt);
    log.enqueue(noList, config, u"matin"_s, std::nullopt);
    EXPECT_TRUE(log.items.empty());
}

TEST(TaskDeliveryLog, ANewDestinationQueuesAgainForThatConnectorOnly)
{
    Config config = allConnectors();
    TaskDeliveryLog log;
    log.enqueue(result({u"Appeler"_s}), config, u"matin"_s, u"occ"_s);
    config.todoistProjectID = u"220"_s;
    log.enqueue(result({u"Appeler"_s}), config, u"matin"_s, u"occ"_s);
    ASSERT_EQ(log.items.size(), 4u);
    EXPECT_EQ(log.items[3].connector, TaskConnector::todoist);
    EXPECT_EQ(log.items[3].targetID, u"220"_s);
    // An occurrence given by the caller is kept as it is, instead of one built from folder and
    // day.
    EXPECT_EQ(log.items[3].occurrenceID, u"occ"_s);
}

TEST(TaskDeliveryLog, OnlyTheMorningRitualRecognisesDeliveriesOlderThanFolders)
{
    Config config = allConnectors();
    // One connector is left, so the counts below go up by one per line queued.
    config.thingsEnabled = false;
    config.remindersEnabled = false;
    Program evening = Program::make(u"Soir"_s, 18, 0, 19, 0, {}, u"moon"_s, u"indigo"_s);
    const QString eveningID = Json::uuidText(evening.id);
    config.programs = {evening};
    config.taskExportRoutes[eveningID] = TaskExportRoute{true, false, false, {}, {}, {}};

    TaskDelivery old;
    // This text is not a fingerprint that enqueue could compute, so the match has to come from the
    // other fields, such as destination, title and day.
    old.source = u"older form"_s;
    old.destination = TaskConnectors::destination(TaskConnector::todoist, config);
    old.title = u"Appeler"_s;
    old.day = u"2026-03-29"_s;
    TaskDeliveryLog log{{old}};
    log.enqueue(result({u"Appeler"_s}), config, u"matin"_s, std::nullopt);
    EXPECT_EQ(log.items.size(), 1u);
    // Same title, day and destination as the old item, but a folder other than the morning one
    // must not claim it, so the line is queued.
    log.enqueue(result({u"Appeler"_s}), config, eveningID, std::nullopt);
    EXPECT_EQ(log.items.size(), 2u);
}

TEST(TaskDeliveryLog, ThingsAddressIsExact)
{
    Result<QUrl, TaskDeliveryLog::Failure> url = TaskDeliveryLog::thingsURL(delivery(u"L-1"_s));
    ASSERT_TRUE(url);
    // The JSON is compact with its keys in alphabetical order, and the slash in the title is
    // escaped as a backslash and slash. Inside the data value &, =, # and + must be
    // percent-encoded, or they would end or alter the parameter.
    EXPECT_EQ(
        url->toEncoded(),
        "things:///json?data=%5B%7B%22attributes%22:%7B%22list-id%22:%22L-1%22,%22notes%22:%22Zelmar%20%C2%"
        "B7%202026-03-29%22,%22title%22:%22Lire%20%5C%22Dune%5C/2%5C%22%20%C3%A9%20%F0%9F%9A%80%20%26%20a%"
        "3Db%20%231%20%2Bx%22,%22when%22:%222026-03-29%22%7D,%22type%22:%22to-do%22%7D%5D&reveal=false");
    // An absent target and an empty one must both leave the list out, rather than send an empty
    // id.
    for (const std::optional<QString>& none : {std::optional<QString>(), std::optional<QString>(QString())}) {
        url = TaskDeliveryLog::thingsURL(delivery(none));
        ASSERT_TRUE(url);
        EXPECT_FALSE(url->toEncoded().contains("list-id"));
    }
}

TEST(TaskDeliveryLog, TodoistRequestIsExactAndRefusesALineBreakInTheKey)
{
    const Result<HttpRequest, TaskDeliveryLog::Failure> request =
        TaskDeliveryLog::todoistRequest(delivery(u"220"_s), u"  tok\n"_s);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, HttpRequest::Method::post);
    EXPECT_EQ(request->path, u"/api/v1/sync"_s);
    EXPECT_EQ(request->timeoutSeconds, 15);
    EXPECT_EQ(request->headers,
              (std::vector<std::pair<QByteArray, QByteArray>>{
                  {"Authorization", "Bearer tok"}, {"Content-Type", "application/x-www-form-urlencoded"}}));
    EXPECT_EQ(
        request->body,
        "commands=%5B%7B%22args%22:%7B%22content%22:%22Lire%20%5C%22Dune%5C/2%5C%22%20%C3%A9%20%F0%9F%9A%80%"
        "20%26%20a%3Db%20%231%20%2Bx%22,%22description%22:%22Zelmar%20%C2%B7%202026-03-29%22,%22due%22:%7B%"
        "22date%22:%222026-03-29%22%7D,%22project_id%22:%22220%22%7D,%22temp_id%22:%223F2504E0-4F89-41D3-"
        "9A0C-0305E82C3301%22,%22type%22:%22item_add%22,%22uuid%22:%223F2504E0-4F89-41D3-9A0C-0305E82C3301%"
        "22%7D%5D");
    const Result<HttpRequest, TaskDeliveryLog::Failure> noProject =
        TaskDeliveryLog::todoistRequest(delivery(QString()), u"tok"_s);
    ASSERT_TRUE(noProject);
    EXPECT_FALSE(noProject->body.contains("project_id"));

    // Trimming cannot remove a line break in the middle of the key. It would start a second
    // header, so the request is refused and never built.
    EXPECT_EQ(TaskDeliveryLog::todoistRequest(delivery(std::nullopt), u"tok\r\nX-Other: 1"_s),
              make_unexpected(TaskDeliveryLog::Failure::unsafeHeader));
}

TEST(TaskDeliveryLog, TodoistReceiptOnlyWhenTheReplyProvesTheTask)
{
    const char* id = "3F2504E0-4F89-41D3-9A0C-0305E82C3301";

    struct Case
    {
        QByteArray reply;
        std::optional<QString> expected;
    };

    // Builds a reply whose status is filed under the delivery id, leaving the status value and the
    // whole mapping to each case.
    const auto reply = [&](const char* status, const char* mapping) -> QByteArray {
        return QByteArray(R"({"sync_status":{")") + id + "\":" + status + R"(},"temp_id_mapping":)" + mapping
               + "}";
    };
    // A receipt needs an "ok" status and a non-empty task id under the exact upper-case delivery
    // id. One value of the wrong type elsewhere in the mapping, such as "other":1, is enough to
    // discard it.
    const Case cases[] = {
        {reply(R"("ok")", R"({"3F2504E0-4F89-41D3-9A0C-0305E82C3301":"6X7"})"), u"6X7"_s},
        {reply(R"({"error":"bad"})", R"({"3F2504E0-4F89-41D3-9A0C-0305E82C3301":"6X7"})"), std::nullopt},
        {reply(R"("ok")", R"({})"), std::nullopt},
        {reply(R"("ok")", R"({"3F2504E0-4F89-41D3-9A0C-0305E82C3301":""})"), std::nullopt},
        {reply(R"("ok")", R"({"3F2504E0-4F89-41D3-9A0C-0305E82C3301":"6X7","other":1})"), std::nullopt},
        {reply(R"("ok")", R"({"3f2504e0-4f89-41d3-9a0c-0305e82c3301":"6X7"})"), std::nullopt},
        {"[]", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        const Result<std::optional<QString>, TaskDeliveryLog::Failure> receipt =
            TaskDeliveryLog::todoistReceipt(c.reply, delivery(std::nullopt));
        // A reply that parses but proves nothing is a success holding no receipt. Only a reply
        // that is not JSON is a failure.
        ASSERT_TRUE(receipt);
        EXPECT_EQ(*receipt, c.expected);
    }
    EXPECT_EQ(TaskDeliveryLog::todoistReceipt("<html>", delivery(std::nullopt)),
              make_unexpected(TaskDeliveryLog::Failure::notJson));
}

TEST(TaskDeliveryLog, FileIsStrict)
{
    TaskDelivery full = delivery(u"220"_s);
    full.source = u"s"_s;
    full.destination = u"d"_s;
    full.status = u"confirmed"_s;
    full.receipt = u"6X7"_s;
    full.folderID = u"matin"_s;
    const TaskDeliveryLog log{{full, delivery(std::nullopt)}};
    const QJsonObject json = log.toJson();
    EXPECT_EQ(TaskDeliveryLog::fromJson(json), log);
    // An absent target is left out of the file instead of being written as null or empty, so
    // reading it back gives an absent target again.
    EXPECT_FALSE(json[u"items"_s][1].toObject().contains(u"targetID"_s));

    EXPECT_EQ(TaskDeliveryLog::fromJson(QJsonObject()), std::nullopt);
    for (const char* key : {"id", "source", "connector", "destination", "title", "day", "status"}) {
        SCOPED_TRACE(key);
        QJsonObject item = full.toJson();
        item.remove(QLatin1String(key));
        // The first item is intact and only the second lacks a key, which shows that the whole log
        // is refused rather than the damaged item skipped.
        EXPECT_EQ(TaskDeliveryLog::fromJson(QJsonObject{{u"items"_s, QJsonArray{full.toJson(), item}}}),
                  std::nullopt);
    }
    QJsonObject unknown = full.toJson();
    unknown[u"connector"_s] = u"notes"_s;
    EXPECT_EQ(TaskDeliveryLog::fromJson(QJsonObject{{u"items"_s, QJsonArray{unknown}}}), std::nullopt);
    JsonMutations::expectDamageHandled<TaskDeliveryLog>(json);
}

}  // namespace
