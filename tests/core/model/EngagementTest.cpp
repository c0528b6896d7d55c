/*
 * Tests a commitment that copies protective settings out of a Config with freeze and later imposes
 * them on another Config with harden. The harden tests start from schedule(), which has nothing
 * frozen, then either freeze a Config into it or set single optional fields. The file tests write
 * JSON into a temporary directory and load it back, where a damaged record gives no commitment
 * instead of a partial one. The rest cover the active period, damaged JSON and the second way of
 * writing dates.
 */
#include "core/model/Engagement.h"

#include <ostream>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "core/Paths.h"
#include "core/model/Config.h"
#include "support/JsonFuzz.h"

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Engagement, outside the anonymous one below. Failed comparisons then show compact JSON instead
// of raw bytes.
void PrintTo(const Engagement& engagement, std::ostream* os)
{
    *os << QJsonDocument(engagement.toJson()).toJson(QJsonDocument::Compact).toStdString();
}

namespace {

const QDateTime since(QDate(2026, 3, 1), QTime(8, 0), QTimeZone::utc());
const QDateTime kEngagedUntil(QDate(2026, 4, 1), QTime(8, 0), QTimeZone::utc());

// Sets the five fields that are written even when nothing is frozen, and leaves the frozen ones
// unset, so a test adds just the protection it is about.
Engagement schedule()
{
    Engagement e;
    e.since = since;
    e.until = kEngagedUntil;
    e.resetHour = 5;
    e.resetMinute = 30;
    e.activeWeekdays = {2, 3, 4, 5, 6};
    return e;
}

// Enabled steps come first: writeSteps(2, 1) gives on, on, off. harden compares the number of
// enabled steps, so the two counts are chosen separately.
std::vector<Step> writeSteps(int enabled, int disabled = 0)
{
    std::vector<Step> steps;
    for (int i = 0; i < enabled + disabled; ++i) {
        Step step = Step::defaultWrite();
        step.enabled = i < enabled;
        steps.push_back(step);
    }
    return steps;
}

TEST(EngagementTest, FreezeCopiesTheProtectiveSettingsOnly)
{
    Config c;
    c.emergencyPerMonth = 40;
    c.requiredSteps = 2;
    c.relockAfterMinutes = 30;
    c.idleLockMinutes = 0;
    c.steps = writeSteps(2, 1);

    Engagement e = schedule();
    e.freeze(c);
    // No code was set in the Config, yet the field now holds an empty string: frozen as empty
    // differs from std::nullopt, which means not frozen.
    EXPECT_EQ(e.emergencyCodeHash, std::optional<QString>(QString()));
    EXPECT_EQ(e.emergencySalt, std::optional<QString>(QString()));
    // freeze clamps the passes, so 40 becomes 31 here, and the second freeze below replaces that
    // with 1 for -2.
    EXPECT_EQ(e.emergencyPerMonth, 31);
    EXPECT_EQ(e.steps, c.steps);
    EXPECT_EQ(e.requiredSteps, 2);
    EXPECT_EQ(e.relockAfterMinutes, 30);
    EXPECT_EQ(e.idleLockMinutes, 0);
    EXPECT_EQ(e.since, since);
    EXPECT_EQ(e.resetHour, 5);
    EXPECT_EQ(e.activeWeekdays, (std::vector<qint64>{2, 3, 4, 5, 6}));

    c.emergencyPerMonth = -2;
    e.freeze(c);
    EXPECT_EQ(e.emergencyPerMonth, 1);
}

TEST(EngagementTest, HardenWithNothingFrozenOnlyImposesFivePasses)
{
    Config c;
    c.emergencyPerMonth = 9;
    c.emergencyCodeHash = QStringLiteral("h");
    c.requiredSteps = 1;
    c.relockAfterMinutes = 60;
    c.idleLockMinutes = 40;
    // The record's own resetHour is 5, yet 9 survives: harden does not impose the schedule, nor
    // does it turn enabled back on.
    c.resetHour = 9;
    c.enabled = false;
    Config expected = c;
    expected.emergencyPerMonth = 5;
    EXPECT_EQ(schedule().harden(c), expected);
}

TEST(EngagementTest, HardenChangesOnlyTheProtectedFields)
{
    Config committed;
    committed.emergencyPerMonth = 2;
    committed.emergencyCodeHash = QStringLiteral("frozen hash");
    committed.emergencySalt = QStringLiteral("frozen salt");
    committed.steps = writeSteps(4);
    committed.requiredSteps = 3;
    committed.relockAfterMinutes = 10;
    committed.idleLockMinutes = 5;
    Engagement e = schedule();
    e.freeze(committed);

    Config c;
    // One enabled step against four frozen ones brings the frozen list back. The next three values
    // are weaker than the frozen 3, 10 and 5 and are replaced by them.
    c.steps = writeSteps(1, 2);
    c.requiredSteps = 1;
    c.relockAfterMinutes = 0;
    c.idleLockMinutes = 20;
    c.enabled = false;
    c.resetHour = 11;
    c.activeWeekdays = {1};
    c.why = QStringLiteral("x");
    c.webhookURL = QStringLiteral("https://example.org");
    c.lockAtExactTime = true;
    c.vacationZone.enabled = true;
    c.advancedMode = true;

    // Starting from a copy of c makes the comparison strict: a change to a field other than the
    // seven assigned below fails the test.
    Config expected = c;
    expected.emergencyPerMonth = 2;
    expected.emergencyCodeHash = committed.emergencyCodeHash;
    expected.emergencySalt = committed.emergencySalt;
    expected.steps = committed.steps;
    expected.requiredSteps = 3;
    expected.relockAfterMinutes = 10;
    expected.idleLockMinutes = 5;
    EXPECT_EQ(e.harden(c), expected);

    // Settings that already satisfy every rule come back unchanged.
    EXPECT_EQ(e.harden(expected), expected);
}

// The frozen number wins in both directions: settings of 2 and of 10 both become 3, even though 2
// is stricter.
TEST(EngagementTest, PassesPerMonthTakeTheCommittedNumber)
{
    struct Case
    {
        qint64 frozen;
        qint64 settings;
        qint64 result;
    };

    const Case cases[] = {{0, 5, 1}, {40, 5, 31}, {3, 2, 3}, {3, 10, 3}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.frozen);
        Engagement e = schedule();
        // Set directly because freeze would already have clamped 0 and 40, and this checks that
        // harden clamps them too.
        e.emergencyPerMonth = test.frozen;
        Config c;
        c.emergencyPerMonth = test.settings;
        EXPECT_EQ(e.harden(c).emergencyPerMonth, test.result);
    }
}

