#include "core/nextaction/NextActionStorage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/FileMode.h"

namespace {

using NextActionStorage::SaveError;

const QDateTime kTimeboxStart = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);

NextActionDocument documentWith(const QString& text)
{
    return NextActionDocument::make(NextActionPlan::make(text, {}, 10), std::nullopt);
}

class NextActionStorageTest : public ::testing::Test
{
protected:
    QString folder() const { return m_dir.filePath(QStringLiteral("store")); }

    QString current() const { return QDir(folder()).filePath(QStringLiteral("next-action.json")); }

    QString previous() const { return QDir(folder()).filePath(QStringLiteral("next-action.previous.json")); }

    static QByteArray bytesOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void put(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    void saveOrFail(const NextActionDocument& document) const
    {
        ASSERT_TRUE(NextActionStorage::save(document, folder()).has_value());
    }

    QTemporaryDir m_dir;
};

TEST_F(NextActionStorageTest, FirstSavesMakePrivateFilesAndKeepTheReplacedCopyByteForByte)
{
    const NextActionStorage::LoadResult empty = NextActionStorage::load(folder());
    EXPECT_EQ(empty.document.plan.minutes, 25);
    EXPECT_FALSE(empty.unreadable || empty.recoveredBackup || empty.interrupted || empty.futureFormat);

    saveOrFail(documentWith(QStringLiteral("Un")));
    EXPECT_EQ(FileMode::of(folder()), 0700);
    EXPECT_EQ(FileMode::of(current()), 0600);
    EXPECT_FALSE(QFile::exists(previous()));

    const QByteArray first = bytesOf(current());
    saveOrFail(documentWith(QStringLiteral("Deux")));
    EXPECT_EQ(bytesOf(previous()), first);
    EXPECT_EQ(FileMode::of(previous()), 0600);
    EXPECT_EQ(NextActionStorage::load(folder()).document.plan.text, QStringLiteral("Deux"));
}

TEST_F(NextActionStorageTest, TornCurrentFileFallsBackToPreviousAndNeverReplacesIt)
{
    saveOrFail(documentWith(QStringLiteral("Bon")));
    saveOrFail(documentWith(QStringLiteral("Courant")));
    const QByteArray good = bytesOf(previous());
    put(current(), bytesOf(current()).left(20));

    const NextActionStorage::LoadResult loaded = NextActionStorage::load(folder());
    EXPECT_TRUE(loaded.recoveredBackup);
    EXPECT_FALSE(loaded.unreadable);
    EXPECT_EQ(loaded.document.plan.text, QStringLiteral("Bon"));

    saveOrFail(documentWith(QStringLiteral("Nouveau")));
    EXPECT_EQ(bytesOf(previous()), good);
    EXPECT_EQ(NextActionStorage::load(folder()).document.plan.text, QStringLiteral("Nouveau"));
}

TEST_F(NextActionStorageTest, OversizedOrLinkedFilesAreSkippedAndBlockEverySave)
{
    saveOrFail(documentWith(QStringLiteral("Bon")));
    saveOrFail(documentWith(QStringLiteral("Courant")));
    const QByteArray valid = bytesOf(current());

    // Exactly the limit is still read; one byte more is not.
    QByteArray padded = valid;
    padded.chop(1);
    put(current(), padded + QByteArray(NextActionStorage::maxBytes - valid.size(), ' ') + "}");
    EXPECT_EQ(NextActionStorage::load(folder()).document.plan.text, QStringLiteral("Courant"));
    put(current(), padded + QByteArray(NextActionStorage::maxBytes - valid.size() + 1, ' ') + "}");
    EXPECT_TRUE(NextActionStorage::load(folder()).recoveredBackup);
    EXPECT_EQ(NextActionStorage::save(documentWith(QStringLiteral("x")), folder()).error(),
              SaveError::noWritePermission);

    // A link to a valid file is never followed, neither to read nor to write.
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere.json"));
    put(elsewhere, valid);
    ASSERT_TRUE(QFile::remove(current()));
    ASSERT_TRUE(QFile::link(elsewhere, current()));
    const NextActionStorage::LoadResult linked = NextActionStorage::load(folder());
    EXPECT_TRUE(linked.recoveredBackup);
    EXPECT_EQ(linked.document.plan.text, QStringLiteral("Bon"));
    EXPECT_EQ(NextActionStorage::save(documentWith(QStringLiteral("x")), folder()).error(),
              SaveError::noWritePermission);
    EXPECT_EQ(bytesOf(elsewhere), valid);

    // A folder that is itself a link still loads but refuses every save.
    ASSERT_TRUE(QFile::remove(current()));
    const QString alias = m_dir.filePath(QStringLiteral("alias"));
    ASSERT_TRUE(QFile::link(folder(), alias));
    EXPECT_EQ(NextActionStorage::load(alias).document.plan.text, QStringLiteral("Bon"));
    EXPECT_EQ(NextActionStorage::save(documentWith(QStringLiteral("x")), alias).error(),
              SaveError::noWritePermission);
}

TEST_F(NextActionStorageTest, NewerFormatIsReportedAndNeverOverwritten)
{
    saveOrFail(documentWith(QStringLiteral("Bon")));
    saveOrFail(documentWith(QStringLiteral("Courant")));

    const struct
    {
        bool inPrevious;
        const char* bytes;
        bool future;
    } cases[] = {
        {false, R"({"version":2,"plan":{}})", true},
        {false, R"({"version":2.5})", true},
        {true, R"({"version":3})", true},
        {false, R"({"version":"2"})", false},
        {false, R"([{"version":2}])", false},
    };

    for (const auto& test : cases) {
        const QString path = test.inPrevious ? previous() : current();
        const QByteArray kept = bytesOf(path);
        put(path, test.bytes);
        const NextActionStorage::LoadResult loaded = NextActionStorage::load(folder());
        EXPECT_EQ(loaded.futureFormat, test.future) << test.bytes;
        EXPECT_EQ(loaded.unreadable, test.future) << test.bytes;
        if (test.future) {
            EXPECT_TRUE(loaded.document.plan.text.isEmpty());
            EXPECT_EQ(NextActionStorage::save(documentWith(QStringLiteral("x")), folder()).error(),
                      SaveError::noWritePermission);
            EXPECT_EQ(bytesOf(path), QByteArray(test.bytes));
        } else {
            EXPECT_TRUE(loaded.recoveredBackup) << test.bytes;
        }
        put(path, kept);
    }
}

TEST_F(NextActionStorageTest, RunningTimeboxLoadsPausedAndInvalidDocumentsAreRefused)
{
    FocusTimebox box = FocusTimebox::start(QStringLiteral("Écrire"), 25, kTimeboxStart);
    box.checkpoint(kTimeboxStart.addSecs(300));
    saveOrFail(NextActionDocument::make(NextActionPlan::make(QStringLiteral("Écrire"), {}, 25), box));
    const QByteArray written = bytesOf(current());

    const NextActionStorage::LoadResult loaded = NextActionStorage::load(folder());
    EXPECT_TRUE(loaded.interrupted);
    ASSERT_TRUE(loaded.document.timebox);
    EXPECT_EQ(loaded.document.timebox->phase(), FocusPhase::paused);
    EXPECT_EQ(loaded.document.timebox->elapsed(), 300);
    EXPECT_EQ(bytesOf(current()), written);

    NextActionDocument bad = documentWith(QStringLiteral("x"));
    bad.plan.minutes = 181;
    EXPECT_EQ(NextActionStorage::save(bad, folder()).error(), SaveError::invalidValue);
    EXPECT_EQ(bytesOf(current()), written);
    EXPECT_FALSE(QFile::exists(previous()));
}

TEST_F(NextActionStorageTest, UnusableFilesAloneLoadAsUnreadable)
{
    ASSERT_TRUE(QDir().mkpath(folder()));
    put(previous(), "pas du json");
    const NextActionStorage::LoadResult loaded = NextActionStorage::load(folder());
    EXPECT_TRUE(loaded.unreadable);
    EXPECT_FALSE(loaded.recoveredBackup);
    // A readable, merely damaged file does not stop a save.
    saveOrFail(documentWith(QStringLiteral("Neuf")));
    EXPECT_EQ(bytesOf(previous()), QByteArray("pas du json"));
}

}  // namespace
