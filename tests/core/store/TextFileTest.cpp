/*
 * Runs TextFile's read, append and replace, and the pending-restore check of StoreFiles, against
 * real entries on disk. The fixture gives each test a new private directory; a test puts files,
 * folders, links or a pipe into it, calls the operation, then checks the result by other means:
 * raw bytes and permission bits through FileMode, the kind of entry through QFileInfo. A refused
 * append is checked by its return value and also by what it left untouched.
 */
#include "core/store/TextFile.h"

#include <functional>
#include <vector>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/store/StoreFiles.h"
#include "support/FileMode.h"

namespace {

class TextFileTest : public ::testing::Test
{
protected:
    // A failed assertion in SetUp keeps the test body from running, so no test works in a root
    // with wider permissions.
    void SetUp() override { ASSERT_TRUE(FileMode::set(root.path(), 0700)); }

    QString file(const char* name) const { return root.path() + QLatin1Char('/') + QLatin1String(name); }

    // GoogleTest builds a new fixture object for each test, so no entry carries over; the
    // directory is removed with the object.
    QTemporaryDir root;
};

TEST_F(TextFileTest, ReadGivesBackTheExactTextOrSaysWhyNot)
{
    // A byte-order mark and a carriage return survive a read and an encoding unchanged.
    const QByteArray bytes = QByteArrayLiteral("\xEF\xBB\xBF# Journal\r\nL\xC3\xA9o \xF0\x9F\x8C\x85\n");
    ASSERT_TRUE(FileMode::writeFile(file("text.md"), bytes));
    const Result<QString, TextFile::ReadError> text = TextFile::read(file("text.md"));
    ASSERT_TRUE(text.has_value());
    // The four bytes F0 9F 8C 85 become two QChars in the QString and must come back as the same
    // four.
    EXPECT_EQ(text->toUtf8(), bytes);

    EXPECT_EQ(TextFile::read(file("missing.md")), make_unexpected(TextFile::ReadError::missing));
    // E9 is a whole letter in Latin-1, but in UTF-8 it opens a three-byte sequence, and the line
    // feed after it cannot continue one.
    ASSERT_TRUE(FileMode::writeFile(file("latin1.md"), "caf\xE9\n"));
    EXPECT_EQ(TextFile::read(file("latin1.md")), make_unexpected(TextFile::ReadError::notText));
    ASSERT_TRUE(QDir().mkpath(file("folder.md")));
    EXPECT_EQ(TextFile::read(file("folder.md")), make_unexpected(TextFile::ReadError::unreadable));
}

TEST_F(TextFileTest, TextCutOffInsideACharacterIsNotText)
{
    // Each ends with the first bytes of a character whose last byte never came.
    for (const QByteArray& bytes : {QByteArrayLiteral("# Zelmar\n\xC3"),
                                    QByteArrayLiteral("# Zelmar\n\xE2\x80"),
                                    QByteArrayLiteral("# Zelmar\n\xF0\x9F\x8C"),
                                    QByteArrayLiteral("\xC3")}) {
        SCOPED_TRACE(bytes.toHex().toStdString());
        ASSERT_TRUE(FileMode::writeFile(file("journal.md"), bytes));
        // C3 announces two bytes, E2 three and F0 four, and each sample stops one short. A decoder
        // that holds an unfinished sequence back for more input reports no error by itself, so the
        // end of the file has to be checked as well.
        EXPECT_EQ(TextFile::read(file("journal.md")), make_unexpected(TextFile::ReadError::notText));
    }
}

TEST_F(TextFileTest, AppendGrowsAnExistingFileAndCreatesOnlyAMissingOne)
{
    // With nothing masked out, the 0600 below can only come from append itself; a file requested
    // with 0666 would show up as 0666.
    const FileMode::Umask mask(0);
    ASSERT_TRUE(TextFile::append(file("log.txt"), "one\n"));
    EXPECT_EQ(FileMode::of(file("log.txt")), 0600);
    // Widened on purpose: the second append must narrow an existing file again, not just set the
    // mode at creation.
    ASSERT_TRUE(FileMode::set(file("log.txt"), 0644));
    ASSERT_TRUE(TextFile::append(file("log.txt"), "two\n"));
    EXPECT_EQ(FileMode::readFile(file("log.txt")), QByteArrayLiteral("one\ntwo\n"));
    EXPECT_EQ(FileMode::of(file("log.txt")), 0600);

    // Even with no bytes to write, the missing file is created.
    ASSERT_TRUE(TextFile::append(file("empty.txt"), QByteArray()));
    EXPECT_TRUE(QFileInfo::exists(file("empty.txt")));
}

TEST_F(TextFileTest, AppendNeverReplacesAFileItCannotOpen)
{
    // An existing entry that cannot be opened for writing keeps everything it holds.
    ASSERT_TRUE(QDir().mkpath(file("journal.md")));
    ASSERT_TRUE(FileMode::writeFile(file("journal.md/inside.txt"), "kept"));
    EXPECT_FALSE(TextFile::append(file("journal.md"), "note\n"));
    EXPECT_TRUE(QFileInfo(file("journal.md")).isDir());
    EXPECT_EQ(FileMode::readFile(file("journal.md/inside.txt")), QByteArrayLiteral("kept"));

    // Nor is a pipe nobody reads: the append neither waits for a reader nor puts a file in its place.
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("pipe.md")).constData(), 0600), 0);
    // A plain blocking open of a pipe for writing waits until a reader appears, so a regression
    // here shows up as a hanging test, not as a failed expectation.
    EXPECT_FALSE(TextFile::append(file("pipe.md"), "note\n"));
    EXPECT_FALSE(QFileInfo(file("pipe.md")).isFile());
    EXPECT_EQ(TextFile::read(file("pipe.md")), make_unexpected(TextFile::ReadError::unreadable));

    // A folder that does not exist is not made.
    EXPECT_FALSE(TextFile::append(file("missing/journal.md"), "note\n"));
    EXPECT_FALSE(QFileInfo::exists(file("missing")));
}