// Hash and salt are imposed as a pair, since a hash can be checked only with the salt it was made
// with. Both must be present and the hash non-empty, while an empty salt is accepted. Otherwise
// the settings keep their own pair.
TEST(EngagementTest, TheEmergencyCodeCannotChangeWhenFrozenWithItsSalt)
{
    struct Case
    {
        std::optional<QString> hash;
        std::optional<QString> salt;
        bool imposed;
    };

    const Case cases[] = {
        {QStringLiteral("frozen"), QStringLiteral("fs"), true},
        {QStringLiteral("frozen"), QString(), true},
        {QString(), QStringLiteral("fs"), false},
        {QStringLiteral("frozen"), std::nullopt, false},
        {std::nullopt, QStringLiteral("fs"), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.hash.value_or(QStringLiteral("<none>")).toStdString());
        Engagement e = schedule();
        e.emergencyCodeHash = test.hash;
        e.emergencySalt = test.salt;
        for (const QString& own : {QString(), QStringLiteral("changed")}) {
            Config c;
            c.emergencyCodeHash = own;
            c.emergencySalt = QStringLiteral("own salt");
            const Config hardened = e.harden(c);
            EXPECT_EQ(hardened.emergencyCodeHash, test.imposed ? *test.hash : own);
            EXPECT_EQ(hardened.emergencySalt, test.imposed ? *test.salt : QStringLiteral("own salt"));
        }
    }
}

