/*
 * Exercises how a record is kept on disk as two copies, each with its own seal, and how reading
 * chooses between them after edits, deletions or a write cut short. The fixture gives each test a
 * temporary store folder, a fresh key and two sample notes; tests write through StoreFiles,
 * disturb the files directly, then read back. Later tests cover the layers around this: folder and
 * file modes, links, refused numbers, size bounds and the memo of computed seals.
 */
#include "core/store/StoreFiles.h"

#include <limits>
#include <map>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/store/PrivateFolder.h"
#include "core/store/RegularFile.h"
#include "core/store/Seal.h"
#include "core/store/TextFile.h"
#include "support/BoundedChild.h"
#include "support/FileMode.h"

namespace {

// A record of the store's kind: `text` is required, so a JSON object without it does not decode.
struct StoredNote
{
    QString text;
    int count = 0;

    // Lets the tests compare whole records, including inside the optional that a read returns.
    bool operator==(const StoredNote&) const = default;

    // The reader gathers errors while the fields are read, and they are checked once at the end.
    // {"text": "autre"} decodes with count 0, while {"count": 3} gives nothing because the text is
    // missing.
    static std::optional<StoredNote> fromJson(const QJsonValue& value,
                                              Json::DateForm form = Json::DateForm::iso8601)
    {
        Json::Reader reader(value, form);
        StoredNote note;
        const std::optional<QString> text = reader.required<QString>("text");
        note.count = reader.strict("count", 0);
        if (!reader.ok() || !text) {
            return std::nullopt;
        }
        note.text = *text;
        return note;
    }

    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const
    {
        return Json::Writer(form).put("text", text).put("count", count).object();
    }
};

class StoreFilesTest : public ::testing::Test
{
protected:
    // The folder has to exist beforehand: a write into a missing folder is expected to fail, not
    // to create it.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(store())); }

    QString store() const { return root.path() + QStringLiteral("/Zelmar"); }

    QString file(const char* name) const { return store() + QLatin1Char('/') + QLatin1String(name); }

    QString main() const { return file("config.json"); }

    QString backup() const { return file("config.backup.json"); }

    // Uses the fixture's key as it is at the time of the call, so a test that resets or replaces
    // the key changes how the next read judges the seals.
    StoreFiles::Read<StoredNote> read() const { return StoreFiles::read<StoredNote>(main(), key); }

    // Every entry of the store directory with its bytes, to show that a refused write changed nothing.
    std::map<QString, QByteArray> snapshot() const
    {
        // Hidden files are listed too, so a leftover temporary file would show up as a difference.
        // A dangling link is not listed by QDir::Files, so it is absent from the snapshots before
        // and after alike.
        std::map<QString, QByteArray> files;
        for (const QString& name : QDir(store()).entryList(QDir::Files | QDir::Hidden)) {
            files[name] = FileMode::readFile(store() + QLatin1Char('/') + name);
        }
        return files;
    }

