#include "core/cloud/CloudBackup.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/json/JsonBytes.h"
#include "core/model/SettingsBackup.h"
#include "support/FileMode.h"

namespace {

using CloudBackup::Failure;

const QDateTime snapshotTime = QDateTime(QDate(2026, 3, 7), QTime(6, 30), Qt::UTC);

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<Failure> failureOf(const CloudBackup::Error& error)
{
    return error.failure;
}

class CloudBackupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        store = m_root.filePath(QStringLiteral("store"));
        cloud = m_root.filePath(QStringLiteral("cloud/Zelmar"));
        ASSERT_TRUE(QDir().mkpath(store));
        ASSERT_TRUE(
            FileMode::writeFile(store + QStringLiteral("/state.json"),
                                R"({"lifeOSCheckedKey":"abc","streak":4,"lifeOSVerifiedKey":"def"})"));
        ASSERT_TRUE(FileMode::writeFile(store + QStringLiteral("/journal.md"), "# 7 mars\n\nUne page.\n"));
        ASSERT_TRUE(
            FileMode::writeFile(store + QStringLiteral("/config.json"), R"({"secret":"never copied"})"));
    }

    QString make(const QDateTime& at = snapshotTime, const CloudBackup::Fault& fault = {})
    {
        const auto made = CloudBackup::create(store, Config{}, cloud, at, fault);
        EXPECT_TRUE(made.has_value());
        return made.value_or(QString());
    }

    QString outside(const QString& name) const { return m_root.filePath(name); }

    QStringList stagingLeft() const
    {
        return QDir(cloud + QStringLiteral("/snapshots"))
            .entryList({QStringLiteral(".staging-*")}, QDir::AllEntries | QDir::Hidden);
    }

    QString store;
    QString cloud;

private:
    QTemporaryDir m_root;
};

TEST_F(CloudBackupTest, CreatesAVerifiedCurrentSnapshotOfTheUserData)
{
    const QString snapshot = make();
    ASSERT_FALSE(snapshot.isEmpty());
    const auto current = CloudBackup::current(cloud);
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(*current, snapshot);

    const auto manifest = CloudBackup::verify(snapshot);
    ASSERT_TRUE(manifest.has_value());
    EXPECT_EQ(manifest->createdAt, snapshotTime);
    QStringList listed;
    for (const auto& [name, digest] : manifest->files) {
        listed << name;
        EXPECT_EQ(digest, CloudBackup::digest(readAll(snapshot + QStringLiteral("/") + name)))
            << name.toStdString();
        EXPECT_EQ(FileMode::of(snapshot + QStringLiteral("/") + name), 0600);
    }
    EXPECT_EQ(
        listed,
        QStringList(
            {QStringLiteral("journal.md"), QStringLiteral("settings.json"), QStringLiteral("state.json")}));
    EXPECT_FALSE(QFile::exists(snapshot + QStringLiteral("/config.json")));
    EXPECT_EQ(FileMode::of(cloud), 0700);
    EXPECT_EQ(FileMode::of(snapshot), 0700);
    EXPECT_EQ(FileMode::of(cloud + QStringLiteral("/current.json")), 0600);

    const QJsonObject state =
        QJsonDocument::fromJson(readAll(snapshot + QStringLiteral("/state.json"))).object();
    EXPECT_EQ(state.value(QLatin1String("lifeOSCheckedKey")), QString());
    EXPECT_EQ(state.value(QLatin1String("lifeOSVerifiedKey")), QString());
    EXPECT_EQ(state.value(QLatin1String("streak")).toInt(), 4);
    EXPECT_TRUE(SettingsBackup::read(readAll(snapshot + QStringLiteral("/settings.json"))).has_value());

    const QByteArray manifestBytes = readAll(snapshot + QStringLiteral("/manifest.json"));
    EXPECT_TRUE(manifestBytes.startsWith(R"({"createdAt":"2026-03-07T06:30:00Z","files":{"journal.md":")"))
        << manifestBytes.constData();
    EXPECT_TRUE(manifestBytes.endsWith(R"("},"version":1})")) << manifestBytes.constData();
    EXPECT_EQ(readAll(cloud + QStringLiteral("/current.json")),
              R"({"snapshot":")" + QFileInfo(snapshot).fileName().toLatin1() + R"("})");
    EXPECT_TRUE(stagingLeft().isEmpty());
}

