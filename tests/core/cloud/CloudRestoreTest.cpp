/*
 * Tests how a restore proposal is built from a cloud snapshot and how its files are merged with
 * what is already on the device. The building tests go through the disk: the fixture fills a
 * source store, has `CloudBackup::create` snapshot it, and `CloudRestore::make` reads the result
 * back. The merge tests skip that path and hand bytes straight to a proposal through `holding`,
 * then compare the merged value with one written out by hand. The fixture's set-up still runs
 * before each of them, although they use none of its folders.
 */
#include "core/cloud/CloudRestore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/json/JsonBytes.h"
#include "core/model/SettingsBackup.h"
#include "core/model/SettingsRestore.h"
#include "support/FileMode.h"

namespace {

using CloudBackup::Failure;

// Fixed and in UTC, so that the date read back from the snapshot can be compared exactly, whatever
// the machine's clock or time zone.
const QDateTime snapshotMadeAt = QDateTime(QDate(2026, 3, 7), QTime(6, 30), Qt::UTC);

QDateTime march2025(int day, int hour)
{
    return QDateTime(QDate(2025, 3, day), QTime(hour, 0), Qt::UTC);
}

// The third field is always 600 seconds after the lock, so two records built with the same day and
// lock differ only through `emergency`. The merge test relies on this to tell a local record from
// its snapshot twin.
DayRecord historyRecord(const QString& day, const QDateTime& lockedAt, bool emergency = false)
{
    return DayRecord{day, lockedAt, lockedAt.addSecs(600), emergency};
}

QByteArray encoded(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

/// A proposal holding only the given snapshot files, for the merges, which read nothing else.
CloudRestore holding(std::map<QString, QByteArray> files)
{
    CloudRestore proposal;
    proposal.files = std::move(files);
    return proposal;
}

// Three sibling folders under one temporary root: `phone` is the store that gets snapshotted,
// `local` the store being restored into, and `cloud` the place where snapshots are written. The
// refusal test calls `SetUp` again by hand, so it must also work on folders that already hold
// files.
class CloudRestoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        phone = m_root.filePath(QStringLiteral("phone"));
        local = m_root.filePath(QStringLiteral("local"));
        cloud = m_root.filePath(QStringLiteral("cloud"));
        ASSERT_TRUE(QDir().mkpath(phone));
        ASSERT_TRUE(QDir().mkpath(local));
        AppState state;
        // One completed day is enough to make `state.json` a file that decodes; its content is not
        // compared in these tests.
        state.completedDays = {QStringLiteral("2025-03-01")};
        ASSERT_TRUE(FileMode::writeFile(phone + QStringLiteral("/state.json"), encoded(state.toJson())));
        // Two dated sections here against one in the local journal below: a count of 2 can only
        // come from the snapshot, not from the local file or from both together.
        ASSERT_TRUE(FileMode::writeFile(phone + QStringLiteral("/journal.md"),
                                        "## 2025-03-01 — Un\nPremier.\n\n## 2025-03-02 — Deux\nSecond.\n"));
        ASSERT_TRUE(
            FileMode::writeFile(local + QStringLiteral("/journal.md"), "## 2025-03-04 — Ici\nLocal.\n"));
        // Must be set before `create`, which writes these settings into the snapshot. The name
        // differs from the one the proposal test uses as current, which shows whose settings were
        // taken.
        snapshotSettings.morningName = QStringLiteral("Commencer par écrire");
        const auto made = CloudBackup::create(phone, snapshotSettings, cloud, snapshotMadeAt);
        ASSERT_TRUE(made.has_value());
        snapshot = *made;
    }