TEST(EngagementTest, StepsFallBackOnlyWhenFewerAreEnabled)
{
    Engagement e = schedule();
    e.steps = writeSteps(4, 1);

    Config fewer;
    // The total is 5 in both lists, but 3 enabled against 4 brings back the frozen steps: disabled
    // ones do not count.
    fewer.steps = writeSteps(3, 2);
    EXPECT_EQ(e.harden(fewer).steps, *e.steps);

    Config others;
    // Four enabled steps match the frozen four, so the settings keep their own list even though it
    // is one shorter.
    others.steps = writeSteps(4);
    EXPECT_EQ(e.harden(others).steps, others.steps);

    // An empty frozen list asks for nothing, as 3 enabled is not fewer than 0.
    e.steps = std::vector<Step>();
    EXPECT_EQ(e.harden(fewer).steps, fewer.steps);
}

// Zero means that all enabled steps are required, so it is the strictest value and is kept. A
// frozen count that is not below the number of enabled steps also gives 0; otherwise the larger of
// the two counts wins.
TEST(EngagementTest, RequiredStepsCanOnlyRise)
{
    struct Case
    {
        const char* name;
        int frozenEnabled;
        int frozenDisabled;
        std::optional<qint64> frozenRequired;
        int enabledSteps;
        qint64 settingsRequired;
        qint64 result;
    };

    // In the fallback row the settings have 2 enabled steps against 3 frozen, so the frozen list
    // returns first and 2 of 3 stays 2. Counting before the fallback would compare 2 with 2 and
    // give 0.
    const Case cases[] = {
        {"raised to the committed count", 5, 0, 3, 5, 2, 3},
        {"all steps stays all", 5, 0, 3, 5, 0, 0},
        {"committed all makes all", 5, 0, 0, 5, 2, 0},
        {"committed count out of range means all", 5, 0, 9, 5, 2, 0},
        {"already stricter", 5, 0, 2, 5, 4, 4},
        {"committed count not below the enabled steps means all", 2, 1, 2, 2, 1, 0},
        {"counted after the step fallback", 3, 0, 2, 2, 1, 2},
        {"no frozen requirement", 5, 0, std::nullopt, 5, 1, 1},
        {"negative settings count is raised", 5, 0, 3, 5, -1, 3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Engagement e = schedule();
        e.steps = writeSteps(test.frozenEnabled, test.frozenDisabled);
        e.requiredSteps = test.frozenRequired;
        Config c;
        c.steps = writeSteps(test.enabledSteps);
        c.requiredSteps = test.settingsRequired;
        EXPECT_EQ(e.harden(c).requiredSteps, test.result);
    }

    // Without frozen steps the requirement is not protected.
    Engagement noSteps = schedule();
    noSteps.requiredSteps = 3;
    Config c;
    c.requiredSteps = 1;
    EXPECT_EQ(noSteps.harden(c).requiredSteps, 1);
}

TEST(EngagementTest, RelockAndIdleDelaysCanOnlyShorten)
{
    struct Case
    {
        std::optional<qint64> frozen;
        qint64 settings;
        qint64 result;
    };

    // A relock delay of 0 or below in the settings counts as looser than the frozen 30 and is
    // replaced by it.
    const Case relock[] = {
        {30, 0, 30}, {30, 60, 30}, {30, 10, 10}, {30, -5, 30}, {0, 0, 0}, {std::nullopt, 0, 0}};
    for (const Case& test : relock) {
        SCOPED_TRACE(test.settings);
        Engagement e = schedule();
        e.relockAfterMinutes = test.frozen;
        Config c;
        c.relockAfterMinutes = test.settings;
        EXPECT_EQ(e.harden(c).relockAfterMinutes, test.result);
    }

    // Zero works differently here: an idle delay of 0 in the settings passes as shorter than 15,
    // while a frozen 0 imposes nothing, so 30 stays.
    const Case idle[] = {{15, 30, 15}, {15, 0, 0}, {15, 5, 5}, {0, 30, 30}, {std::nullopt, 30, 30}};
    for (const Case& test : idle) {
        SCOPED_TRACE(test.settings);
        Engagement e = schedule();
        e.idleLockMinutes = test.frozen;
        Config c;
        c.idleLockMinutes = test.settings;
        EXPECT_EQ(e.harden(c).idleLockMinutes, test.result);
    }
}

TEST(EngagementTest, ActiveStrictlyBeforeUntil)
{
    const Engagement e = schedule();
    EXPECT_FALSE(e.isActive(kEngagedUntil));
    EXPECT_TRUE(e.isActive(kEngagedUntil.addSecs(-1)));
    // Ten days before since still counts as active: the start is no lower bound, so a clock set
    // back does not end the commitment.
    EXPECT_TRUE(e.isActive(since.addDays(-10)));
    EXPECT_FALSE(e.isActive(kEngagedUntil.addSecs(1)));
    // The same moment written in another zone.
    EXPECT_FALSE(e.isActive(kEngagedUntil.toTimeZone(QTimeZone("Pacific/Chatham"))));
}

class EngagementFileTest : public ::testing::Test
{
protected:
    // A fatal failure here makes googletest skip the test body, so no test writes to a missing
    // directory.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Each call overwrites the same file. It is flushed and closed when file is destroyed on
    // return, before the caller loads it. EXPECT is used because ASSERT needs a function returning
    // void.
    QString write(const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(QStringLiteral("engagement.json"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
};

TEST_F(EngagementFileTest, EncodedRecordLoadsBackEqual)
{
    Engagement e = schedule();
    Config c;
    c.steps = writeSteps(2, 1);
    c.emergencyCodeHash = QStringLiteral("hash");
    c.emergencySalt = QStringLiteral("salt");
    e.freeze(c);

    for (const Engagement& record : {schedule(), e}) {
        const QByteArray bytes = record.encoded();
        ASSERT_FALSE(bytes.isEmpty());
        const std::optional<Engagement> back = Engagement::load(write(bytes));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, record);
    }

    const QJsonObject json = QJsonDocument::fromJson(schedule().encoded()).object();
    EXPECT_EQ(json.value(QStringLiteral("until")).toString(), QStringLiteral("2026-04-01T08:00:00Z"));
    // QJsonObject::keys() is sorted, which fixes this order. Unset frozen fields are left out, not
    // written as null.
    EXPECT_EQ(json.keys(),
              (QStringList{QStringLiteral("activeWeekdays"),
                           QStringLiteral("resetHour"),
                           QStringLiteral("resetMinute"),
                           QStringLiteral("since"),
                           QStringLiteral("until")}));
}

TEST_F(EngagementFileTest, EveryBadFileMeansNoCommitment)
{
    // A wrong optional field, such as requiredSteps as text or a step of unknown kind, rejects the
    // whole record, not just that field. The last row gives the moments of since and kEngagedUntil
    // in seconds from 2001, which the default date form refuses.
    const char* cases[] = {
        "",
        "{",
        "[]",
        "null",
        R"({"since": "2026-03-01T08:00:00Z", "resetHour": 5, "resetMinute": 0, "activeWeekdays": []})",
        R"({"since": "2026-03-01T08:00:00Z", "until": null, "resetHour": 5, "resetMinute": 0,
            "activeWeekdays": []})",
        R"({"since": "2026-03-01T08:00:00Z", "until": "next week", "resetHour": 5, "resetMinute": 0,
            "activeWeekdays": []})",
        R"({"since": "2026-03-01T08:00:00Z", "until": "2026-04-01T08:00:00Z", "resetHour": "5",
            "resetMinute": 0, "activeWeekdays": []})",
        R"({"since": "2026-03-01T08:00:00Z", "until": "2026-04-01T08:00:00Z", "resetHour": 5,
            "resetMinute": 0, "activeWeekdays": [], "requiredSteps": "2"})",
        R"({"since": "2026-03-01T08:00:00Z", "until": "2026-04-01T08:00:00Z", "resetHour": 5,
            "resetMinute": 0, "activeWeekdays": [], "steps": [{"kind": "dance"}]})",
        R"({"since": 794044800, "until": 796723200, "resetHour": 5, "resetMinute": 0, "activeWeekdays": []})",
    };
    for (const char* bytes : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_FALSE(Engagement::load(write(QByteArray(bytes))).has_value());
    }
    EXPECT_FALSE(Engagement::load(m_dir.filePath(QStringLiteral("missing.json"))).has_value());
    EXPECT_FALSE(Engagement::load(m_dir.path()).has_value());
}