    QTemporaryDir root;
    // Optional, because a store without a key is also a case to test: resetting it turns sealing
    // off for the writes and reads that use it.
    std::optional<SealKey> key = SealKey::generate();
    const StoredNote first{QStringLiteral("première"), 1};
    const StoredNote second{QStringLiteral("seconde"), 2};
};

TEST_F(StoreFilesTest, SealedWriteLeavesTwoIdenticalPrivateCopiesAndSeals)
{
    // A umask of 0 removes no permission bits, so the 0600 found below must come from the write
    // itself and not from the environment.
    const FileMode::Umask mask(0);
    ASSERT_TRUE(StoreFiles::write(first, main(), key));

    EXPECT_EQ(StoreFiles::backupPath(main()), backup());
    const QByteArray bytes = FileMode::readFile(main());
    EXPECT_EQ(FileMode::readFile(backup()), bytes);
    // QJsonObject keeps its keys sorted, so count comes before text although toJson puts text
    // first.
    EXPECT_TRUE(bytes.contains("\n    \"count\": 1,\n    \"text\""));
    for (const QString& path :
         {main(), backup(), StoreFiles::sealPath(main()), StoreFiles::sealPath(backup())}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(FileMode::of(path), 0600);
    }
    const QByteArray seal = FileMode::readFile(StoreFiles::sealPath(main()));
    EXPECT_EQ(seal, Seal::signature(bytes, *key).toUtf8());
    EXPECT_EQ(FileMode::readFile(StoreFiles::sealPath(backup())), seal);
    // Two copies and two seals make four; a temporary file left behind would make five.
    EXPECT_EQ(QDir(store()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 4);

    const StoreFiles::Read<StoredNote> back = read();
    EXPECT_EQ(back.value, first);
    EXPECT_FALSE(back.tampered);
}

// A copy whose seal holds wins over one whose seal fails, even when the failing one is the main
// file. Only when no copy has a valid seal is a readable one returned, and then it is flagged as
// tampered. When nothing decodes there is no value and no flag.
TEST_F(StoreFilesTest, ReadFallsBackAndFlagsFailedSeals)
{
    const QByteArray edited = R"({"count": 9, "text": "à la main"})";
    const StoredNote editedNote{QStringLiteral("à la main"), 9};

    struct Case
    {
        const char* name;
        std::function<void()> damage;
        std::optional<StoredNote> value;
        bool tampered;
    };

    const Case cases[] = {
        {"main edited, backup intact", [&] { FileMode::writeFile(main(), edited); }, first, false},
        {"both edited",
         [&] {
             FileMode::writeFile(main(), edited);
             FileMode::writeFile(backup(), R"({"text": "autre"})");
         },
         editedNote,
         true},
        {"main deleted", [&] { QFile::remove(main()); }, first, false},
        {"main not JSON, backup missing",
         [&] {
             FileMode::writeFile(main(), "{\"text\": ");
             QFile::remove(backup());
         },
         std::nullopt,
         false},
        {"main JSON but not the record, backup edited",
         [&] {
             // The main file is valid JSON but lacks the required text, so it is passed over. The
             // edited backup decodes but still has the seal of the old bytes, hence a value
             // together with the flag.
             FileMode::writeFile(main(), R"({"count": 3})");
             FileMode::writeFile(backup(), edited);
         },
         editedNote,
         true},
        {"main seal missing", [&] { QFile::remove(StoreFiles::sealPath(main())); }, first, false},
        {"every copy and seal gone",
         [&] {
             for (const QString& path : {main(), backup()}) {
                 QFile::remove(path);
                 QFile::remove(StoreFiles::sealPath(path));
             }
         },
         std::nullopt,
         false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Writing again restores both copies and both seals, so the damage of one case does not
        // reach the next.
        ASSERT_TRUE(StoreFiles::write(first, main(), key));
        test.damage();
        const StoreFiles::Read<StoredNote> back = read();
        EXPECT_EQ(back.value, test.value);
        EXPECT_EQ(back.tampered, test.tampered);
    }
}

TEST_F(StoreFilesTest, SealTextIsTrimmedButCaseSensitive)
{
    ASSERT_TRUE(StoreFiles::write(first, main(), key));
    const QByteArray seal = FileMode::readFile(StoreFiles::sealPath(main()));
    // An intact backup would be read in place of a main file whose seal fails and would hide the
    // result, so only the main copy is kept.
    QFile::remove(backup());

    FileMode::writeFile(StoreFiles::sealPath(main()), "  " + seal + " \n");
    EXPECT_FALSE(read().tampered);

    FileMode::writeFile(StoreFiles::sealPath(main()), seal.toUpper());
    const StoreFiles::Read<StoredNote> back = read();
    EXPECT_EQ(back.value, first);
    EXPECT_TRUE(back.tampered);

    // Under another key, every seal fails.
    key = SealKey::generate();
    // Puts back the exact seal that was written, so the key is the only thing left that can make
    // the check fail.
    FileMode::writeFile(StoreFiles::sealPath(main()), seal);
    EXPECT_TRUE(read().tampered);
}

TEST_F(StoreFilesTest, WithoutKeySealsAreNeitherWrittenNorRead)
{
    key.reset();
    ASSERT_TRUE(StoreFiles::write(first, main(), key));
    EXPECT_FALSE(QFile::exists(StoreFiles::sealPath(main())));
    EXPECT_FALSE(QFile::exists(StoreFiles::sealPath(backup())));

    // This text matches no signature; a read that looked at seals without a key would flag the
    // record.
    FileMode::writeFile(StoreFiles::sealPath(main()), "stray");
    const StoreFiles::Read<StoredNote> back = read();
    EXPECT_EQ(back.value, first);
    EXPECT_FALSE(back.tampered);
}

TEST_F(StoreFilesTest, PendingCloudRestoreRefusesEveryWrite)
{
    ASSERT_TRUE(StoreFiles::write(first, main(), key));
    const QString marker = file(StoreFiles::pendingRestoreName);
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "marker is a dangling link" : "marker is a file");
        QFile::remove(marker);
        // A dangling link looks absent to a check that follows links, so the marker has to be
        // looked for by its own name, whatever it points to.
        ASSERT_TRUE(dangling ? FileMode::link(file("nowhere"), marker) : FileMode::writeFile(marker, "{}"));
        const std::map<QString, QByteArray> before = snapshot();
        EXPECT_FALSE(StoreFiles::write(second, main(), key));
        // The marker blocks the whole folder: another record, written without a key, is refused as
        // well.
        EXPECT_FALSE(StoreFiles::write(second, file("state.json"), std::nullopt));
        EXPECT_EQ(snapshot(), before);
    }
    QFile::remove(marker);
    EXPECT_TRUE(StoreFiles::write(second, main(), key));
    EXPECT_EQ(read().value, second);
}

TEST_F(StoreFilesTest, WriteFailsWithoutAPrivateFolderOfTheUser)
{
    QTemporaryDir elsewhere;
    // The mode is set to 0755 so that the check below can tell whether a refused write narrowed
    // the folder behind the link.
    ASSERT_TRUE(FileMode::set(elsewhere.path(), 0755));
    const QString linked = root.path() + QStringLiteral("/Linked");
    ASSERT_TRUE(FileMode::link(elsewhere.path(), linked));
    EXPECT_FALSE(StoreFiles::write(first, linked + QStringLiteral("/config.json"), key));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
    EXPECT_EQ(FileMode::of(elsewhere.path()), 0755);

    const QString notAFolder = root.path() + QStringLiteral("/file");
    ASSERT_TRUE(FileMode::writeFile(notAFolder, "x"));
    EXPECT_FALSE(StoreFiles::write(first, notAFolder + QStringLiteral("/config.json"), key));

    EXPECT_FALSE(StoreFiles::write(first, root.path() + QStringLiteral("/missing/config.json"), key));
}

TEST_F(StoreFilesTest, WriteNarrowsTheFolderAndReplacesLinksWithoutFollowingThem)
{
    ASSERT_TRUE(FileMode::set(store(), 0755));
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.path() + QStringLiteral("/target.json");
    ASSERT_TRUE(FileMode::writeFile(outside, "{}"));
    // The main file's name is now a link out of the store. The write must replace the link itself;
    // writing through it would change the outside file and leave the link in place.
    ASSERT_TRUE(FileMode::link(outside, main()));

    ASSERT_TRUE(StoreFiles::write(first, main(), key));
    EXPECT_EQ(FileMode::of(store()), 0700);
    EXPECT_FALSE(QFileInfo(main()).isSymLink());
    EXPECT_EQ(FileMode::readFile(outside), QByteArrayLiteral("{}"));
    EXPECT_EQ(read().value, first);
}

TEST_F(StoreFilesTest, FailedBackupStepLeavesTheRecordAsItWas)
{
    ASSERT_TRUE(StoreFiles::write(first, main(), key));
    const QByteArray bytes = FileMode::readFile(main());
    // A folder in place of the backup copy makes its replacement fail.
    QFile::remove(backup());
    ASSERT_TRUE(QDir().mkpath(backup()));

    // The backup is replaced before the main file, so a failure there ends the write while the
    // main copy and its seal still belong together.
    EXPECT_FALSE(StoreFiles::write(second, main(), key));
    EXPECT_EQ(FileMode::readFile(main()), bytes);
    const StoreFiles::Read<StoredNote> back = read();
    EXPECT_EQ(back.value, first);
    EXPECT_FALSE(back.tampered);
}

TEST_F(StoreFilesTest, AWriteCutShortAtAnyStepReadsBackWithoutTamper)
{
    // The files of the old record and of the new one, as each step of a write leaves them.
    ASSERT_TRUE(StoreFiles::write(second, main(), key));
    // The newer record is written and captured first, then the older one, so that both sets of
    // four files are real results of a write under the same key.
    std::map<QString, QByteArray> newer = snapshot();
    ASSERT_TRUE(StoreFiles::write(first, main(), key));
    const std::map<QString, QByteArray> older = snapshot();
    const QStringList order = {QStringLiteral("config.backup.json"),
                               QStringLiteral("config.backup.json.sig"),
                               QStringLiteral("config.json"),
                               QStringLiteral("config.json.sig")};
    // The counter is the number of files already replaced: 0 leaves the old record whole, 4 is a
    // finished write. All four files are laid down again on each pass.
    for (qsizetype done = 0; done <= order.size(); ++done) {
        SCOPED_TRACE(done);
        for (qsizetype i = 0; i < order.size(); ++i) {
            const QByteArray& bytes = i < done ? newer[order[i]] : older.at(order[i]);
            ASSERT_TRUE(FileMode::writeFile(file(order[i].toLatin1().constData()), bytes));
        }
        const StoreFiles::Read<StoredNote> back = read();
        // At 1 the new backup has the old seal, but the main copy still holds. At 2 both copies
        // hold and the main one, still old, is preferred. At 3 the new main file has the old seal,
        // so the new backup, complete since step 2, is read instead. Replacing the main file
        // before the backup's seal would leave a moment with no valid pair.
        EXPECT_EQ(back.value, done < 3 ? first : second);
        EXPECT_FALSE(back.tampered);
    }
}

TEST_F(StoreFilesTest, ProtectDirectoryRestrictsOnlyRegularFiles)
{
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.path() + QStringLiteral("/outside.json");
    ASSERT_TRUE(FileMode::writeFile(outside, "{}"));
    ASSERT_TRUE(FileMode::set(outside, 0644));
    ASSERT_TRUE(FileMode::link(outside, file("link.json")));
    ASSERT_TRUE(QDir().mkpath(file("settings-restore-history")));
    ASSERT_TRUE(FileMode::set(file("settings-restore-history"), 0755));
    ASSERT_TRUE(FileMode::writeFile(file("usage.json"), "{}"));
    ASSERT_TRUE(FileMode::writeFile(file(".hidden"), "{}"));
    ASSERT_TRUE(FileMode::set(file("usage.json"), 0666));
    ASSERT_TRUE(FileMode::set(file(".hidden"), 0644));
    ASSERT_TRUE(FileMode::set(store(), 0755));

    // Changing a mode through a link would reach its target, so the outside file must keep 0644.
    // The subfolder keeps 0755 because only regular files and the store folder itself are
    // narrowed.
    StoreFiles::protectDirectory(store());
    EXPECT_EQ(FileMode::of(store()), 0700);
    EXPECT_EQ(FileMode::of(file("usage.json")), 0600);
    EXPECT_EQ(FileMode::of(file(".hidden")), 0600);
    EXPECT_EQ(FileMode::of(file("settings-restore-history")), 0755);
    EXPECT_EQ(FileMode::of(outside), 0644);

    // A missing folder must simply be tolerated; there is nothing to check afterwards except that
    // the call returns.
    StoreFiles::protectDirectory(root.path() + QStringLiteral("/missing"));
}

TEST_F(StoreFilesTest, NumbersThatAreNotFiniteAreNeverWritten)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // JSON has no form for NaN or infinity, and Qt would write null in their place, so encoding
    // has to fail instead of losing the value.
    EXPECT_FALSE(StoreFiles::encode(QJsonObject{{QStringLiteral("x"), nan}}));
    // The infinity sits in an array inside an object inside an array, so checking only the top
    // level would miss it.
    EXPECT_FALSE(
        StoreFiles::encode(QJsonArray{1, QJsonObject{{QStringLiteral("zone"), QJsonArray{2.5, -infinity}}}}));
    // Very large but still finite, as a double reaches about 1.8e308, so it must be accepted.
    EXPECT_TRUE(StoreFiles::encode(QJsonObject{{QStringLiteral("x"), 1e308}}));
}