TEST_F(CloudBackupTest, NoFormOfTheProgressCarriesTheMachineKeysToTheCloud)
{
    // Whatever form the file has, the snapshot holds the object written again, indented with its keys sorted;
    // the nested look-alike is not one of the keys.
    const QByteArray storeForm =
        "{\n    \"lifeOSCheckedKey\": \"abc\",\n    \"lifeOSVerifiedKey\": \"def\",\n"
        "    \"nested\": {\n        \"lifeOSCheckedKey\": \"kept\"\n    },\n"
        "    \"streak\": 4\n}\n";

    struct Case
    {
        const char* name;
        QByteArray state;
    };

    const Case cases[] = {
        {"the store's form", storeForm},
        {"a name twice", R"({"lifeOSCheckedKey":"abc","lifeOSCheckedKey":"abc","lifeOSVerifiedKey":"def"})"},
        {"a name written with an escape", R"({"lifeOS\u0043heckedKey":"abc","lifeOSVerifiedKey":"def"})"},
        {"a value that is no text", R"({"lifeOSCheckedKey":{"key":"abc"},"lifeOSVerifiedKey":"def"})"},
        {"a missing name", R"({"lifeOSVerifiedKey":"def","streak":4})"},
        {"quotes and brackets in the values",
         R"({"lifeOSCheckedKey":"a\"bc}","streak":[1,{"x":"}\"ghi"}],"lifeOSVerifiedKey":"def]"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(FileMode::writeFile(store + QStringLiteral("/state.json"), c.state));
        const QString snapshot = make();
        const QByteArray copied = readAll(snapshot + QStringLiteral("/state.json"));
        EXPECT_FALSE(copied.contains("abc")) << copied.constData();
        EXPECT_FALSE(copied.contains("\"def")) << copied.constData();

        QJsonObject expected = QJsonDocument::fromJson(c.state).object();
        expected.insert(QLatin1String("lifeOSCheckedKey"), QString());
        expected.insert(QLatin1String("lifeOSVerifiedKey"), QString());
        EXPECT_EQ(copied, QJsonDocument(expected).toJson(QJsonDocument::Indented));
        // The manifest's digest is of those bytes.
        const QJsonObject files =
            QJsonDocument::fromJson(readAll(snapshot + QStringLiteral("/manifest.json")))
                .object()
                .value(QLatin1String("files"))
                .toObject();
        EXPECT_EQ(files.value(QLatin1String("state.json")).toString(),
                  QString::fromLatin1(QCryptographicHash::hash(copied, QCryptographicHash::Sha256).toHex()));
    }
}

TEST_F(CloudBackupTest, VerifyRefusesAnyChangeAfterCreation)
{
    struct Case
    {
        const char* name;
        std::function<void(const QString& snapshot, const QString& outside)> damage;
    };

    const auto rewriteManifest = [](const QString& snapshot, const std::function<void(QJsonObject&)>& edit) {
        QJsonObject manifest =
            QJsonDocument::fromJson(readAll(snapshot + QStringLiteral("/manifest.json"))).object();
        edit(manifest);
        FileMode::writeFile(snapshot + QStringLiteral("/manifest.json"), JsonBytes::compact(manifest));
    };
    const Case cases[] = {
        {"version 2",
         [&](const QString& s, const QString&) {
             rewriteManifest(s, [](QJsonObject& m) { m[QLatin1String("version")] = 2; });
         }},
        {"no files",
         [&](const QString& s, const QString&) {
             rewriteManifest(s, [](QJsonObject& m) { m[QLatin1String("files")] = QJsonObject(); });
         }},
        {"no settings",
         [&](const QString& s, const QString&) {
             rewriteManifest(s, [](QJsonObject& m) {
                 QJsonObject files = m[QLatin1String("files")].toObject();
                 files.remove(QLatin1String("settings.json"));
                 m[QLatin1String("files")] = files;
             });
         }},
        {"foreign name",
         [&](const QString& s, const QString&) {
             FileMode::writeFile(s + QStringLiteral("/config.json"), "{}");
             rewriteManifest(s, [](QJsonObject& m) {
                 QJsonObject files = m[QLatin1String("files")].toObject();
                 files[QLatin1String("config.json")] = CloudBackup::digest("{}");
                 m[QLatin1String("files")] = files;
             });
         }},
        {"one byte changed",
         [](const QString& s, const QString&) {
             QByteArray bytes = readAll(s + QStringLiteral("/journal.md"));
             bytes[0] = 'X';
             FileMode::writeFile(s + QStringLiteral("/journal.md"), bytes);
         }},
        {"link out of the folder",
         [](const QString& s, const QString& out) {
             FileMode::writeFile(out, readAll(s + QStringLiteral("/journal.md")));
             QFile::remove(s + QStringLiteral("/journal.md"));
             FileMode::link(out, s + QStringLiteral("/journal.md"));
         }},
    };
    int index = 0;
    for (const auto& c : cases) {
        const QString snapshot = make(snapshotTime.addSecs(index));
        c.damage(snapshot, outside(QStringLiteral("elsewhere-%1").arg(index++)));
        const auto verified = CloudBackup::verify(snapshot);
        ASSERT_FALSE(verified.has_value()) << c.name;
        EXPECT_EQ(failureOf(verified.error()), Failure::invalid) << c.name;
        const auto listed = CloudBackup::snapshots(cloud);
        ASSERT_TRUE(listed.has_value());
        for (const auto& s : *listed) {
            EXPECT_NE(s.path, snapshot) << c.name;
        }
    }
}

TEST_F(CloudBackupTest, AnInterruptedCreationLeavesThePreviousSnapshotCurrent)
{
    const QString previous = make();
    bool finished = false;
    for (int change = 0; !finished && change < 100; ++change) {
        const auto made = CloudBackup::create(
            store, Config{}, cloud, snapshotTime.addSecs(60), [change](int at) { return at == change; });
        finished = made.has_value();
        const auto current = CloudBackup::current(cloud);
        ASSERT_TRUE(current.has_value()) << "change " << change;
        EXPECT_TRUE(stagingLeft().isEmpty()) << "change " << change;
        const auto listed = CloudBackup::snapshots(cloud);
        ASSERT_TRUE(listed.has_value());
        if (finished) {
            EXPECT_EQ(*current, *made);
        } else if (*current != previous) {
            // Only the pointer's own write may fail once the new snapshot is in place; then it is whole.
            EXPECT_EQ(listed->front().path, *current) << "change " << change;
        }
        // Whatever the point of failure, every published snapshot is whole.
        for (const auto& s : *listed) {
            EXPECT_TRUE(CloudBackup::verify(s.path).has_value());
        }
        // Start each round from the previous snapshot alone.
        for (const auto& s : *listed) {
            if (s.path != previous) {
                QDir(s.path).removeRecursively();
            }
        }
        FileMode::writeFile(cloud + QStringLiteral("/current.json"),
                            R"({"snapshot":")" + QFileInfo(previous).fileName().toLatin1() + R"("})");
    }
    EXPECT_TRUE(finished);
}

TEST_F(CloudBackupTest, RefusesUnsafeSources)
{
    FileMode::writeFile(outside(QStringLiteral("foreign.json")), "{}");
    QFile::remove(store + QStringLiteral("/state.json"));
    ASSERT_TRUE(
        FileMode::link(outside(QStringLiteral("foreign.json")), store + QStringLiteral("/state.json")));
    auto made = CloudBackup::create(store, Config{}, cloud, snapshotTime);
    ASSERT_FALSE(made.has_value());
    EXPECT_EQ(failureOf(made.error()), Failure::unsafePath);

    QFile::remove(store + QStringLiteral("/state.json"));
    FileMode::writeFile(store + QStringLiteral("/state.json"), "[1, 2]");
    made = CloudBackup::create(store, Config{}, cloud, snapshotTime);
    ASSERT_FALSE(made.has_value());
    EXPECT_EQ(failureOf(made.error()), Failure::invalid);
    EXPECT_TRUE(stagingLeft().isEmpty());
    EXPECT_FALSE(QFile::exists(cloud + QStringLiteral("/current.json")));

    FileMode::writeFile(store + QStringLiteral("/state.json"), "{}");
    QDir(cloud + QStringLiteral("/snapshots")).removeRecursively();
    QDir().mkpath(outside(QStringLiteral("other")));
    ASSERT_TRUE(FileMode::link(outside(QStringLiteral("other")), cloud + QStringLiteral("/snapshots")));
    made = CloudBackup::create(store, Config{}, cloud, snapshotTime);
    ASSERT_FALSE(made.has_value());
    EXPECT_EQ(failureOf(made.error()), Failure::unsafePath);
    const auto listed = CloudBackup::snapshots(cloud);
    ASSERT_FALSE(listed.has_value());
    EXPECT_EQ(failureOf(listed.error()), Failure::unsafePath);
}

TEST_F(CloudBackupTest, TheSyncedFolderMayItselfBeALinkButNothingBelowIt)
{
    const QString service = outside(QStringLiteral("service/Zelmar"));
    ASSERT_TRUE(QDir().mkpath(service));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(cloud).path()));
    ASSERT_TRUE(FileMode::link(service, cloud));

    const QString snapshot = make();
    ASSERT_FALSE(snapshot.isEmpty());
    EXPECT_TRUE(snapshot.startsWith(QFileInfo(service).canonicalFilePath() + QStringLiteral("/snapshots/")));
    const auto current = CloudBackup::current(cloud);
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(QFileInfo(*current).canonicalFilePath(), snapshot);

    // A link one level down is still refused.
    QDir(service + QStringLiteral("/snapshots")).removeRecursively();
    QDir().mkpath(outside(QStringLiteral("other")));
    ASSERT_TRUE(FileMode::link(outside(QStringLiteral("other")), service + QStringLiteral("/snapshots")));
    const auto made = CloudBackup::create(store, Config{}, cloud, snapshotTime);
    ASSERT_FALSE(made.has_value());
    EXPECT_EQ(failureOf(made.error()), Failure::unsafePath);
}

