/*
 * Tests the delivery log on disk through `load`, `save`, `persist` and `preparedIDs`, then the
 * rule in `canRetry` that decides whether a delivery may be sent again. `persist` works on top of
 * the other two: it reads the current file, swaps in one entry and keeps the others. Many checks
 * compare raw bytes, permissions or folder contents, because a refused operation must also leave
 * the disk as it was.
 */
#include "app/services/tasks/TaskDeliveryFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/model/Config.h"
#include "support/BoundedChild.h"
#include "support/FileMode.h"

using namespace Qt::StringLiterals;

namespace {

// The defaults give a queued delivery of one morning occurrence. The id is left as TaskDelivery
// sets it, and the tests rely on it being different for each call.
TaskDelivery delivery(const QString& title,
                      const std::optional<QString>& folder = u"matin"_s,
                      const std::optional<QString>& occurrence = u"matin:2026-03-07"_s,
                      const QString& day = u"2026-03-07"_s,
                      const char* status = TaskDelivery::queued)
{
    TaskDelivery d;
    d.source = title;
    d.connector = TaskConnector::things;
    d.destination = u"things-local"_s;
    d.title = title;
    d.day = day;
    d.status = QLatin1String(status);
    d.folderID = folder;
    d.occurrenceID = occurrence;
    return d;
}

// A file that can't be opened gives an empty array, the same as an empty file.
QByteArray bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The content is complete on disk when this returns, because the QFile closes at the end of the
// scope.
void put(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

class TaskDeliveryFileTest : public ::testing::Test
{
protected:
    QString path() const { return TaskDeliveryFile::path(dir.path()); }

    QTemporaryDir dir;
};

TEST_F(TaskDeliveryFileTest, MissingFileIsAnEmptyLogAndSaveWritesAPrivateFile)
{
    // A missing file is a valid empty log, not an error, and loading doesn't create it.
    const auto empty = TaskDeliveryFile::load(dir.path());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->items.empty());
    EXPECT_FALSE(QFile::exists(path()));

    ASSERT_TRUE(TaskDeliveryFile::save(TaskDeliveryLog{}, dir.path()));
    EXPECT_EQ(bytes(path()), QByteArray(R"({"items":[]})"));
    EXPECT_EQ(FileMode::of(path()), 0600);

    // The folder must already exist; saving doesn't create it.
    EXPECT_FALSE(TaskDeliveryFile::save(TaskDeliveryLog{}, dir.path() + u"/missing"_s));
}

TEST_F(TaskDeliveryFileTest, StoppedSaveLeavesTheOldFileWhole)
{
    ASSERT_TRUE(TaskDeliveryFile::save(TaskDeliveryLog{{delivery(u"Appeler"_s)}}, dir.path()));
    const QByteArray before = bytes(path());
    // The callback is asked during the save, and returning true stops it before the old file is
    // replaced.
    const auto stopped = TaskDeliveryFile::save(TaskDeliveryLog{}, dir.path(), [] { return true; });
    EXPECT_FALSE(stopped);
    EXPECT_EQ(bytes(path()), before);
    // Hidden files are listed as well, so a temporary file left by the stopped save would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"task-deliveries.json"_s});
}

TEST_F(TaskDeliveryFileTest, PersistReplacesOnlyItsEntryAndKeepsLaterOnes)
{
    TaskDelivery first = delivery(u"Appeler"_s);
    ASSERT_TRUE(TaskDeliveryFile::save(TaskDeliveryLog{{first}}, dir.path()));
    // Another preparation appends while a flush holds its older copy.
    const TaskDelivery appended = delivery(u"Écrire"_s);
    ASSERT_TRUE(TaskDeliveryFile::save(TaskDeliveryLog{{first, appended}}, dir.path()));

    first.status = QLatin1String(TaskDelivery::handoff);
    first.issue = u"Transmis"_s;
    // `first` is an older copy that knows nothing of `appended`. `persist` has to read the file
    // again and replace the entry with the same id; writing back a log held since before the
    // append would lose the newer entry.
    ASSERT_TRUE(TaskDeliveryFile::persist(first, dir.path()));
    const auto log = TaskDeliveryFile::load(dir.path());
    ASSERT_TRUE(log);
    EXPECT_EQ(log->items, (std::vector<TaskDelivery>{first, appended}));

    const QByteArray before = bytes(path());
    // An id that isn't in the log is an error: the entry is not added and the file stays
    // untouched.
    const auto unknown = TaskDeliveryFile::persist(delivery(u"Autre"_s), dir.path());
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error(), TaskDeliveryFile::Failure::unknownDelivery);
    EXPECT_EQ(bytes(path()), before);
}

