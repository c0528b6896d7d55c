/*
 * Exercises a log that maps each day to seconds per application identifier, next to a separate
 * table of display names. Entries go in through add, are read back through total and top, cut down
 * by prune, and carried through JSON by toJson and fromJson. The two tables live apart: pruning
 * days leaves names alone, and a name can be absent while its seconds remain. Decoding yields an
 * optional, empty when the shape is wrong.
 */
#include "core/records/UsageLog.h"

#include <QDate>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include "core/time/DayKey.h"
#include "support/JsonFuzz.h"

namespace {

const QString kToday = QStringLiteral("2026-03-07");

// Records one application for five seconds on each of count consecutive days. A count of 0 gives
// an empty log.
UsageLog logOfDays(int count)
{
    UsageLog log;
    // Starting just before New Year makes the keys cross a year boundary, where their text order
    // must still be their date order.
    const QDate first(2025, 12, 30);
    for (int i = 0; i < count; ++i) {
        log.add(5, QStringLiteral("firefox"), QStringLiteral("Firefox"), DayKey::format(first.addDays(i)));
    }
    return log;
}

TEST(UsageLog, AddSumsSecondsAndKeepsTheLatestName)
{
    UsageLog log;
    log.add(5, QStringLiteral("org.gnome.Terminal"), QStringLiteral("Terminal"), kToday);
    log.add(2.5, QStringLiteral("org.gnome.Terminal"), QStringLiteral("Console"), kToday);
    log.add(5, QStringLiteral("firefox"), QStringLiteral("Firefox"), QStringLiteral("2026-03-06"));
    // 5 and 2.5 seconds under one identifier add up, while the second name replaces the first.
    EXPECT_DOUBLE_EQ(log.days[kToday][QStringLiteral("org.gnome.Terminal")], 7.5);
    EXPECT_EQ(log.names[QStringLiteral("org.gnome.Terminal")], QStringLiteral("Console"));
    EXPECT_DOUBLE_EQ(log.total(kToday), 7.5);
    EXPECT_EQ(log.days.size(), 2u);
}

TEST(UsageLog, UnrecordedDayIsEmpty)
{
    const UsageLog log = logOfDays(3);
    EXPECT_EQ(log.total(QStringLiteral("2020-01-01")), 0);
    EXPECT_TRUE(log.top(QStringLiteral("2020-01-01"), 5).empty());
    // An empty log equals the decoding of two empty tables; both keys have to be there even with
    // nothing in them.
    EXPECT_EQ(UsageLog(),
              UsageLog::fromJson(QJsonObject{{QStringLiteral("days"), QJsonObject()},
                                             {QStringLiteral("names"), QJsonObject()}}));
}

TEST(UsageLog, PruneKeepsTheLatestDaysAndEveryName)
{
    struct Case
    {
        int days;
        int keeping;
        size_t left;
    };

    // A negative count keeps nothing rather than failing.
    const Case cases[] = {{121, 120, 120}, {120, 120, 120}, {5, 120, 5}, {4, 0, 0}, {4, -3, 0}, {0, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.days << " days keeping " << c.keeping);
        UsageLog log = logOfDays(c.days);
        // This name belongs to no recorded day, so it would vanish if prune dropped names along
        // with unused identifiers.
        log.names[QStringLiteral("gone")] = QStringLiteral("Ancienne");
        const UsageLog before = log;
        log.prune(c.keeping);
        EXPECT_EQ(log.days.size(), c.left);
        EXPECT_EQ(log.names, before.names);
        // An emptied log has no last day to look at, so the newest day is compared just when
        // something is left.
        if (c.left > 0) {
            EXPECT_EQ(log.days.rbegin()->first, before.days.rbegin()->first);
        }
        if (c.days == 121 && c.keeping == 120) {
            EXPECT_EQ(log.days.count(QStringLiteral("2025-12-30")), 0u);
            EXPECT_EQ(log.days.begin()->first, QStringLiteral("2025-12-31"));
        }
    }
}

TEST(UsageLog, TopListsTheLongestFirstWithinTheLimit)
{
    UsageLog log;
    // Deliberately unsorted, so the expected order 50, 40, 30 cannot come from insertion order or
    // from the identifiers.
    const double seconds[] = {30, 10, 50, 20, 40};
    for (int i = 0; i < 5; ++i) {
        const QString id = QStringLiteral("app%1").arg(i);
        log.add(seconds[i], id, QStringLiteral("App %1").arg(i), kToday);
    }
    // Without a name, the entry shows its identifier as the name and keeps its place in the
    // ranking.
    log.names.erase(QStringLiteral("app2"));

    const std::vector<UsageLog::Entry> top = log.top(kToday, 3);
    const std::vector<UsageLog::Entry> expected = {{QStringLiteral("app2"), QStringLiteral("app2"), 50},
                                                   {QStringLiteral("app4"), QStringLiteral("App 4"), 40},
                                                   {QStringLiteral("app0"), QStringLiteral("App 0"), 30}};
    EXPECT_EQ(top, expected);
    // A limit above the number of entries returns the five there are; zero or a negative limit
    // returns none.
    EXPECT_EQ(log.top(kToday, 10).size(), 5u);
    EXPECT_TRUE(log.top(kToday, 0).empty());
    EXPECT_TRUE(log.top(kToday, -1).empty());
}

TEST(UsageLog, DecodingRequiresBothTablesWithTheirTypes)
{
    struct Case
    {
        const char* json;
        bool decodes;
    };

    // Unknown keys are ignored, but one value of the wrong type anywhere in either table rejects
    // the whole log. Keep each row well-formed JSON: text that does not parse becomes an empty
    // object, which is refused for lacking both tables and would hide what the row is about.
    const Case cases[] = {
        {R"({"days": {"2026-03-07": {"firefox": 12.5}}, "names": {"firefox": "Firefox"}})", true},
        {R"({"days": {}, "names": {}, "other": 1})", true},
        {R"({"days": {}})", false},
        {R"({"names": {}})", false},
        {R"({"days": null, "names": {}})", false},
        {R"({"days": [], "names": {}})", false},
        {R"({"days": {"2026-03-07": {"firefox": "12"}}, "names": {}})", false},
        {R"({"days": {"2026-03-07": []}, "names": {}})", false},
        {R"({"days": {}, "names": {"firefox": 3}})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(UsageLog::fromJson(QJsonDocument::fromJson(QByteArray(c.json)).object()).has_value(),
                  c.decodes);
    }
}

TEST(UsageLog, RoundTripAndDamagedFiles)
{
    UsageLog log = logOfDays(3);
    // Adds a second application, a fractional duration and a day apart from the others, so that
    // the round trip covers more than one uniform entry.
    log.add(0.25, QStringLiteral("org.gnome.Nautilus"), QStringLiteral("Fichiers"), kToday);
    const QJsonObject json = log.toJson();
    EXPECT_EQ(json.keys(), (QStringList{QStringLiteral("days"), QStringLiteral("names")}));
    EXPECT_EQ(UsageLog::fromJson(json), log);
    // The result is discarded because a variant may or may not still decode; the check is that
    // decoding returns at all.
    JsonFuzz::forEachVariant(QJsonDocument(json).toJson(),
                             [](const QJsonValue& value) { (void)UsageLog::fromJson(value); });
}

}  // namespace
