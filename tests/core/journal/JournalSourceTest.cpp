/*
 * Checks that reading the journal tells three outcomes apart: missing, text and unreadable. Each
 * test puts a file, link, folder or pipe into its own temporary folder, passes the path to
 * JournalSource::read and looks at the outcome. Only an empty file may give an empty text; damage,
 * closed rights or a wrong kind of file must show up as unreadable.
 */
#include "core/journal/JournalSource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/store/RegularFile.h"
#include "support/BoundedChild.h"

namespace {

using ReadingOutcome = JournalSource::Reading::Outcome;

class JournalSourceTest : public ::testing::Test
{
protected:
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    void write(const char* name, const QByteArray& bytes) const
    {
        // A failed assertion here leaves only this helper, and the calling test goes on. The bytes
        // are flushed when the QFile closes at the end of the scope, before the test reads the
        // path.
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // GoogleTest builds a new fixture for each test, so no file carries over, and the folder is
    // removed with the fixture.
    QTemporaryDir dir;
};

TEST_F(JournalSourceTest, AMissingFileIsMissingAndAnEmptyFileIsAnEmptyText)
{
    EXPECT_EQ(JournalSource::read(path("journal.md")).outcome, ReadingOutcome::missing);
    // The link exists but its target was never created, which counts as missing, not unreadable.
    ASSERT_TRUE(QFile::link(path("nowhere.md"), path("link.md")));
    EXPECT_EQ(JournalSource::read(path("link.md")).outcome, ReadingOutcome::missing);

    write("journal.md", {});
    const JournalSource::Reading empty = JournalSource::read(path("journal.md"));
    EXPECT_EQ(empty.outcome, ReadingOutcome::text);
    EXPECT_TRUE(empty.text.isEmpty());
}

TEST_F(JournalSourceTest, TheContentComesBackExactly)
{
    const QString text = QStringLiteral("## 2026-03-10 — Été\r\nÇa va.\n\n");
    write("journal.md", text.toUtf8());
    const JournalSource::Reading reading = JournalSource::read(path("journal.md"));
    EXPECT_EQ(reading.outcome, ReadingOutcome::text);
    EXPECT_EQ(reading.text, text);
}

TEST_F(JournalSourceTest, InvalidUtf8AFolderAndAClosedFileAreUnreadableNeverEmpty)
{
    // 0xC3 opens a two-byte UTF-8 sequence, and 0x28 cannot continue it.
    write("bad.md", QByteArray("## 2026-03-10\nabc \xC3\x28 def"));
    EXPECT_EQ(JournalSource::read(path("bad.md")).outcome, ReadingOutcome::unreadable);

    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("journal.md")));
    EXPECT_EQ(JournalSource::read(path("journal.md")).outcome, ReadingOutcome::unreadable);

    // A file that cannot even be looked at is not a missing one: a loop of links, a folder in the way.
    ASSERT_TRUE(QFile::link(path("loop-b.md"), path("loop-a.md")));
    ASSERT_TRUE(QFile::link(path("loop-a.md"), path("loop-b.md")));
    EXPECT_EQ(JournalSource::read(path("loop-a.md")).outcome, ReadingOutcome::unreadable);
    write("plain", "x");
    EXPECT_EQ(JournalSource::read(path("plain") + QStringLiteral("/journal.md")).outcome,
              ReadingOutcome::unreadable);

    write("closed.md", "## 2026-03-10\n");
    QFile::setPermissions(path("closed.md"), QFileDevice::Permissions());
    // The superuser can open the file even with all permission bits cleared, so the last check
    // would mean nothing there. The checks above have already run by then.
    QFile probe(path("closed.md"));
    if (probe.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "running with rights that ignore file permissions";
    }
    EXPECT_EQ(JournalSource::read(path("closed.md")).outcome, ReadingOutcome::unreadable);
}

TEST_F(JournalSourceTest, APipeADeviceOrAHugeFileInTheJournalsPlaceIsUnreadableAtOnce)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.md")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero.md")));
    // One byte past the limit is the smallest size that must be refused.
    ASSERT_TRUE(BoundedChild::sparseFile(path("huge.md"), RegularFile::maxJournalBytes + 1));
    for (const char* name : {"pipe.md", "zero.md", "huge.md"}) {
        SCOPED_TRACE(name);
        // Opening the pipe would wait for a writer for good, the device would fill the memory: in a child
        // bounded in memory, which a forgotten wait ends.
        EXPECT_TRUE(BoundedChild::runs([&] {
            ::alarm(60);
            return JournalSource::read(path(name)).outcome == ReadingOutcome::unreadable;
        }));
    }
}

}  // namespace
