#include "core/connections/TaskConnector.h"

#include <gtest/gtest.h>

#include "core/model/Config.h"

using namespace Qt::StringLiterals;

namespace {

// Expected fingerprint of a null text: hashing nothing still gives a digest, not an empty string.
const QString kEmptyDigest = u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"_s;

TEST(TaskConnector, NamesAndIdentifiers)
{
    const std::pair<TaskConnector, const char*> expected[] = {{TaskConnector::todoist, "todoist"},
                                                              {TaskConnector::things, "things"},
                                                              {TaskConnector::reminders, "reminders"}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(TaskConnectors::all[i], expected[i].first);
        EXPECT_EQ(TaskConnectors::id(expected[i].first), QLatin1String(expected[i].second));
        EXPECT_EQ(TaskConnectors::fromId(QString::fromLatin1(expected[i].second)), expected[i].first);
    }
    EXPECT_EQ(TaskConnectors::name(TaskConnector::things), u"Things 3"_s);
    EXPECT_EQ(TaskConnectors::name(TaskConnector::reminders), u"Rappels Apple"_s);
    // Lookup is exact: the capital T alone makes this id unknown.
    EXPECT_EQ(TaskConnectors::fromId(u"Todoist"_s), std::nullopt);
    EXPECT_EQ(TaskConnectors::fromId(u"notes"_s), std::nullopt);
}

TEST(TaskConnector, UsableOnlyWithWhatItNeeds)
{
    struct Case
    {
        const char* name;
        bool todoistEnabled;
        QString todoistKey;
        bool thingsEnabled;
        bool remindersEnabled;
        QString calendar;
        bool todoist, things, reminders;
    };

    const Case cases[] = {
        {"all on", true, u"tok"_s, true, true, u"cal"_s, true, true, true},
        {"blank key, no calendar", true, u" \n\t"_s, true, true, QString(), false, true, false},
        {"switches off", false, u"tok"_s, false, false, u"cal"_s, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Config config;
        config.todoistEnabled = c.todoistEnabled;
        config.todoistKey = c.todoistKey;
        config.thingsEnabled = c.thingsEnabled;
        config.remindersEnabled = c.remindersEnabled;
        config.remindersCalendarID = c.calendar;
        EXPECT_EQ(TaskConnectors::enabled(TaskConnector::todoist, config), c.todoist);
        EXPECT_EQ(TaskConnectors::enabled(TaskConnector::things, config), c.things);
        EXPECT_EQ(TaskConnectors::enabled(TaskConnector::reminders, config), c.reminders);
    }
}

TEST(TaskConnector, DestinationFollowsAccountAndTargetOfItsOwnConnectorOnly)
{
    Config config;
    config.todoistKey = u"tok"_s;
    const QString tokenDigest = TaskConnectors::fingerprint(u"tok"_s);
    EXPECT_EQ(TaskConnectors::destination(TaskConnector::todoist, config), tokenDigest);
    EXPECT_EQ(TaskConnectors::destination(TaskConnector::things, config), u"things-local"_s);
    EXPECT_EQ(TaskConnectors::destination(TaskConnector::reminders, config), QString());

    Config other = config;
    // The trailing line break must not look like another account. The trimming belongs to
    // destination, since fingerprint itself keeps white space.
    other.todoistKey = u"tok\n"_s;
    EXPECT_EQ(TaskConnectors::destination(TaskConnector::todoist, other), tokenDigest);

    // A project or list is appended to the account part, whereas the reminders calendar id stands
    // alone without a prefix.
    other.todoistProjectID = u"220"_s;
    EXPECT_EQ(TaskConnectors::destination(TaskConnector::todoist, other), tokenDigest + u"|project:220"_s);
    other.thingsListID = u"L-1"_s;
    other.remindersCalendarID = u"cal"_s;
    EXPECT_EQ(TaskConnectors::destination(TaskConnector::things, other), u"things-local|list:L-1"_s);
    EXPECT_EQ(TaskConnectors::destination(TaskConnector::reminders, other), u"cal"_s);

    // Start again from config so that the project and list set above do not affect the comparison;
    // only the key differs.
    other = config;
    other.todoistKey = u"another"_s;
    EXPECT_NE(TaskConnectors::destination(TaskConnector::todoist, other), tokenDigest);
    EXPECT_EQ(TaskConnectors::destination(TaskConnector::things, other), u"things-local"_s);
}

TEST(TaskConnector, FingerprintHashesTheTextAsGiven)
{
    EXPECT_EQ(TaskConnectors::fingerprint(QString()), kEmptyDigest);
    EXPECT_EQ(TaskConnectors::fingerprint(u"abc"_s),
              u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"_s);
    EXPECT_NE(TaskConnectors::fingerprint(u"abc "_s), TaskConnectors::fingerprint(u"abc"_s));
}

}  // namespace