TEST_F(TaskDeliveryFileTest, DamagedFilesAreNeitherReadNorOverwritten)
{
    // Valid JSON without a list, text that isn't JSON, and a list whose item lacks its fields: a
    // single bad item makes the whole log unreadable.
    for (const QByteArray& content :
         {QByteArray("{}"), QByteArray("not json"), QByteArray(R"({"items":[{}]})")}) {
        SCOPED_TRACE(content.toStdString());
        put(path(), content);
        EXPECT_FALSE(TaskDeliveryFile::load(dir.path()));
        // Fails instead of starting over with a fresh log, so the damaged content is still there
        // to recover.
        EXPECT_FALSE(TaskDeliveryFile::persist(delivery(u"Appeler"_s), dir.path()));
        EXPECT_TRUE(
            TaskDeliveryFile::preparedIDs(u"matin"_s, u"matin:2026-03-07"_s, u"2026-03-07"_s, dir.path())
                .isEmpty());
        EXPECT_EQ(bytes(path()), content);
    }
}

TEST_F(TaskDeliveryFileTest, HostileEntriesAreNeitherReadNorWrittenThrough)
{
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(u"outside.json"_s);
    const QByteArray outsideBytes = R"({"items":[]})";

    struct Case
    {
        const char* name;
        std::function<void()> place;
    };

    const Case cases[] = {
        {"a link to a file elsewhere",
         [&] {
             ASSERT_TRUE(FileMode::writeFile(outside, outsideBytes));
             ASSERT_TRUE(FileMode::link(outside, path()));
         }},
        {"a link to /dev/zero",
         [&] {
             ASSERT_TRUE(FileMode::link(u"/dev/zero"_s, path()));
         }},
        {"a sparse file of 6 GiB",
         [&] {
             // The cast is needed: 6 shifted left by 30 is 6,442,450,944, which doesn't fit in a
             // 32-bit int. Being sparse, the file takes up almost no disk space.
             ASSERT_TRUE(BoundedChild::sparseFile(path(), qint64{6} << 30));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the link itself and not its target, so each case starts with a free path.
        QFile::remove(path());
        c.place();
        // Never pulled into memory: under a bound a whole read would end the child.
        EXPECT_TRUE(BoundedChild::runs([this] {
            // Evaluated in the child process. It is true only if both calls refuse the entry, and
            // the child has to survive to report it.
            return !TaskDeliveryFile::load(dir.path())
                   && !TaskDeliveryFile::persist(delivery(u"Appeler"_s), dir.path());
        }));
    }

    // A save replaces the link, never writes through it.
    QFile::remove(path());
    ASSERT_TRUE(FileMode::writeFile(outside, outsideBytes));
    ASSERT_TRUE(FileMode::link(outside, path()));
    ASSERT_TRUE(TaskDeliveryFile::save(TaskDeliveryLog{{delivery(u"Appeler"_s)}}, dir.path()));
    // The target keeps its bytes while the path becomes a regular file, so the save swapped the
    // entry instead of opening it for writing.
    EXPECT_EQ(FileMode::readFile(outside), outsideBytes);
    EXPECT_FALSE(QFileInfo(path()).isSymLink());
    EXPECT_EQ(FileMode::of(path()), 0600);

    // A pipe is never opened to read, so it can hold nothing up.
    QFile::remove(path());
    {
        // Opening a pipe for reading normally blocks until a writer appears, so merely trying to
        // read it could hang the program. The inner scope ends the pipe object before the next
        // case.
        const FileMode::Fifo pipe(path());
        ASSERT_TRUE(pipe.made());
        EXPECT_FALSE(TaskDeliveryFile::load(dir.path()));
        EXPECT_EQ(pipe.readers(), 0);
    }

    // A folder that is a link, or someone else's, takes no log.
    QFile::remove(path());
    const QString linked = dir.filePath(u"linked"_s);
    ASSERT_TRUE(FileMode::link(elsewhere.path(), linked));
    EXPECT_FALSE(TaskDeliveryFile::save(TaskDeliveryLog{}, linked));
    // Looks in the folder the link points to, to make sure that the refused save left nothing
    // there.
    EXPECT_FALSE(QFile::exists(TaskDeliveryFile::path(elsewhere.path())));
    // Giving a file to another owner needs root, so this part is skipped for ordinary users.
    if (::geteuid() == 0) {
        ASSERT_TRUE(TaskDeliveryFile::save(TaskDeliveryLog{}, dir.path()));
        ASSERT_EQ(::chown(QFile::encodeName(path()).constData(), 65534, 65534), 0);
        EXPECT_FALSE(TaskDeliveryFile::load(dir.path()));
    }
}

TEST_F(TaskDeliveryFileTest, PreparedIDsOfAnOccurrence)
{
    const TaskDelivery ofOccurrence = delivery(u"a"_s);
    const TaskDelivery olderMorning = delivery(u"b"_s, std::nullopt, std::nullopt);
    const TaskDelivery olderOtherDay = delivery(u"c"_s, std::nullopt, std::nullopt, u"2026-03-06"_s);
    const TaskDelivery otherFolder = delivery(u"d"_s, u"soir"_s, u"matin:2026-03-07"_s);
    const TaskDelivery confirmed =
        delivery(u"e"_s, u"matin"_s, u"matin:2026-03-07"_s, u"2026-03-07"_s, TaskDelivery::confirmed);
    const TaskDelivery handedOff =
        delivery(u"f"_s, u"matin"_s, u"matin:2026-03-07"_s, u"2026-03-07"_s, TaskDelivery::handoff);
    // Asked for the morning, the log yields `a`, which matches directly, and `b`, which has
    // neither folder nor occurrence but the right day. `c` is from the day before, `d` has the
    // right occurrence but another folder, and `e` and `f` are no longer queued.
    ASSERT_TRUE(TaskDeliveryFile::save(
        TaskDeliveryLog{{ofOccurrence, olderMorning, olderOtherDay, otherFolder, confirmed, handedOff}},
        dir.path()));

    EXPECT_EQ(TaskDeliveryFile::preparedIDs(u"matin"_s, u"matin:2026-03-07"_s, u"2026-03-07"_s, dir.path()),
              (QSet<QUuid>{ofOccurrence.id, olderMorning.id}));
    // Deliveries without a folder are the morning's only.
    EXPECT_EQ(TaskDeliveryFile::preparedIDs(u"soir"_s, u"soir:2026-03-07"_s, u"2026-03-07"_s, dir.path()),
              QSet<QUuid>{});
}

// Besides the status, the retry rule compares the stored destination with the one the current
// settings give.
TEST(TaskDeliveryRetry, OnlyQueuedDeliveriesStillRoutedToTheSameDestination)
{
    Config config;
    config.todoistEnabled = true;
    config.todoistKey = u"key"_s;
    config.thingsEnabled = true;

    TaskDelivery queued;
    queued.connector = TaskConnector::todoist;
    // Taken from the unchanged config, as it would be when queuing. Changing the key or the
    // project later gives another destination, so the delivery no longer matches.
    queued.destination = TaskConnectors::destination(TaskConnector::todoist, config);
    queued.folderID = u"matin"_s;

    struct Case
    {
        const char* name;
        std::function<void(TaskDelivery&, Config&)> change;
        bool retry;
    };

    // The first two rows may be retried: a delivery without a folder counts as the morning's. Each
    // other row breaks one condition: the status, the switch, the key, the project or the folder.
    const Case cases[] = {
        {"queued", [](TaskDelivery&, Config&) {}, true},
        {"no folder is the morning", [](TaskDelivery& d, Config&) { d.folderID.reset(); }, true},
        {"confirmed",
         [](TaskDelivery& d, Config&) { d.status = QLatin1String(TaskDelivery::confirmed); },
         false},
        {"handoff", [](TaskDelivery& d, Config&) { d.status = QLatin1String(TaskDelivery::handoff); }, false},
        {"switched off", [](TaskDelivery&, Config& c) { c.todoistEnabled = false; }, false},
        {"key removed", [](TaskDelivery&, Config& c) { c.todoistKey.clear(); }, false},
        {"key changed", [](TaskDelivery&, Config& c) { c.todoistKey = u"other"_s; }, false},
        {"project changed", [](TaskDelivery&, Config& c) { c.todoistProjectID = u"42"_s; }, false},
        {"folder gone", [](TaskDelivery& d, Config&) { d.folderID = u"disparu"_s; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Delivery and settings are copied for each row because `change` alters them in place.
        TaskDelivery d = queued;
        Config settings = config;
        c.change(d, settings);
        EXPECT_EQ(TaskDeliveryLog::canRetry(d, settings), c.retry);
    }
}

}  // namespace