TEST_F(TextFileTest, AppendGoesOnlyIntoARegularFileOfTheUserInAPrivateFolder)
{
    // Both link cases lead here. The wide modes serve as evidence: append narrows a file it
    // accepts to 0600, so a followed link would show in the mode as well as in the bytes.
    const QString outside = root.path() + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(FileMode::set(outside, 0755));
    const QString target = outside + QStringLiteral("/notes.txt");
    ASSERT_TRUE(FileMode::writeFile(target, "theirs\n"));
    ASSERT_TRUE(FileMode::set(target, 0644));

    struct Case
    {
        const char* name;
        // Run inside the loop, so its failures carry the case name; an empty path means the case
        // cannot be set up and is skipped.
        std::function<QString()> arrange;  // gives the path appended to
    };

    const std::vector<Case> cases = {
        {"a link in place of the file",
         [&] {
             EXPECT_TRUE(FileMode::link(target, file("journal.md")));
             return file("journal.md");
         }},
        {"a link in place of the folder",
         [&] {
             EXPECT_TRUE(FileMode::link(outside, file("linked")));
             // The last part of this path is a regular file and only its folder is a link, so
             // checking the file alone would miss it.
             return file("linked/notes.txt");
         }},
        {"a folder that is not private and cannot be made so",
         [&] {
             EXPECT_TRUE(QDir().mkpath(file("theirs")));
             if (::chown(QFile::encodeName(file("theirs")).constData(), 65534, 65534) != 0) {
                 return QString();
             }
             return file("theirs/secours.log");
         }},
        {"a file of another user",
         [&] {
             EXPECT_TRUE(FileMode::writeFile(file("foreign.log"), "theirs\n"));
             // When run as root, mode bits would not stop the write, so the refusal has to rest on
             // who owns the file.
             if (::chown(QFile::encodeName(file("foreign.log")).constData(), 65534, 65534) != 0) {
                 return QString();
             }
             return file("foreign.log");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.arrange();
        if (path.isEmpty()) {
            continue;  // only root can give a file away
        }
        EXPECT_FALSE(TextFile::append(path, "note\n"));
        EXPECT_EQ(FileMode::readFile(target), QByteArrayLiteral("theirs\n"));
        EXPECT_EQ(FileMode::of(target), 0644);
        EXPECT_EQ(FileMode::of(outside), 0755);
        EXPECT_FALSE(FileMode::readFile(path).contains("note"));
    }
}

TEST_F(TextFileTest, ReplaceWritesTheWholeFilePrivately)
{
    // The old text is longer so that leftovers show: writing "new\n" over it without truncating
    // would leave "new\nand longer\n".
    ASSERT_TRUE(FileMode::writeFile(file("journal.md"), "old and longer\n"));
    ASSERT_TRUE(FileMode::set(file("journal.md"), 0644));
    ASSERT_TRUE(TextFile::replace(file("journal.md"), "new\n"));
    EXPECT_EQ(FileMode::readFile(file("journal.md")), QByteArrayLiteral("new\n"));
    EXPECT_EQ(FileMode::of(file("journal.md")), 0600);

    // A regular file stands where the folder should be, so the path below it cannot be created and
    // replace has to report failure.
    ASSERT_TRUE(FileMode::writeFile(file("plain"), "x"));
    EXPECT_FALSE(TextFile::replace(file("plain/journal.md"), "new\n"));
}

TEST_F(TextFileTest, RestoreIsPendingWhileItsMarkerLiesInTheFolder)
{
    EXPECT_FALSE(StoreFiles::restorePending(root.path()));
    ASSERT_TRUE(FileMode::writeFile(file(StoreFiles::pendingRestoreName), "{}"));
    EXPECT_TRUE(StoreFiles::restorePending(root.path()));
    // A folder that cannot be looked into is treated as pending too.
    ASSERT_TRUE(FileMode::writeFile(file("plain"), "x"));
    // A regular file used as a folder fails the lookup for root too, which a folder with no
    // permissions would not.
    EXPECT_TRUE(StoreFiles::restorePending(file("plain")));
}

}  // namespace