TEST_F(CloudBackupTest, ListsNewestFirstAndLeavesOutForeignEntries)
{
    EXPECT_TRUE(CloudBackup::snapshots(cloud)->empty());
    const QString older = make(snapshotTime);
    const QString a = make(snapshotTime.addSecs(10));
    const QString b = make(snapshotTime.addSecs(10));
    QDir().mkpath(cloud + QStringLiteral("/snapshots/.staging-") + QFileInfo(a).fileName());
    QDir().mkpath(cloud + QStringLiteral("/snapshots/not-a-uuid"));
    // A snapshot folder that is a link to one elsewhere is not listed.
    const QString moved = outside(QStringLiteral("moved"));
    ASSERT_TRUE(QDir().rename(older, moved));
    ASSERT_TRUE(FileMode::link(moved, older));

    const auto listed = CloudBackup::snapshots(cloud);
    ASSERT_TRUE(listed.has_value());
    ASSERT_EQ(listed->size(), 2U);
    // Two snapshots of the same moment are ordered by their names. (std::minmax returns references: it must
    // be given names that outlive it.)
    const QString nameA = QFileInfo(a).fileName();
    const QString nameB = QFileInfo(b).fileName();
    const auto [first, second] = std::minmax(nameA, nameB);
    EXPECT_EQ((*listed)[0].id(), first);
    EXPECT_EQ((*listed)[1].id(), second);
}