TEST_F(EngagementFileTest, NullFrozenKeysAreAbsent)
{
    // A null in a frozen key reads as not frozen, whereas null in until is refused above. Unknown
    // keys are ignored. The offset is applied: 08:00 at +02:00 is 06:00 UTC.
    const QString path = write(R"({"since": "2026-03-01T08:00:00Z", "until": "2026-04-01T08:00:00+02:00",
        "resetHour": 5, "resetMinute": 0, "activeWeekdays": [1], "steps": null, "unknown": 1})");
    const std::optional<Engagement> e = Engagement::load(path);
    ASSERT_TRUE(e.has_value());
    EXPECT_FALSE(e->steps.has_value());
    EXPECT_EQ(e->until, QDateTime(QDate(2026, 4, 1), QTime(6, 0), QTimeZone::utc()));
}

TEST_F(EngagementFileTest, IgnoredFileIsNeverRead)
{
    const QString path = write(schedule().encoded());
    // Proves that the file itself is good, so the empty result below comes from the flag.
    EXPECT_TRUE(Engagement::load(path).has_value());
    EXPECT_FALSE(Engagement::load(path, true).has_value());
}

TEST_F(EngagementFileTest, FileLiesWherePathsPutIt)
{
    const Paths paths = Paths::under(m_dir.path());
    const QString path = Engagement::fileURL(paths);
    EXPECT_EQ(path, paths.engagementFile());
    EXPECT_TRUE(path.startsWith(m_dir.path()));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/engagement.json")));
    EXPECT_EQ(Engagement::fileURL(Paths::standard()), QStringLiteral("/var/lib/zelmar/engagement.json"));
}

TEST(EngagementTest, DamagedJsonNeverCrashes)
{
    Engagement e = schedule();
    Config c;
    c.steps = writeSteps(2, 1);
    e.freeze(c);
    // The source has frozen steps, so the damage can also reach nested values. harden runs on
    // whatever still decodes and just has to return.
    JsonFuzz::forEachVariant(e.encoded(), [&c](const QJsonValue& json) {
        if (const std::optional<Engagement> decoded = Engagement::fromJson(json)) {
            (void)decoded->harden(c);
            EXPECT_EQ(Engagement::fromJson(decoded->toJson()), decoded);
        }
    });
}

TEST(EngagementTest, SettingsExportFormCodesDatesAsSeconds)
{
    const Engagement e = schedule();
    // Reader and writer must be given the same form, as numeric dates are refused in the default
    // one.
    const QJsonObject json = e.toJson(Json::DateForm::secondsSince2001);
    EXPECT_TRUE(json.value(QStringLiteral("since")).isDouble());
    const std::optional<Engagement> back = Engagement::fromJson(json, Json::DateForm::secondsSince2001);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, e);
}

}  // namespace
