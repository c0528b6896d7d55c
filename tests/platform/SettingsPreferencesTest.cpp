#include "platform/linux/SettingsPreferences.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "core/Paths.h"

namespace {

using namespace Qt::Literals::StringLiterals;

struct Case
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

    const Case cases[] = {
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
        SettingsPreferences writer(file);
        for (const Case& c : cases) {
            writer.setValue(QString::fromLatin1(c.name), c.stored);
        }
    }
    ASSERT_TRUE(QFile::exists(file));

    const SettingsPreferences reader(file);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariant read = reader.value(QString::fromLatin1(c.name));
        ASSERT_TRUE(read.isValid());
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
    preferences.setValue(u"codeFailures"_s, 4);
    EXPECT_EQ(SettingsPreferences(file).value(u"codeFailures"_s).toInt(), 4);

    preferences.remove(u"codeFailures"_s);
    EXPECT_FALSE(SettingsPreferences(file).value(u"codeFailures"_s).isValid());
    EXPECT_FALSE(preferences.value(u"codeFailures"_s).isValid());
}

}  // namespace
