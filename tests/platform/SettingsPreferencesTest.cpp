/*
 * Stores preferences in a file under a temporary root and reads them back through separate
 * SettingsPreferences objects, so that what is compared went through the disk and not through one
 * object's memory. The last test puts things in the file's place that must not be read, and checks
 * that a failed write is reported while the value still holds in the object that set it.
 */
#include "platform/linux/SettingsPreferences.h"

#include <functional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/Paths.h"
#include "support/BoundedChild.h"
#include "support/FileMode.h"

namespace {

using namespace Qt::Literals::StringLiterals;

struct PreferenceCase
{
    const char* name;
    QVariant stored;
    /// How a reader takes the value back: the type it asks for.
    QMetaType::Type readAs;
};

TEST(SettingsPreferences, ValuesComeBackInAnotherProcessAsTheyWereStored)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString file = Paths::under(root.path()).userDefaultsFile();
    const QDateTime blockedUntil(QDate(2026, 3, 2), QTime(6, 45, 12), Qt::UTC);

    // The lists cover shapes that a text format easily mixes up: a list of one must not come back
    // as something else, and the single entry "a,b" must not come back as two.
    const PreferenceCase preferenceCases[] = {
        {"counter", 3, QMetaType::Int},
        {"flag true", true, QMetaType::Bool},
        {"flag false", false, QMetaType::Bool},
        {"date", blockedUntil, QMetaType::QDateTime},
        {"text", u"Zélmar, «matin»"_s, QMetaType::QString},
        {"one language", QStringList{u"en"_s}, QMetaType::QStringList},
        {"two languages", QStringList{u"fr"_s, u"en"_s}, QMetaType::QStringList},
        {"list of a comma", QStringList{u"a,b"_s}, QMetaType::QStringList},
    };
    {
        // The writer is destroyed at the end of this block, before the reader is made.
        SettingsPreferences writer(file);
        for (const PreferenceCase& c : preferenceCases) {
            ASSERT_TRUE(writer.setValue(QString::fromLatin1(c.name), c.stored));
        }
    }
    ASSERT_TRUE(QFile::exists(file));

    const SettingsPreferences reader(file);
    for (const PreferenceCase& c : preferenceCases) {
        SCOPED_TRACE(c.name);
        QVariant read = reader.value(QString::fromLatin1(c.name));
        ASSERT_TRUE(read.isValid());
        // The file may give a value back in another type, such as text for a number, so it is
        // converted to the type a reader asks for before the comparison.
        ASSERT_TRUE(read.convert(QMetaType(c.readAs)));
        EXPECT_EQ(read, c.stored);
    }
    EXPECT_FALSE(reader.value(u"never stored"_s).isValid());
}

TEST(SettingsPreferences, EachChangeIsOnDiskAtOnce)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString file = Paths::under(root.path()).userDefaultsFile();
    SettingsPreferences preferences(file);

    // Read by a second object while the first one lives, as after a crash of the writer.
    ASSERT_TRUE(preferences.setValue(u"codeFailures"_s, 4));
    EXPECT_EQ(SettingsPreferences(file).value(u"codeFailures"_s).toInt(), 4);

    ASSERT_TRUE(preferences.remove(u"codeFailures"_s));
    EXPECT_FALSE(SettingsPreferences(file).value(u"codeFailures"_s).isValid());
    EXPECT_FALSE(preferences.value(u"codeFailures"_s).isValid());
}

TEST(SettingsPreferences, AFileThatIsNoPreferencesFileIsNeverReadAndWritesSaySo)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString file = Paths::under(root.path()).userDefaultsFile();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));

    // A pipe would hold the program before it starts: it is never opened.
    {
        // Opening a pipe for reading normally blocks until something opens it for writing, and
        // nothing here does.
        const FileMode::Fifo pipe(file);
        ASSERT_TRUE(pipe.made());
        SettingsPreferences preferences(file);
        EXPECT_FALSE(preferences.setValue(u"codeFailures"_s, 3));
        // The value still holds for this run.
        EXPECT_EQ(preferences.value(u"codeFailures"_s).toInt(), 3);
        EXPECT_EQ(pipe.readers(), 0);
    }
    ASSERT_TRUE(QFile::remove(file));

    // Neither a device nor a huge file is pulled into memory.
    for (const auto& place : std::vector<std::function<bool()>>{
             [&] { return FileMode::link(u"/dev/zero"_s, file); },
             [&] { return BoundedChild::sparseFile(file, qint64{6} << 30); },
         }) {
        ASSERT_TRUE(place());
        // The check runs in a child, away from the test's own process, because reading /dev/zero
        // never reaches an end and the sparse file claims 6 × 2^30 bytes, or 6 GiB.
        EXPECT_TRUE(BoundedChild::runs([&] {
            SettingsPreferences preferences(file);
            return !preferences.value(u"codeFailures"_s).isValid()
                   && !preferences.setValue(u"codeFailures"_s, 1);
        }));
        // For the device this removes only the link, which frees the path for the next case.
        ASSERT_TRUE(QFile::remove(file));
    }

    // A write that cannot reach the disk says so, and a later one that can says so too.
    const QString folder = QFileInfo(file).path();
    // With a plain file where the folder belongs, the preferences file can be neither created nor
    // opened.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    ASSERT_TRUE(FileMode::writeFile(folder, "a file where the folder should be"));
    SettingsPreferences preferences(file);
    EXPECT_FALSE(preferences.setValue(u"codeFailures"_s, 5));
    EXPECT_EQ(preferences.value(u"codeFailures"_s).toInt(), 5);
    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir().mkpath(folder));
    // The same object that failed above must recover once the folder is back, without being made
    // anew.
    EXPECT_TRUE(preferences.setValue(u"codeFailures"_s, 6));
    EXPECT_EQ(SettingsPreferences(file).value(u"codeFailures"_s).toInt(), 6);
}

}  // namespace