TEST_F(StoreFilesTest, TornFilesReadAsNothing)
{
    key.reset();
    ASSERT_TRUE(StoreFiles::write(first, main(), key));
    // Every cut before the closing brace.
    const QByteArray valid = FileMode::readFile(main()).trimmed();
    // With the backup gone, a value can only come from the cut file.
    QFile::remove(backup());
    // Starts with an empty file and stops one byte short of the whole. The final newline was
    // trimmed because a file missing only that is still complete JSON and would decode.
    for (qsizetype length = 0; length < valid.size(); ++length) {
        FileMode::writeFile(main(), valid.left(length));
        EXPECT_FALSE(read().value);
    }
}

TEST_F(StoreFilesTest, FilesOverTheBoundAreRefusedBeforeTheyAreRead)
{
    using RegularFile::ReadError;
    const QString path = file("big.json");
    const std::optional<PrivateFolder> folder = PrivateFolder::open(store(), false);
    ASSERT_TRUE(folder);

    struct Case
    {
        const char* name;
        qint64 size;
        qint64 limit;
        std::optional<ReadError> error;
    };

    // The bound is inclusive: 1000 bytes pass a limit of 1000 and 1001 do not. The last two sizes
    // are 6 GiB, which a sparse file can claim without filling the disk.
    const Case cases[] = {
        {"at the bound", 1000, 1000, std::nullopt},
        {"one byte over", 1001, 1000, ReadError::tooLarge},
        {"sparse, over the default bound", qint64{6} << 30, RegularFile::maxBytes, ReadError::tooLarge},
        {"sparse, over the journal's bound",
         qint64{6} << 30,
         RegularFile::maxJournalBytes,
         ReadError::tooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(BoundedChild::sparseFile(path, c.size));
        // The same file is read by path and through the open folder, and both ways must keep the
        // same bound.
        for (const auto& read :
             {RegularFile::read(path, c.limit), folder->read(QStringLiteral("big.json"), c.limit)}) {
            EXPECT_EQ(read.has_value(), !c.error);
            if (c.error) {
                EXPECT_EQ(read.error(), *c.error);
            } else {
                EXPECT_EQ(read->size(), c.size);
            }
        }
    }
    // The file still has the 6 GiB of the last case, so the store's own reader, given no limit
    // here, must refuse it too.
    EXPECT_FALSE(StoreFiles::readBytes(path));
}

TEST_F(StoreFilesTest, AFileThatTellsNoSizeIsStillReadWhole)
{
    // The kernel's own files say they are empty; this one holds a few kilobytes per processor.
    QFile info(QStringLiteral("/proc/cpuinfo"));
    ASSERT_TRUE(info.open(QIODevice::ReadOnly));
    const QByteArray expected = info.readAll();
    ASSERT_FALSE(expected.isEmpty());
    // The reported size is 0, so a reader that trusted it would return nothing; it has to go on
    // until the end of the file.
    const auto read = RegularFile::read(QStringLiteral("/proc/cpuinfo"));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, expected);
}