TEST_F(CloudBackupTest, PruneKeepsTheNewestAndTheCurrent)
{
    std::vector<QString> made;
    for (int i = 0; i < 20; ++i) {
        made.push_back(make(snapshotTime.addSecs(i)));
    }
    QDir().mkpath(cloud + QStringLiteral("/snapshots/.staging-") + QFileInfo(made[0]).fileName());
    const auto pointTo = [&](const QString& snapshot) {
        FileMode::writeFile(cloud + QStringLiteral("/current.json"),
                            R"({"snapshot":")" + QFileInfo(snapshot).fileName().toLatin1() + R"("})");
    };

    struct Case
    {
        const char* name;
        int keeping;
        int currentIndex;
        std::size_t disposed;
    };

    const Case cases[] = {
        {"current among the newest", 14, 19, 6},
        {"current is the oldest", 14, 0, 5},
        {"keeping zero", 0, 0, 18},
        {"keeping negative", -3, 19, 19},
    };
    for (const auto& c : cases) {
        pointTo(made[static_cast<std::size_t>(c.currentIndex)]);
        std::vector<QString> disposed;
        const auto pruned = CloudBackup::prune(
            cloud, c.keeping, [&](const QString& path) -> Result<void, CloudBackup::Error> {
                disposed.push_back(path);
                return {};
            });
        ASSERT_TRUE(pruned.has_value()) << c.name;
        EXPECT_EQ(disposed.size(), c.disposed) << c.name;
        for (const auto& path : disposed) {
            EXPECT_NE(QFileInfo(path).fileName(),
                      QFileInfo(made[static_cast<std::size_t>(c.currentIndex)]).fileName());
            EXPECT_NE(QFileInfo(path).fileName(), QFileInfo(made[19]).fileName());
            EXPECT_FALSE(QFileInfo(path).fileName().startsWith(QLatin1Char('.')));
        }
    }

    // Without a readable pointer nothing is removed.
    for (const QByteArray& pointer : {QByteArray(), QByteArray(R"({"snapshot":"../escape"})")}) {
        QFile::remove(cloud + QStringLiteral("/current.json"));
        if (!pointer.isEmpty()) {
            FileMode::writeFile(cloud + QStringLiteral("/current.json"), pointer);
        }
        int calls = 0;
        const auto pruned =
            CloudBackup::prune(cloud, 1, [&](const QString&) -> Result<void, CloudBackup::Error> {
                ++calls;
                return {};
            });
        EXPECT_FALSE(pruned.has_value());
        EXPECT_EQ(calls, 0);
    }
    EXPECT_EQ(failureOf(CloudBackup::current(cloud).error()), Failure::invalid);
}

}  // namespace