    /// Replaces a snapshot file and its manifest digest, so that only the content itself is wrong.
    void replaceInSnapshot(const QString& name, const QByteArray& bytes)
    {
        ASSERT_TRUE(FileMode::writeFile(snapshot + QLatin1Char('/') + name, bytes));
        auto manifest = CloudBackup::verify(snapshot);
        QFile file(snapshot + QStringLiteral("/manifest.json"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        QJsonObject files = json.value(QStringLiteral("files")).toObject();
        files.insert(name, CloudBackup::digest(bytes));
        json.insert(QStringLiteral("files"), files);
        ASSERT_TRUE(
            FileMode::writeFile(snapshot + QStringLiteral("/manifest.json"), JsonBytes::compact(json)));
    }

    QString phone;
    QString local;
    QString cloud;
    QString snapshot;
    Config snapshotSettings;

private:
    // Deletes the whole tree when the fixture is destroyed. GoogleTest creates a new fixture for
    // each test, so no snapshot passes from one test to another.
    QTemporaryDir m_root;
};

TEST_F(CloudRestoreTest, BuildsAProposalFromAVerifiedSnapshot)
{
    Config current;
    current.morningName = QStringLiteral("Ici");
    const auto proposal = CloudRestore::make(snapshot, current, local);
    ASSERT_TRUE(proposal.has_value());
    // The date is the moment given to `create`, not the moment of the proposal.
    EXPECT_EQ(proposal->date, snapshotMadeAt);
    EXPECT_EQ(proposal->current, current);
    const std::optional<Config> imported =
        SettingsBackup::read(proposal->files.at(QStringLiteral("settings.json")));
    ASSERT_TRUE(imported.has_value());
    // The expected settings are computed by the same `SettingsRestore` step, given the imported
    // settings, the current ones, the snapshot's date and its folder name. The literal name
    // checked after it guards against both sides being wrong in the same way.
    SettingsRestore expected = SettingsRestore::make(
        *imported, current, snapshotMadeAt, std::nullopt, QFileInfo(snapshot).fileName());
    EXPECT_EQ(proposal->settings, expected.proposed());
    EXPECT_EQ(proposal->settings.morningName, QStringLiteral("Commencer par écrire"));
    // The two files of the source store plus `settings.json`, which the snapshot adds.
    EXPECT_EQ(proposal->files.size(), 3U);
    EXPECT_EQ(proposal->journalEntries(), 2);
    EXPECT_EQ(proposal->localFingerprint, RestoreTransaction::fingerprint(local).value());
    // Only `journal.md` exists in the local store, so the fingerprint has a single entry.
    EXPECT_EQ(proposal->localFingerprint.size(), 1U);
    // Identical input still gives another id, so an id names one proposal and not one snapshot.
    EXPECT_NE(CloudRestore::make(snapshot, current, local)->id, proposal->id);
}

TEST_F(CloudRestoreTest, RefusesASnapshotWhoseFilesCannotBeRestored)
{
    struct Case
    {
        const char* name;
        const char* file;
        QByteArray bytes;
    };

    // Each row spoils one file while its digest stays right. `[]` is valid JSON but not the object
    // a progress needs; `\xff` can never occur in UTF-8, and `\xc3` opens a two-byte sequence that
    // the end of the file cuts short.
    const Case cases[] = {
        {"settings that are not a settings export", "settings.json", R"({"format":"other","version":1})"},
        {"a progress that does not decode", "state.json", "[]"},
        {"a journal that is not UTF-8", "journal.md", "## 2025-03-01 \xff\xfe\n"},
        {"an emergency log that is not UTF-8", "secours.log", "\xc3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes a new snapshot for each row, so that the damage of the row before cannot be what
        // causes the refusal.
        SetUp();
        replaceInSnapshot(QLatin1String(c.file), c.bytes);
        // Verification has to pass first: this proves that the refusal below comes from reading
        // the content and not from a digest.
        ASSERT_TRUE(CloudBackup::verify(snapshot).has_value());
        const auto proposal = CloudRestore::make(snapshot, Config{}, local);
        ASSERT_FALSE(proposal.has_value());
        EXPECT_EQ(proposal.error().failure, Failure::invalid);
    }

    // A digest that no longer matches is the verification's refusal.
    SetUp();
    ASSERT_TRUE(FileMode::writeFile(snapshot + QStringLiteral("/journal.md"), "changé"));
    EXPECT_EQ(CloudRestore::make(snapshot, Config{}, local).error().failure, Failure::invalid);

    // A local tracked file that leads out of the store stops the fingerprint.
    SetUp();
    // The link can only be created once the regular file of that name is gone. Its target is a
    // readable journal, so the refusal is about where the path leads and not about what it
    // contains.
    ASSERT_TRUE(QFile::remove(local + QStringLiteral("/journal.md")));
    ASSERT_TRUE(QFile::link(phone + QStringLiteral("/journal.md"), local + QStringLiteral("/journal.md")));
    EXPECT_EQ(CloudRestore::make(snapshot, Config{}, local).error().failure, Failure::unsafePath);
}

TEST_F(CloudRestoreTest, MergedProgressKeepsEverythingRecordedOnEitherSide)
{
    // One step is shared by both sides and one is known only locally, to cover both the union of
    // two day lists and a key the snapshot lacks.
    const QUuid step = QUuid::createUuid();
    const QString stepKey = Json::uuidText(step);
    const QString onlyLocal = Json::uuidText(QUuid::createUuid());
    AppState mine;
    mine.lastUnlockedDay = QStringLiteral("2025-03-04");
    mine.completedDays = {QStringLiteral("2025-03-02")};
    mine.history = {historyRecord(QStringLiteral("2025-03-02"), march2025(2, 6)),
                    historyRecord(QStringLiteral("2025-03-04"), march2025(4, 6))};
    mine.stepDays = {{stepKey, {QStringLiteral("2025-03-04")}}, {onlyLocal, {QStringLiteral("2025-03-02")}}};
    mine.emergencyUses = {march2025(4, 7)};

    AppState theirs;
    theirs.lastUnlockedDay = QStringLiteral("2025-03-03");
    theirs.completedDays = {QStringLiteral("2025-03-02"), QStringLiteral("2025-03-01")};
    // Same day and lock as a local record: not added, even with another ending.
    theirs.history = {historyRecord(QStringLiteral("2025-03-02"), march2025(2, 6), true),
                      historyRecord(QStringLiteral("2025-03-03"), march2025(3, 6)),
                      historyRecord(QStringLiteral("2025-03-01"), march2025(1, 6))};
    theirs.stepDays = {{stepKey, {QStringLiteral("2025-03-04"), QStringLiteral("2025-03-01")}}};
    theirs.emergencyUses = {march2025(1, 7), march2025(4, 7)};

    const auto merged = holding({{QStringLiteral("state.json"), encoded(theirs.toJson())}}).mergedState(mine);
    ASSERT_TRUE(merged.has_value());
    // The later of the two days, which here is also the local one.
    EXPECT_EQ(merged->lastUnlockedDay, QStringLiteral("2025-03-04"));
    // The lists are united, sorted and freed of repeats: `03-02` is on both sides but appears
    // once, after `03-01`.
    EXPECT_EQ(merged->completedDays,
              (QStringList{QStringLiteral("2025-03-01"), QStringLiteral("2025-03-02")}));
    // Two local and three snapshot records make five, less the one that shares its day and lock
    // with a local record. The rest are ordered by lock time, so the snapshot's records land
    // between and before the local ones.
    ASSERT_EQ(merged->history.size(), 4U);
    EXPECT_EQ(merged->history[0], historyRecord(QStringLiteral("2025-03-01"), march2025(1, 6)));
    // The local version survives, without the emergency ending of its snapshot twin.
    EXPECT_EQ(merged->history[1], mine.history[0]);
    EXPECT_EQ(merged->history[2].day, QStringLiteral("2025-03-03"));
    EXPECT_EQ(merged->history[3], mine.history[1]);
    EXPECT_EQ(merged->stepDays.at(stepKey),
              (QStringList{QStringLiteral("2025-03-01"), QStringLiteral("2025-03-04")}));
    EXPECT_EQ(merged->stepDays.at(onlyLocal), QStringList{QStringLiteral("2025-03-02")});
    EXPECT_EQ(merged->emergencyUses, (std::vector<QDateTime>{march2025(1, 7), march2025(4, 7)}));

    // A snapshot without progress leaves the local state as it is, whereas one that does not
    // decode is an error, so that damage is not mistaken for an empty file.
    EXPECT_EQ(holding({}).mergedState(mine).value(), mine);
    EXPECT_EQ(holding({{QStringLiteral("state.json"), "[]"}}).mergedState(mine).error().failure,
              Failure::invalid);
}

TEST_F(CloudRestoreTest, MergedUsageTakesTheLargerTimeAndKeepsLocalNames)
{
    UsageLog mine;
    mine.days[QStringLiteral("2025-03-01")] = {{QStringLiteral("a"), 120}, {QStringLiteral("b"), 300}};
    mine.days[QStringLiteral("2025-03-09")] = {{QStringLiteral("a"), 10}};
    mine.names = {{QStringLiteral("a"), QStringLiteral("Ici")}};
    UsageLog theirs;
    // On the shared day `a` is larger in the snapshot and `b` larger locally, so neither side can
    // win as a whole. The negative time of `c` must not create an entry.
    theirs.days[QStringLiteral("2025-03-01")] = {
        {QStringLiteral("a"), 300}, {QStringLiteral("b"), 120}, {QStringLiteral("c"), -5}};
    theirs.days[QStringLiteral("2025-03-02")] = {{QStringLiteral("d"), 60}};
    theirs.names = {{QStringLiteral("a"), QStringLiteral("Là-bas")},
                    {QStringLiteral("d"), QStringLiteral("D")}};

    const auto merged = holding({{QStringLiteral("usage.json"), encoded(theirs.toJson())}}).mergedUsage(mine);
    ASSERT_TRUE(merged.has_value());
    const auto& first = merged->days.at(QStringLiteral("2025-03-01"));
    // 300 is the larger of 120 and 300, not their sum of 420: both sides may have counted the same
    // use.
    EXPECT_EQ(first.at(QStringLiteral("a")), 300);
    EXPECT_EQ(first.at(QStringLiteral("b")), 300);
    EXPECT_EQ(first.count(QStringLiteral("c")), 0U);
    EXPECT_EQ(merged->days.at(QStringLiteral("2025-03-02")).at(QStringLiteral("d")), 60);
    EXPECT_EQ(merged->days.at(QStringLiteral("2025-03-09")), mine.days.at(QStringLiteral("2025-03-09")));
    // Names follow another rule than times: the local one wins, and the snapshot only fills in
    // names that are missing here.
    EXPECT_EQ(merged->names.at(QStringLiteral("a")), QStringLiteral("Ici"));
    EXPECT_EQ(merged->names.at(QStringLiteral("d")), QStringLiteral("D"));
    EXPECT_EQ(holding({}).mergedUsage(mine).value(), mine);
}

TEST_F(CloudRestoreTest, MergedJournalAddsOnlyWhatTheLocalJournalLacks)
{
    const QString both = QStringLiteral("## 2025-03-01 — Un\nPremier.\n");

    struct Case
    {
        const char* name;
        std::optional<QByteArray> snapshot;
        QString local;
        QString expected;
    };

    // The local text is never rewritten. Missing sections go after it, following two added
    // newlines, are separated from each other by a blank line and end with one newline; a missing
    // preamble goes in front, trimmed. Repeats are counted: two copies in the snapshot against one
    // here leave one to add. A snapshot journal that is absent or not UTF-8 gives the local text
    // back.
    const Case cases[] = {
        {"no snapshot journal", std::nullopt, both, both},
        {"not UTF-8", QByteArray("\xff"), both, both},
        {"empty local journal: the snapshot's, byte for byte",
         QByteArray("Intro\n\n## 2025-03-01 — Un\nx\n"),
         QString(),
         QStringLiteral("Intro\n\n## 2025-03-01 — Un\nx\n")},
        {"every section and the preamble already here",
         QByteArray("Intro\n\n## 2025-03-01 — Un\nPremier.\n"),
         QStringLiteral("Intro\n\n") + both + QStringLiteral("## 2025-03-06 — Six\nEnsuite.\n"),
         QStringLiteral("Intro\n\n") + both + QStringLiteral("## 2025-03-06 — Six\nEnsuite.\n")},
        {"missing sections come back oldest first",
         QByteArray(
             "## 2025-03-05 — Cinq\nC.\n\n## 2025-03-01 — Un\nPremier.\n\n## 2025-03-03 — Trois\nT.\n"),
         both,
         both + QStringLiteral("\n\n## 2025-03-03 — Trois\nT.\n\n## 2025-03-05 — Cinq\nC.\n")},
        {"a section twice in the snapshot and once here is missing once",
         QByteArray("## 2025-03-01 — Un\nPremier.\n\n## 2025-03-01 — Un\nPremier.\n"),
         both,
         both + QStringLiteral("\n\n## 2025-03-01 — Un\nPremier.\n")},
        {"a journal without headings is all preamble",
         QByteArray("  Mes notes\n"),
         both,
         QStringLiteral("Mes notes\n\n") + both},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<QString, QByteArray> files;
        // With no value the file is left out of the map altogether, which is a different case from
        // an empty file.
        if (c.snapshot) {
            files[QStringLiteral("journal.md")] = *c.snapshot;
        }
        EXPECT_EQ(holding(files).mergedJournal(c.local), c.expected);
    }
}

TEST_F(CloudRestoreTest, MergedEmergencyLogAddsTheSnapshotsNewLines)
{
    struct Case
    {
        const char* name;
        QString local;
        QByteArray snapshot;
        QString expected;
    };

    // In the first row `b` is already here, the blank line is skipped and `c` is added twice,
    // since repeats among new lines are kept. The local text has no final newline, so one is put
    // in before the added lines.
    const Case cases[] = {
        {"repeated new lines count each time",
         QStringLiteral("a\nb"),
         "b\nc\n\nc",
         QStringLiteral("a\nb\nc\nc\n")},
        {"empty local log", QString(), "x", QStringLiteral("x\n")},
        {"nothing new", QStringLiteral("a\n"), "a", QStringLiteral("a\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(holding({{QStringLiteral("secours.log"), c.snapshot}}).mergedEmergencyLog(c.local),
                  c.expected);
    }
    // Unlike the journal merge, which returns the local text, this one returns no value when the
    // snapshot has no log or one that is not UTF-8.
    EXPECT_FALSE(holding({}).mergedEmergencyLog(QStringLiteral("a\n")).has_value());
    EXPECT_FALSE(
        holding({{QStringLiteral("secours.log"), "\xff"}}).mergedEmergencyLog(QString()).has_value());
}

}  // namespace
