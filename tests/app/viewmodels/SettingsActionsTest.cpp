/*
 * Checks how edited settings and a new emergency code reach the store, and what the draft, the
 * typed fields and the notice show afterwards. The code tests put three strings into the model,
 * then call setCode, which reads them back from there and runs the action at the fake clock's
 * time. The outcome is judged by comparing the stored settings and progress with the draft.
 * Failures come from blocked writes, an unreadable vault, a refused check or a running commitment.
 * A refusal must leave the typed strings in place, while a success empties them.
 */
#include "app/viewmodels/shared/SettingsActions.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include "app/viewmodels/lock/CodeBackoff.h"
#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "app/viewmodels/window/DraftSave.h"
#include "core/policy/Emergency.h"
#include "support/PageFixture.h"

namespace {

class SettingsActionsTest : public PageFixture
{
protected:
    // Fills the three fields of the model. The action takes no code as an argument, so this has to
    // run before setCode.
    void type(const QString& old, const QString& fresh, const QString& confirmation)
    {
        model->codes().setOldCode(old);
        model->codes().setNewCode(fresh);
        model->codes().setConfirmCode(confirmation);
    }

    // Reads the clock at each call, so a test that moves fakeClock between two calls changes the
    // moment at which the second one is judged. Returns what the action returns: true only when
    // the code was stored.
    bool setCode()
    {
        return SettingsActions::setEmergencyCode(*store, *model, fakeClock.now(), context->calendar(), wait);
    }

    void expectTyped(const QString& old, const QString& fresh, const QString& confirmation)
    {
        EXPECT_EQ(model->codes().oldCode(), old);
        EXPECT_EQ(model->codes().newCode(), fresh);
        EXPECT_EQ(model->codes().confirmCode(), confirmation);
    }

    // Verifies a code against the stored hash and salt. Comparing with an expected hash would not
    // work after setCode, because the salt is made afresh and cannot be predicted.
    bool opens(const QString& code) const
    {
        return Emergency::verify(code, {store->config().emergencyCodeHash, store->config().emergencySalt});
    }

