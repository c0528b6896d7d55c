#include "app/viewmodels/window/DraftSave.h"

#include <QLocale>

#include <gtest/gtest.h>

#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "app/viewmodels/window/MainModel.h"
#include "support/PageFixture.h"

namespace {

/// The program's world started over stored settings with an emergency code and two steps.
class DraftSaveTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        Config armed = store->config();
        armed.enabled = false;
        armed.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$1$00");
        armed.emergencySalt = QStringLiteral("sel");
        armed.resetHour = 6;
        armed.steps = {Step(), Step()};
        ASSERT_TRUE(store->update(armed));
        // A new start over the armed settings.
        world.reset();
        openWorld();
    }

    void edit(const std::function<void(Config&)>& change)
    {
        Config draft = model->settingsDraft().draft();
        change(draft);
        model->settingsDraft().setDraft(draft);
    }
};

TEST_F(DraftSaveTest, ProtectedFieldsComeBackFromTheStoredSettings)
{
    Config stored;
    stored.enabled = false;
    stored.emergencyCodeHash = QStringLiteral("stored-hash");
    stored.emergencySalt = QStringLiteral("stored-salt");
    stored.emergencyPerMonth = 2;
    stored.resetHour = 6;
    stored.resetMinute = 30;
    stored.activeWeekdays = {2, 3};
    stored.steps = {Step()};

    Config draft;
    draft.enabled = true;
    draft.emergencyCodeHash = QStringLiteral("other");
    draft.emergencySalt = QStringLiteral("other");
    draft.emergencyPerMonth = 9;
    draft.resetHour = 9;
    draft.resetMinute = 15;
    draft.activeWeekdays = {1};
    draft.steps = {};
    draft.why = QStringLiteral("pour moi");

    const Config free = DraftSave::guarded(draft, stored, false);
    EXPECT_FALSE(free.enabled);
    EXPECT_EQ(free.emergencyCodeHash, stored.emergencyCodeHash);
    EXPECT_EQ(free.emergencySalt, stored.emergencySalt);
    EXPECT_EQ(free.emergencyPerMonth, 9);
    EXPECT_EQ(free.resetHour, 9);
    EXPECT_TRUE(free.steps.empty());
    EXPECT_EQ(free.why, draft.why);

    const Config engaged = DraftSave::guarded(draft, stored, true);
    EXPECT_EQ(engaged.emergencyPerMonth, 2);
    EXPECT_EQ(engaged.resetHour, 6);
    EXPECT_EQ(engaged.resetMinute, 30);
    EXPECT_EQ(engaged.activeWeekdays, stored.activeWeekdays);
    EXPECT_EQ(engaged.steps, stored.steps);
    EXPECT_EQ(engaged.why, draft.why);

    // Steps the user kept during a commitment are the user's.
    draft.steps = {Step(), Step(), Step()};
    EXPECT_EQ(DraftSave::guarded(draft, stored, true).steps.size(), 3U);
}

TEST_F(DraftSaveTest, ASaveStoresTheDraftButNeverTheSwitchOrTheCode)
{
    edit([](Config& c) {
        c.why = QStringLiteral("pour moi");
        c.enabled = true;
        c.emergencyCodeHash = QStringLiteral("other");
    });
    EXPECT_TRUE(DraftSave::isDirty(*model, *store));

    ASSERT_TRUE(DraftSave::save(*model, *store, fakeClock.now()));
    EXPECT_EQ(store->config().why, QStringLiteral("pour moi"));
    EXPECT_FALSE(store->config().enabled);
    EXPECT_EQ(store->config().emergencyCodeHash, QStringLiteral("pbkdf2-sha256$1$00"));
    // The draft becomes what was stored, so no second save follows.
    EXPECT_EQ(model->settingsDraft().draft(), store->config());
    EXPECT_FALSE(DraftSave::isDirty(*model, *store));
}

TEST_F(DraftSaveTest, AFailureKeepsTheEditsAndTellsTheEditorUntilASaveSucceeds)
{
    model->ritualEditor().setFolderMessage(QStringLiteral("Autre message"));
    vault->loadFailure = CredentialVault::Failure::unreadable;
    edit([](Config& c) { c.why = QStringLiteral("gardé"); });

    EXPECT_FALSE(DraftSave::save(*model, *store, fakeClock.now()));
    EXPECT_EQ(model->settingsDraft().draft().why, QStringLiteral("gardé"));
    EXPECT_EQ(model->settingsDraft().saveError(), SettingsSaveFailure::text());
    EXPECT_EQ(model->ritualEditor().folderMessage(), SettingsSaveFailure::text());

    vault->loadFailure.reset();
    store->retryCredentialAccess();
    ASSERT_TRUE(DraftSave::save(*model, *store, fakeClock.now()));
    EXPECT_FALSE(model->settingsDraft().saveError().has_value());
    EXPECT_FALSE(model->ritualEditor().folderMessage().has_value());
    EXPECT_EQ(store->config().why, QStringLiteral("gardé"));

    // Another editor message survives a successful save.
    model->ritualEditor().setFolderMessage(QStringLiteral("Autre message"));
    edit([](Config& c) { c.why = QStringLiteral("encore"); });
    ASSERT_TRUE(DraftSave::save(*model, *store, fakeClock.now()));
    EXPECT_EQ(model->ritualEditor().folderMessage(), QStringLiteral("Autre message"));
}

TEST_F(DraftSaveTest, RevertingDropsTheEditsAndTheError)
{
    model->settingsDraft().setSaveError(SettingsSaveFailure::text());
    edit([](Config& c) { c.why = QStringLiteral("perdu"); });
    DraftSave::revert(*model, *store);
    EXPECT_EQ(model->settingsDraft().draft(), store->config());
    EXPECT_FALSE(model->settingsDraft().saveError().has_value());
}

TEST(DraftSaveLabel, EmptyUntilTheFirstSaveThenItsTime)
{
    const QTimeZone paris("Europe/Paris");
    EXPECT_EQ(DraftSave::savedLabel(std::nullopt, paris), QString());
    const QDateTime at(QDate(2026, 3, 7), QTime(7, 5), paris);
    EXPECT_EQ(DraftSave::savedLabel(at.toUTC(), paris),
              QStringLiteral("Enregistré à ") + QLocale().toString(QTime(7, 5), QLocale::ShortFormat));
}

}  // namespace
