#include "core/model/SettingsBackup.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QDateTime moment()
{
    return QDateTime::fromMSecsSinceEpoch(Q_INT64_C(1772865000500), QTimeZone::utc());
}

}  // namespace

TEST(SettingsBackupTest, ReadsBackWhatItExports)
{
    Config settings;
    settings.resetHour = 6;
    settings.morningName = u"Réveil"_s;
    const auto bytes = SettingsBackup::exportFile(settings, moment(), u"2.4"_s);
    ASSERT_TRUE(bytes);
    const std::optional<Config> read = SettingsBackup::read(*bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->resetHour, 6);
    EXPECT_EQ(read->morningName, u"Réveil"_s);
    EXPECT_EQ(read->steps, settings.steps);
    EXPECT_EQ(SettingsBackup::information(*bytes), (SettingsBackup::Information{moment(), u"2.4"_s}));
}