    // Shared by the setCode calls of one test, so a wrong current code still weighs on the next
    // attempt until the clock has moved on. GoogleTest builds a new fixture for each test, so
    // nothing carries over from one test to another.
    CodeBackoff wait{fakeClock, preferences};
};

TEST_F(SettingsActionsTest, CommitReloadsTheDraftFromTheHardenedSettingsOrKeepsItOnFailure)
{
    // In force since yesterday and on every weekday, so it applies now whatever day the clock
    // shows. It fixes the passes at 2 per month.
    Engagement engagement;
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(10);
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    engagement.emergencyPerMonth = 2;
    commit(engagement);

    Config edited = store->config();
    edited.emergencyPerMonth = 9;
    edited.why = QStringLiteral("pour moi");
    // An error left from before, so that the check for no error below proves that a successful
    // commit clears it.
    model->settingsDraft().setSaveError(SettingsSaveFailure::text());
    ASSERT_TRUE(SettingsActions::commit(edited, *store, *model));
    // The edit asked for 9 passes but the commitment keeps 2. The draft must therefore be reloaded
    // from what was stored: keeping the submitted copy would show 9.
    EXPECT_EQ(store->config().emergencyPerMonth, 2);
    EXPECT_EQ(model->settingsDraft().draft(), store->config());
    EXPECT_EQ(model->settingsDraft().draft().why, QStringLiteral("pour moi"));
    EXPECT_FALSE(model->settingsDraft().saveError().has_value());

    // From here the store cannot complete a commit. The draft keeps the refused text while the
    // store keeps the last one that went through.
    vault->loadFailure = CredentialVault::Failure::unreadable;
    edited.why = QStringLiteral("raté");
    model->settingsDraft().setDraft(edited);
    EXPECT_FALSE(SettingsActions::commit(edited, *store, *model));
    EXPECT_EQ(model->settingsDraft().saveError(), SettingsSaveFailure::text());
    EXPECT_EQ(model->settingsDraft().draft().why, QStringLiteral("raté"));
    EXPECT_EQ(store->config().why, QStringLiteral("pour moi"));
}

TEST_F(SettingsActionsTest, TheFirstFailingCheckDecidesAndNothingIsWritten)
{
    // The fields codeSet, old, fresh and confirmation describe one attempt, and notice is the
    // message of the first check that refuses it.
    struct Case
    {
        const char* name;
        bool codeSet;
        const char* old;
        const char* fresh;
        const char* confirmation;
        const char* notice;
    };

    // The current code is checked first, then the length, then the confirmation. The second row
    // breaks all three rules, with a wrong code, three characters and 123 against 456, and reports
    // only the first. In the last row the length passes and just the sixth character differs.
    const Case cases[] = {
        {"no code: the current one is ignored",
         false,
         "n'importe",
         "12345",
         "12345",
         "6 caractères minimum."},
        {"wrong current code before a short one", true, "faux", "123", "456", "Code actuel incorrect."},
        {"short", true, "lune-9", "12345", "12345", "6 caractères minimum."},
        {"six emoji that differ from the confirmation",
         true,
         "lune-9",
         "🌙🌙🌙🌙🌙🌙",
         "🌙🌙🌙🌙🌙☀",
         "Les deux codes ne correspondent pas."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Past the wait that a wrong current code of an earlier case started.
        fakeClock.advance(std::chrono::minutes(11));
        // The salt is the same in both kinds of row, so the empty hash alone tells the action that
        // there is no current code to check.
        configure([&](Config& config) {
            config.emergencySalt = QStringLiteral("SEL");
            config.emergencyCodeHash =
                c.codeSet ? quickHash(QStringLiteral("lune-9"), config.emergencySalt) : QString();
        });
        // Both copies are taken after the setup and just before the attempt, so any write made by
        // a refused attempt shows up as a difference.
        const Config before = store->config();
        const AppState progress = store->state();
        type(QString::fromUtf8(c.old), QString::fromUtf8(c.fresh), QString::fromUtf8(c.confirmation));
        EXPECT_FALSE(setCode());
        EXPECT_EQ(model->settingsDraft().notice(), QString::fromUtf8(c.notice));
        EXPECT_EQ(store->config(), before);
        EXPECT_EQ(store->state(), progress);
        expectTyped(QString::fromUtf8(c.old), QString::fromUtf8(c.fresh), QString::fromUtf8(c.confirmation));
    }
}

TEST_F(SettingsActionsTest, TheFirstCodeSwitchesTheRitualOffAndCountsTodayAsUnlocked)
{
    // 04:30 in Paris with a 05:00 reset time is still the ritual day before.
    at(QDateTime(QDate(2026, 3, 27), QTime(4, 30)));
    // The switch starts on, otherwise the check that the first code turns it off would prove
    // nothing.
    configure([](Config& c) {
        c.enabled = true;
        c.resetHour = 5;
    });
    // The first field is not checked, as no code exists yet. The new code has six accented
    // characters, exactly the minimum.
    type(QStringLiteral("ignoré"), QStringLiteral("éàçüöî"), QStringLiteral("éàçüöî"));
    ASSERT_TRUE(setCode());

    EXPECT_EQ(model->settingsDraft().notice(),
              QStringLiteral("Code enregistré. Confirme l’activation depuis Aujourd’hui quand tu es prêt."));
    expectTyped(QString(), QString(), QString());
    EXPECT_FALSE(store->config().enabled);
    EXPECT_EQ(store->state().lastUnlockedDay, QStringLiteral("2026-03-26"));
    EXPECT_EQ(model->settingsDraft().draft(), store->config());
    // The stored hash has three parts separated by dollar signs. The last is 64 lower-case hex
    // digits, which is 32 bytes, the size of a SHA-256 result.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^pbkdf2-sha256\\$600000\\$[0-9a-f]{64}$"))
                    .match(store->config().emergencyCodeHash)
                    .hasMatch());
    // The salt has the shape of an upper-case UUID: groups of 8, 4, 4, 4 and 12 hex digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$"))
                    .match(store->config().emergencySalt)
                    .hasMatch());
    EXPECT_TRUE(opens(QStringLiteral("éàçüöî")));
}

TEST_F(SettingsActionsTest, ChangingTheCodeTouchesNeitherTheSwitchNorTheDayAndSaltsAfresh)
{
    configure([](Config& c) {
        c.enabled = true;
        c.emergencySalt = QStringLiteral("SEL");
        c.emergencyCodeHash = quickHash(QStringLiteral("lune-9"), c.emergencySalt);
    });
    // A past day, so that overwriting it with the current one would be noticed.
    progress([](AppState& s) { s.lastUnlockedDay = QStringLiteral("2026-03-20"); });

    type(QStringLiteral("lune-9"), QStringLiteral("soleil-7"), QStringLiteral("soleil-7"));
    ASSERT_TRUE(setCode());
    EXPECT_EQ(model->settingsDraft().notice(), QStringLiteral("Code changé."));
    const QString firstSalt = store->config().emergencySalt;
    const QString firstHash = store->config().emergencyCodeHash;
    EXPECT_TRUE(store->config().enabled);
    EXPECT_EQ(store->state().lastUnlockedDay, QStringLiteral("2026-03-20"));

    // The new code equals the current one, which is allowed. With the same code on both sides, a
    // different hash can only come from a different salt.
    type(QStringLiteral("soleil-7"), QStringLiteral("soleil-7"), QStringLiteral("soleil-7"));
    ASSERT_TRUE(setCode());
    EXPECT_NE(store->config().emergencySalt, firstSalt);
    EXPECT_NE(store->config().emergencyCodeHash, firstHash);
    EXPECT_TRUE(opens(QStringLiteral("soleil-7")));
}