TEST_F(StoreFilesTest, RememberedSealsAreThoseOfTheSameBytesUnderTheSameKey)
{
    const std::optional<SealKey> other = SealKey::generate();
    ASSERT_TRUE(key && other);
    const QByteArray firstBytes = QByteArrayLiteral("{\n    \"a\": 1\n}\n");
    const QByteArray secondBytes = QByteArrayLiteral("{\n    \"a\": 2\n}\n");
    const QByteArray thirdBytes = QByteArrayLiteral("{\n    \"a\": 3\n}\n");
    // Bytes met again, under another key, after being pushed out, and equal bytes held apart.
    const std::vector<std::pair<QByteArray, SealKey>> sequence = {
        {firstBytes, *key},
        {secondBytes, *key},
        {firstBytes, *key},
        {firstBytes, *other},
        {thirdBytes, *key},
        {secondBytes, *key},
        {QByteArray(firstBytes.constData(), firstBytes.size()), *key},
        {secondBytes, *other},
    };
    StoreFiles::SealMemo memo;
    // Each remembered answer is compared with one computed afresh. The third entry repeats the
    // first; the fourth has the same bytes under another key, so a memo that looked only at the
    // bytes would return the wrong seal there.
    for (const auto& [bytes, sealKey] : sequence) {
        EXPECT_EQ(memo.signature(bytes, sealKey), Seal::signature(bytes, sealKey)) << bytes.constData();
    }

    // A copy whose bytes or seal changed behind the memo's back is still found out.
    ASSERT_TRUE(StoreFiles::writeBytes(firstBytes, main(), key, {}, {}, &memo));
    EXPECT_TRUE(StoreFiles::sealMatches(main(), firstBytes, *key, &memo));
    EXPECT_FALSE(StoreFiles::sealMatches(main(), secondBytes, *key, &memo));
    // The main file stays the same and only its seal is swapped for that of other bytes. The next
    // check fails only if the seal is read from disk again, so the memo may remember computed
    // signatures but not the outcome of a check.
    ASSERT_TRUE(TextFile::replace(StoreFiles::sealPath(main()), Seal::signature(secondBytes, *key).toUtf8()));
    EXPECT_FALSE(StoreFiles::sealMatches(main(), firstBytes, *key, &memo));
}

}  // namespace