TEST_F(SettingsActionsTest, ACodeOrSwitchWrittenAfterAFailedSaveKeepsTheOtherPendingEdits)
{
    configure([](Config& c) {
        c.enabled = true;
        c.why = QStringLiteral("avant");
    });
    // The window's save of two edits failed: they wait in the draft.
    Config edited = model->settingsDraft().draft();
    edited.why = QStringLiteral("pour moi");
    edited.resetMinute = 45;
    // The save takes its values from the draft, so the edits go there first. After the failure the
    // draft differs from the store by these two fields.
    model->settingsDraft().setDraft(edited);
    blockWrites();
    ASSERT_FALSE(DraftSave::save(*model, *store, fakeClock.now()));
    unblockWrites();

    type(QString(), QStringLiteral("123456"), QStringLiteral("123456"));
    ASSERT_TRUE(setCode());
    EXPECT_TRUE(opens(QStringLiteral("123456")));
    EXPECT_EQ(model->settingsDraft().draft().why, QStringLiteral("pour moi"))
        << "the pending edits stay in the draft";
    EXPECT_EQ(model->settingsDraft().draft().resetMinute, 45);
    EXPECT_EQ(model->settingsDraft().draft().emergencyCodeHash, store->config().emergencyCodeHash)
        << "and the new code too";
    // A first code turns the switch off in the store, and the draft has to follow although it
    // still holds unsaved edits.
    EXPECT_FALSE(model->settingsDraft().draft().enabled);

    // Built from the stored settings, so it lacks the pending edits. It turns the switch back on,
    // and the draft must take over that one change without losing its own text.
    Config off = store->config();
    off.enabled = true;
    ASSERT_TRUE(SettingsActions::commit(off, *store, *model));
    EXPECT_TRUE(model->settingsDraft().draft().enabled);
    EXPECT_EQ(model->settingsDraft().draft().why, QStringLiteral("pour moi"));

    // The next save writes them.
    ASSERT_TRUE(DraftSave::save(*model, *store, fakeClock.now()));
    EXPECT_EQ(store->config().why, QStringLiteral("pour moi"));
    EXPECT_EQ(store->config().resetMinute, 45);
    EXPECT_EQ(model->settingsDraft().draft(), store->config());
}

TEST_F(SettingsActionsTest, FailedWritesKeepTheTypedCodeAndSayWhy)
{
    // The progress is written first: when it fails, the settings are not touched.
    blockWrites();
    type(QString(), QStringLiteral("123456"), QStringLiteral("123456"));
    EXPECT_FALSE(setCode());
    EXPECT_EQ(model->settingsDraft().notice(), SettingsSaveFailure::text());
    EXPECT_EQ(model->settingsDraft().saveError(), SettingsSaveFailure::text());
    EXPECT_FALSE(store->config().hasEmergencyCode());
    expectTyped(QString(), QStringLiteral("123456"), QStringLiteral("123456"));
    unblockWrites();

    // The progress written and the settings refused: today counts as unlocked, still with no code.
    vault->loadFailure = CredentialVault::Failure::unreadable;
    // Without this the message left by the first half would satisfy the next check. The fields are
    // not typed again: the second attempt uses what the first one left.
    model->settingsDraft().setNotice(std::nullopt);
    EXPECT_FALSE(setCode());
    EXPECT_EQ(model->settingsDraft().notice(), SettingsSaveFailure::text());
    EXPECT_FALSE(store->config().hasEmergencyCode());
    EXPECT_EQ(store->state().lastUnlockedDay, context->todayKey());
    expectTyped(QString(), QStringLiteral("123456"), QStringLiteral("123456"));
}

TEST_F(SettingsActionsTest, ACommitmentHoldingTheCodeRefusesAChangeInsteadOfClaimingIt)
{
    configure([](Config& c) {
        c.emergencySalt = QStringLiteral("SEL");
        c.emergencyCodeHash = quickHash(QStringLiteral("lune-9"), c.emergencySalt);
    });
    Engagement engagement;
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(10);
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    // Copying the current hash and salt into the commitment is what makes it hold the code.
    engagement.emergencyCodeHash = store->config().emergencyCodeHash;
    engagement.emergencySalt = store->config().emergencySalt;
    commit(engagement);

    const Config before = store->config();
    // The current code is right and the new one is long enough and confirmed, so only the
    // commitment can refuse.
    type(QStringLiteral("lune-9"), QStringLiteral("soleil-7"), QStringLiteral("soleil-7"));
    EXPECT_FALSE(setCode());
    EXPECT_EQ(model->settingsDraft().notice(), SettingsActions::committedCodeText());
    EXPECT_TRUE(model->settingsDraft().notice()->startsWith(QStringLiteral("Engagé :")));
    EXPECT_EQ(store->config(), before);
    expectTyped(QStringLiteral("lune-9"), QStringLiteral("soleil-7"), QStringLiteral("soleil-7"));

    // Once it has ended the change goes through.
    fakeClock.setNow(engagement.until);
    EXPECT_TRUE(setCode());
    EXPECT_TRUE(opens(QStringLiteral("soleil-7")));
}

}  // namespace
