/*
 * Exercises the page that shows whether the computer is locked today, and its neighbours: the
 * on/off switch, the relock, the week, the first-days coaching and the notices. Each test begins
 * on a fixed Saturday at 07:40 with a 06:30 start and a rescue code, then changes settings,
 * progress, commitment or the fake clock and reads the page again. Results are computed from that
 * shared state at each call, so a returned card is a snapshot to be fetched anew after a change.
 * Turning the switch off goes through a panel, a code check with waits kept in the preferences,
 * then a save that can fail.
 */
#include "app/viewmodels/pages/today/TodayModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "app/viewmodels/lock/CodeBackoff.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/shared/ActivationController.h"
#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "core/policy/Rituals.h"
#include "support/PageFixture.h"

using namespace std::chrono_literals;

namespace {

// The code in clear, for typing into the panel. The settings hold only its hash and salt, so both
// have to be set together.
const QString kEmergencyCode = QStringLiteral("lune-9");

class TodayModelTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // Saturday 28 March 2026 in Paris, the day before the clock goes forward.
        at(QDateTime(QDate(2026, 3, 28), QTime(7, 40)));
        // With the start at 06:30, the clock at 07:40 is already inside the new day, so the ritual
        // is due and not done until a test says otherwise.
        configure([](Config& c) {
            c.enabled = true;
            c.resetHour = 6;
            c.resetMinute = 30;
            c.emergencySalt = QStringLiteral("SEL");
            c.emergencyCodeHash = quickHash(kEmergencyCode, c.emergencySalt);
        });
        today = std::make_unique<TodayModel>(*context);
        // Being shown starts the periodic refresh. The refresh test counts its first 30 seconds
        // from here, so moving the clock after this line would shift its numbers.
        today->setShown(true);
    }

    // Records an unlock on the fixture's Saturday. The day key is fixed, so the time given must
    // belong to that same date, and the completed days are left untouched.
    void unlockedAt(const QTime& time)
    {
        progress([&](AppState& s) {
            s.lastUnlockedDay = QStringLiteral("2026-03-28");
            s.unlockedAt = QDateTime(QDate(2026, 3, 28), time, zone);
        });
    }

    // A pointer, because it is built in SetUp after the clock and the settings are in place.
    std::unique_ptr<TodayModel> today;
};

TEST_F(TodayModelTest, TheCardAcrossTheDayAndTheClockChange)
{
    // Due and not done: the lock with today's share of steps.
    TodayModel::CardState card = today->cardState();
    EXPECT_FALSE(card.unlocked);
    EXPECT_EQ(card.headline,
              (TodayModel::Line{QStringLiteral("lock.fill"), QStringLiteral("Zelmar à faire")}));
    EXPECT_FALSE(card.remaining.has_value());
    EXPECT_DOUBLE_EQ(card.progress, 0.0);
    // A locked card has no progress colour at all, which is distinct from a progress of zero: just
    // after the unlock below, the progress is also 0 but has its colour.
    EXPECT_EQ(card.progressInk(), std::nullopt);
    EXPECT_FALSE(today->canRelock());

    // Unlocked at 07:40, no relock: the next morning is Sunday 06:30 in summer time, 21 h 50 min away.
    unlockedAt(QTime(7, 40));
    card = today->cardState();
    EXPECT_TRUE(card.unlocked);
    EXPECT_EQ(card.headline.symbol, QStringLiteral("lock.open.fill"));
    EXPECT_EQ(card.headline.text, QStringLiteral("Prochain matin : 29 mars 2026 06:30"));
    // From 07:40 to 06:30 the next day is 22 h 50 min on the wall, less the hour skipped that
    // night. Subtracting plain clock times would give an hour too much.
    EXPECT_EQ(card.remaining, QStringLiteral("21 h 50 min"));
    EXPECT_EQ(card.detail, QStringLiteral("Débloqué pour le reste de la journée."));
    EXPECT_DOUBLE_EQ(card.progress, 0.0);
    EXPECT_EQ(card.progressInk(), StatusInk::success);
    EXPECT_TRUE(today->canRelock());
    at(QDateTime(QDate(2026, 3, 28), QTime(18, 35)));
    // At 18:35, 10 h 55 min have passed out of 21 h 50 min, exactly half. The progress thus uses
    // real elapsed time too, and the tolerance covers only floating-point rounding.
    EXPECT_NEAR(today->cardState().progress, 0.5, 1e-6);

    // With a relock 90 minutes after the unlock.
    at(QDateTime(QDate(2026, 3, 28), QTime(8, 0)));
    configure([](Config& c) { c.relockAfterMinutes = 90; });
    // The unlock at 07:40 plus 90 minutes gives 09:10, so 1 h 10 min are left at 08:00. The relock
    // time replaces the next morning as the end of the countdown.
    card = today->cardState();
    EXPECT_EQ(card.headline.text, QStringLiteral("Déverrouillé · se reverrouille à 09:10"));
    EXPECT_EQ(card.remaining, QStringLiteral("1 h 10 min"));
    EXPECT_EQ(card.detail, QStringLiteral("Se reverrouille 1 h 30 min après la fin du zelmar."));

    // Once the relock time has come: done today, no relock button.
    at(QDateTime(QDate(2026, 3, 28), QTime(9, 10)));
    card = today->cardState();
    // The end is exclusive: at 09:10 sharp the card no longer reads unlocked. The unlock recorded
    // for today still makes the headline say done rather than due.
    EXPECT_FALSE(card.unlocked);
    EXPECT_EQ(card.headline,
              (TodayModel::Line{QStringLiteral("checkmark.circle.fill"),
                                QStringLiteral("Zelmar fait aujourd'hui")}));
    EXPECT_FALSE(today->canRelock());
}

TEST_F(TodayModelTest, TheCommitmentLineShowsOnlyWhileItRuns)
{
    EXPECT_FALSE(today->commitmentLine().has_value());
    Engagement engagement;
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = QDateTime(QDate(2026, 4, 15), QTime(7, 30), zone);
    engagement.resetHour = 6;
    engagement.resetMinute = 30;
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    // Given straight to the model, with a start in the past and an end in the future, so that it
    // is running at the fixture's time.
    model->commitment().setEngagement(engagement);
    EXPECT_EQ(today->commitmentLine(), QStringLiteral("Engagé jusqu'au mercredi 15 avril 2026 07:30"));
    EXPECT_TRUE(today->activation().switchOn());
    // Set to the very instant of the end, where the commitment already counts as over.
    fakeClock.setNow(engagement.until);
    EXPECT_FALSE(today->commitmentLine().has_value());
}

TEST_F(TodayModelTest, TheSubtitleSaysTheCommitmentElseAStartTimeOtherThanMidnight)
{
    struct Case
    {
        int hour;
        int minute;
        bool engaged;
        std::optional<QString> subtitle;
    };

    // 00:05 shows that the minute alone is enough for a start time to be displayed; only 00:00
    // counts as none. The last two rows give the same text whatever the hour, since the commitment
    // comes first.
    const Case cases[] = {
        {6, 30, false, QStringLiteral("06:30")},
        {0, 5, false, QStringLiteral("00:05")},
        {0, 0, false, std::nullopt},
        {0, 0, true, QStringLiteral("Engagé jusqu'au mercredi 15 avril 2026 07:30")},
        {6, 30, true, QStringLiteral("Engagé jusqu'au mercredi 15 avril 2026 07:30")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ':' << c.minute << (c.engaged ? " engaged" : ""));
        configure([&](Config& config) {
            config.resetHour = c.hour;
            config.resetMinute = c.minute;
        });
        // Made anew for each row and passed on even when empty, so a row without a commitment
        // clears the one in the model instead of inheriting it.
        std::optional<Engagement> engagement;
        if (c.engaged) {
            engagement.emplace();
            engagement->since = fakeClock.now().addDays(-1);
            engagement->until = QDateTime(QDate(2026, 4, 15), QTime(7, 30), zone);
            // The commitment carries its own start time, kept equal to the settings of the row so
            // that the two sources do not disagree.
            engagement->resetHour = c.hour;
            engagement->resetMinute = c.minute;
            engagement->activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
        }
        model->commitment().setEngagement(engagement);
        EXPECT_EQ(today->subtitle(), c.subtitle);
    }
}

TEST_F(TodayModelTest, TheSwitch)
{
    // On: the review opens, its 07:00 option cleared, nothing saved.
    configure([](Config& c) { c.enabled = false; });
    // Set beforehand so that the check below proves the switch clears it. The option is meant for
    // the 07:00 card, which opens the same review with it on.
    model->commitment().setActivationAtSeven(true);
    today->activation().setSwitch(true);
    EXPECT_TRUE(model->commitment().activationReview());
    EXPECT_FALSE(model->commitment().activationAtSeven());
    // Turning on is only a request at this point: the setting stays off while the review is open.
    EXPECT_FALSE(store->config().enabled);

    // Off with a code: the panel opens empty and the switch still reads on.
    configure([](Config& c) { c.enabled = true; });
    // Leftovers from an earlier attempt. Opening the panel has to wipe both, or an old error would
    // greet the user before a code is typed.
    model->commitment().setDisableCode(QStringLiteral("reste"));
    model->commitment().setDisableError(QStringLiteral("vieux"));
    today->activation().setSwitch(false);
    EXPECT_TRUE(today->activation().disablePanelShown());
    EXPECT_EQ(today->activation().disableCode(), QString());
    EXPECT_FALSE(today->activation().disableLineIsError());
    EXPECT_EQ(today->activation().disableLine(),
              QStringLiteral("Désactiver ne consomme pas de passage de secours."));
    // The switch reads the saved setting, not the click, so it stays on until a code has been
    // accepted and the change saved.
    EXPECT_TRUE(today->activation().switchOn());

    // Off without a code: saved at once, no panel.
    model->commitment().setAskDisable(false);
    // An empty hash means that no code exists. The panel flag was lowered by hand just before, so
    // the check that no panel shows concerns this click alone.
    configure([](Config& c) { c.emergencyCodeHash.clear(); });
    today->activation().setSwitch(false);
    EXPECT_FALSE(store->config().enabled);
    EXPECT_FALSE(today->activation().disablePanelShown());
    EXPECT_FALSE(today->activation().switchOn());

    // A failed save says so and the switch keeps reading on.
    configure([](Config& c) { c.enabled = true; });
    // Makes the save fail through the credential vault. The code is still cleared from the step
    // above, so this is the direct path, where the error lands on the settings draft and not in a
    // panel.
    vault->loadFailure = CredentialVault::Failure::unreadable;
    today->activation().setSwitch(false);
    EXPECT_EQ(model->settingsDraft().saveError(), SettingsSaveFailure::text());
    EXPECT_TRUE(today->activation().switchOn());
}

TEST_F(TodayModelTest, DuringACommitmentTheSwitchReadsOnAndCannotMove)
{
    // The setting is off on purpose: the switch reading on can then come only from the commitment.
    configure([](Config& c) { c.enabled = false; });
    Engagement engagement;
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(20);
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    model->commitment().setEngagement(engagement);
    EXPECT_TRUE(today->activation().switchOn());
    EXPECT_FALSE(today->activation().switchEnabled());
    today->activation().setSwitch(true);
    today->activation().setSwitch(false);
    // Both directions were tried, and neither the review of turning on nor the panel of turning
    // off opened: the commitment stops the click before either path.
    EXPECT_FALSE(model->commitment().activationReview());
    EXPECT_FALSE(model->commitment().askDisable());
}

TEST_F(TodayModelTest, WrongCodesWaitAsAtTheLockAndTheRightOneSwitchesOff)
{
    // A second counter over the same clock and preferences as the page. It sees the page's
    // failures because they are kept in the preferences, which is also how the lock and this panel
    // share one wait.
    CodeBackoff backoff(fakeClock, preferences);
    today->activation().setSwitch(false);
    today->activation().setDisableCode(QStringLiteral("faux"));
    today->activation().confirmDisable();
    EXPECT_EQ(today->activation().disableLine(), QStringLiteral("Code incorrect."));
    EXPECT_TRUE(today->activation().disableLineIsError());
    // A wrong code is erased from the field, unlike one turned away by the wait or by a failed
    // save, which stays there.
    EXPECT_EQ(today->activation().disableCode(), QString());
    EXPECT_EQ(backoff.failures(), 1);
    EXPECT_EQ(backoff.remainingWait(), 10s);

    // Even the right code waits out the 10 s.
    today->activation().setDisableCode(kEmergencyCode);
    today->activation().confirmDisable();
    // While the wait runs, the answer is the wait text whether the code is right or wrong, and the
    // setting stays on.
    EXPECT_EQ(today->activation().disableLine(), CodeBackoff::waitText());
    EXPECT_TRUE(store->config().enabled);

    // "Annuler" keeps what was typed until the panel opens again.
    today->activation().cancelDisable();
    EXPECT_FALSE(today->activation().disablePanelShown());
    EXPECT_EQ(today->activation().disableCode(), kEmergencyCode);
    today->activation().setSwitch(false);
    // Cancelling hides the panel but leaves the text; it is the next opening that empties it. The
    // code therefore has to be typed again below.
    EXPECT_EQ(today->activation().disableCode(), QString());

    // The 10 seconds are counted from the failure and the attempt made during the wait did not
    // prolong them: at 10 s exactly the code is accepted, and success puts the failure count back
    // to zero.
    fakeClock.advance(10s);
    today->activation().setDisableCode(kEmergencyCode);
    today->activation().confirmDisable();
    EXPECT_FALSE(store->config().enabled);
    EXPECT_FALSE(today->activation().disablePanelShown());
    EXPECT_EQ(today->activation().disableCode(), QString());
    EXPECT_FALSE(today->activation().disableLineIsError());
    EXPECT_EQ(backoff.failures(), 0);
    // No pass is spent.
    EXPECT_TRUE(store->state().emergencyUses.empty());
}

TEST_F(TodayModelTest, AWaitSetByTheLockHoldsHereToo)
{
    // Writes the end of the wait directly, 40 seconds ahead, as if set elsewhere. No wrong code is
    // typed in this test, so the refusal can come only from the stored value.
    ASSERT_TRUE(
        preferences.setValue(QLatin1String(CodeBackoff::blockedUntilKey), fakeClock.now().addSecs(40)));
    today->activation().setSwitch(false);
    today->activation().setDisableCode(kEmergencyCode);
    today->activation().confirmDisable();
    EXPECT_EQ(today->activation().disableLine(), CodeBackoff::waitText());
    EXPECT_TRUE(store->config().enabled);
}

TEST_F(TodayModelTest, AFailedSaveKeepsThePanelOpenWithTheFailureText)
{
    today->activation().setSwitch(false);
    today->activation().setDisableCode(kEmergencyCode);
    // Set after the right code was typed, so the check of the code succeeds and the failure is
    // that of the save alone.
    vault->loadFailure = CredentialVault::Failure::unreadable;
    today->activation().confirmDisable();
    EXPECT_TRUE(today->activation().disablePanelShown());
    EXPECT_EQ(today->activation().disableLine(), SettingsSaveFailure::text());
    EXPECT_TRUE(today->activation().disableLineIsError());
    // The code was right, so it stays in the field and the user can confirm again without retyping
    // it.
    EXPECT_EQ(today->activation().disableCode(), kEmergencyCode);
    EXPECT_TRUE(store->config().enabled);
    EXPECT_TRUE(today->activation().switchOn());
}

TEST_F(TodayModelTest, ARightCodeOverAnOldHashSavesTheCurrentFormWithTheSwitchOff)
{
    // Stores the old form of the hash over the same code and salt. A hash cannot be turned back
    // into its code, so the moment the right code is typed is when a new form can be computed.
    configure(
        [](Config& c) { c.emergencyCodeHash = Emergency::legacyHash(kEmergencyCode, c.emergencySalt); });
    today->activation().setSwitch(false);
    today->activation().setDisableCode(kEmergencyCode);
    today->activation().confirmDisable();
    EXPECT_FALSE(store->config().enabled);
    EXPECT_TRUE(store->config().emergencyCodeHash.startsWith(QStringLiteral("pbkdf2-sha256$600000$")));
    EXPECT_NE(store->config().emergencySalt, QStringLiteral("SEL"));
    // Hash and salt are renewed together: the new hash verifies only with the new salt, so saving
    // one without the other would lock the code out.
    EXPECT_TRUE(Emergency::verify(kEmergencyCode,
                                  {store->config().emergencyCodeHash, store->config().emergencySalt}));
}

TEST_F(TodayModelTest, RelockingAsksFirst)
{
    int relocks = 0;
    model->setRelock([&] { ++relocks; });
    // Relocking is offered only while unlocked, and with no relock delay set an unlock at 07:00
    // still holds at 07:40.
    unlockedAt(QTime(7, 0));

    today->activation().relock();
    // The flag stays up while the question is open and comes down with either answer; the relock
    // callback runs only on a yes.
    EXPECT_TRUE(model->commitment().askRelock());
    ASSERT_EQ(dialogs.asked.size(), 1U);
    EXPECT_EQ(dialogs.asked.front().title, QStringLiteral("Reverrouiller maintenant ?"));
    EXPECT_EQ(dialogs.asked.front().message,
              QStringLiteral(
                  "L'ordinateur se verrouille tout de suite et tu refais ton zelmar pour le débloquer."));
    EXPECT_EQ(dialogs.asked.front().confirm, QStringLiteral("Reverrouiller"));
    EXPECT_EQ(dialogs.asked.front().cancel, QStringLiteral("Annuler"));
    dialogs.answer(false);
    EXPECT_FALSE(model->commitment().askRelock());
    EXPECT_EQ(relocks, 0);

    today->activation().relock();
    dialogs.answer(true);
    EXPECT_EQ(relocks, 1);
    EXPECT_FALSE(model->commitment().askRelock());

    // Without the application's relock, confirming does nothing.
    model->setRelock({});
    today->activation().relock();
    dialogs.answer(true);
    // The count stays at 1 from the earlier yes. Calling an empty std::function would throw, so
    // the model has to test for one before it runs the callback.
    EXPECT_EQ(relocks, 1);
}

TEST_F(TodayModelTest, TheWeekCard)
{
    struct Case
    {
        const char* name;
        QStringList completed;
        const char* streak;
        int goal;
        bool atRisk;
    };

    // In the row with yesterday missed, the 25th and 26th are done, the 27th is not and today is
    // still open: the streak stays at 2 but is at risk, so a single missed day does not end it.
    // The last row shows that reaching 7 days moves the goal to 14.
    const Case cases[] = {
        {"nothing yet", {}, "0 jour d'affilée", 3, false},
        {"today", {QStringLiteral("2026-03-28")}, "1 jour d'affilée", 3, false},
        {"yesterday and today",
         {QStringLiteral("2026-03-27"), QStringLiteral("2026-03-28")},
         "2 jours d'affilée",
         3,
         false},
        {"yesterday missed",
         {QStringLiteral("2026-03-25"), QStringLiteral("2026-03-26")},
         "2 jours d'affilée",
         3,
         true},
        {"a week",
         {QStringLiteral("2026-03-22"),
          QStringLiteral("2026-03-23"),
          QStringLiteral("2026-03-24"),
          QStringLiteral("2026-03-25"),
          QStringLiteral("2026-03-26"),
          QStringLiteral("2026-03-27"),
          QStringLiteral("2026-03-28")},
         "7 jours d'affilée",
         14,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole list, so the rows do not build on one another.
        progress([&](AppState& s) { s.completedDays = c.completed; });
        const TodayModel::Week week = today->week();
        EXPECT_EQ(week.streakText, QString::fromUtf8(c.streak));
        EXPECT_EQ(week.goal, c.goal);
        EXPECT_EQ(week.atRisk, c.atRisk);
    }
}

TEST_F(TodayModelTest, TheWeekStripAndThePasses)
{
    configure([](Config& c) { c.emergencyPerMonth = 5; });
    progress([&](AppState& s) {
        // Installed the day before: the 24th is the first day that counts.
        s.firstLaunch = QDateTime(QDate(2026, 3, 23), QTime(9, 0), zone);
        // The 26th is listed as completed and also gets an emergency record below; the 27th has
        // only the record. The pair shows which mark wins when a day has both.
        s.completedDays = {QStringLiteral("2026-03-25"), QStringLiteral("2026-03-26")};
        DayRecord pass;
        pass.day = QStringLiteral("2026-03-26");
        pass.emergency = true;
        DayRecord other;
        other.day = QStringLiteral("2026-03-27");
        other.emergency = true;
        s.history = {pass, other};
        s.emergencyUses = {QDateTime(QDate(2026, 3, 27), QTime(7, 0), zone),
                           QDateTime(QDate(2026, 2, 27), QTime(7, 0), zone)};
    });
    TodayModel::Week week = today->week();
    // Only uses of the current month count: the one of 27 March is deducted and the one of 27
    // February is not, so 5 less 1 leaves 4.
    EXPECT_EQ(week.passesText, QStringLiteral("Passages de secours restants ce mois : 4 sur 5"));
    ASSERT_EQ(week.days.size(), 7U);
    using WeekMarks::Mark;
    // From the 22nd to the 28th: the 22nd is before the installation and the 23rd is its day, so
    // both are blank; the 24th is missed; the 25th and 26th are done, completion winning over the
    // pass; the 27th is an emergency; today is blank because it can still be done.
    const std::vector<Mark> marks = {
        Mark::none, Mark::none, Mark::missed, Mark::done, Mark::done, Mark::emergency, Mark::none};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(week.days[i].mark, marks[i]) << week.days[i].key.toStdString();
    }
    EXPECT_EQ(week.days.front().key, QStringLiteral("2026-03-22"));
    EXPECT_TRUE(week.days.back().today);
    EXPECT_EQ(week.days.back().letter, QStringLiteral("S"));
    // The short help gives the raw day key and says nothing was recorded, while the spoken text
    // gives the full date and the judgement that the day was missed.
    EXPECT_EQ(week.days[2].help, QStringLiteral("2026-03-24 : rien"));
    EXPECT_EQ(week.days[2].spoken, QStringLiteral("mardi 24 mars 2026 : manqué"));

    // Installed on the 24th, before or after its ritual time, and that day never locked: it is no day at all.
    for (const QTime& at : {QTime(5, 0), QTime(9, 0)}) {
        // The two times fall on either side of the 06:30 start, and neither makes the 24th a
        // missed day. Inside this loop the variable hides the fixture's clock helper of the same
        // name.
        progress([&](AppState& s) { s.firstLaunch = QDateTime(QDate(2026, 3, 24), at, zone); });
        EXPECT_EQ(today->week().days[2].mark, Mark::none);
        EXPECT_EQ(today->week().days[2].spoken, QStringLiteral("mardi 24 mars 2026 : rien"));
    }

    // Missed days hidden: nothing is missed.
    progress([&](AppState& s) { s.firstLaunch = QDateTime(QDate(2026, 3, 23), QTime(9, 0), zone); });
    // The installation was put back to the 23rd just before, so the 24th would be missed again
    // without this setting.
    configure([](Config& c) { c.hideMissedCrosses = true; });
    EXPECT_EQ(today->week().days[2].mark, Mark::none);

    // A commitment file allows its own number of passes.
    Engagement engagement;
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(20);
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    engagement.emergencyPerMonth = 2;
    commit(engagement);
    // The commitment's allowance of 2 replaces the 5 of the settings, and the March use still
    // counts against it, leaving 1.
    EXPECT_EQ(today->week().passesText, QStringLiteral("Passages de secours restants ce mois : 1 sur 2"));

    // Without a code the passes still show.
    configure([](Config& c) { c.emergencyCodeHash.clear(); });
    EXPECT_TRUE(
        today->week().passesText.startsWith(QStringLiteral("Passages de secours restants ce mois : ")));
}

TEST_F(TodayModelTest, RefreshesEveryThirtySecondsWhileShownAndFollowsChangesMadeElsewhere)
{
    QSignalSpy changed(today.get(), &PageModel::changed);
    fakeClock.advance(29s);
    EXPECT_EQ(changed.count(), 0);
    fakeClock.advance(1s);
    EXPECT_EQ(changed.count(), 1);
    fakeClock.advance(60s);
    // Two more signals for one jump of 60 seconds: each refresh that falls due inside the jump is
    // delivered, not a single one for the whole.
    EXPECT_EQ(changed.count(), 3);

    today->setShown(false);
    // Cleared after hiding, so a signal sent by the hiding itself would not count. The 120 seconds
    // that follow would have given four refreshes on a shown page.
    changed.clear();
    fakeClock.advance(120s);
    EXPECT_EQ(changed.count(), 0);

    // The tray or a second window writes the settings or the progress: the page rereads them.
    Config elsewhere = store->config();
    elsewhere.resetHour = 5;
    ASSERT_TRUE(store->update(elsewhere));
    // The page is still hidden here. Hiding stops the timer only, and a write to the store is
    // followed at once.
    EXPECT_EQ(changed.count(), 1);
    // Only the hour was changed, so the 30 minutes of the fixture remain.
    EXPECT_EQ(today->lockTime(), QStringLiteral("05:30"));
    unlockedAt(QTime(7, 0));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(TodayModelTest, GettingReady)
{
    // The 07:00 card needs a code, the ritual off, no commitment and no morning time yet.
    EXPECT_FALSE(today->showActivationAtSeven());
    // The code from the fixture is kept and there is no commitment, so turning the ritual off and
    // the start to 00:00 meets the last two conditions.
    configure([](Config& c) {
        c.enabled = false;
        c.resetHour = 0;
        c.resetMinute = 0;
    });
    EXPECT_TRUE(today->showActivationAtSeven());
    today->prepareAtSeven();
    // The same review as the switch opens, but here the 07:00 option is turned on instead of
    // cleared.
    EXPECT_TRUE(model->commitment().activationAtSeven());
    EXPECT_TRUE(model->commitment().activationReview());
    // 00:30 already counts as a chosen morning time, so the card goes away even though the hour is
    // still 0.
    configure([](Config& c) { c.resetMinute = 30; });
    EXPECT_FALSE(today->showActivationAtSeven());

    // The checklist stays until a code exists and a test run passed.
    configure([](Config& c) { c.emergencyCodeHash.clear(); });
    progress([](AppState& s) { s.trialPassed = true; });
    // One condition out of two is met: the test run has passed but the code was removed, so the
    // checklist stays, with the first line ticked and the second still showing its number.
    EXPECT_TRUE(today->showSetupChecklist());
    EXPECT_EQ(today->trialLine(),
              (TodayModel::Line{QStringLiteral("checkmark.circle.fill"),
                                QStringLiteral("Essai du verrou réussi")}));
    EXPECT_EQ(today->codeLine(),
              (TodayModel::Line{QStringLiteral("2.circle"), QStringLiteral("Choisis ton code de secours")}));
    today->startTrial();
    EXPECT_EQ(trials, 1);
    today->chooseCode();
    EXPECT_EQ(model->navigation().page(), Page::emergency);
    // No code is typed against this hash; for the checklist it is enough that one is stored.
    configure([](Config& c) { c.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$1$00"); });
    EXPECT_FALSE(today->showSetupChecklist());

    // The first-morning tip, dismissed for good.
    progress([](AppState& s) { s.completedDays = {QStringLiteral("2026-03-27")}; });
    EXPECT_TRUE(today->showFirstMorningTip());
    today->dismissFirstMorningTip();
    // The dismissal is written to the saved progress and not kept in the page, so it outlasts this
    // object.
    EXPECT_TRUE(store->state().firstMorningTipDismissed);
    EXPECT_FALSE(today->showFirstMorningTip());
}

TEST_F(TodayModelTest, TheCoachingOfTheFirstWeek)
{
    // Not onboarded and no code: the guide card only.
    configure([](Config& c) { c.emergencyCodeHash.clear(); });
    // With the 26th as day 1, the 28th is day 3, the number the header shows further down. The day
    // is already within the first week here, so it is the lack of a code that holds the first-week
    // card back.
    progress([&](AppState& s) { s.firstLaunch = QDateTime(QDate(2026, 3, 26), QTime(9, 0), zone); });
    EXPECT_TRUE(today->showGuideCard());
    EXPECT_FALSE(today->firstWeekCard().has_value());

    // A code on day 3: the first-week card only.
    configure([](Config& c) { c.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$1$00"); });
    EXPECT_FALSE(today->showGuideCard());
    const std::optional<TodayModel::FirstWeekCard> card = today->firstWeekCard();
    ASSERT_TRUE(card.has_value());
    EXPECT_EQ(card->header, QStringLiteral("Jour 3 sur 7"));
    EXPECT_FALSE(card->tip.isEmpty());
    today->openFirstWeekDestination();
    // The card is a copy taken before the move, so its destination can be compared with the page
    // reached.
    EXPECT_EQ(model->navigation().page(), card->destination);

    // Day 10 and onboarded: neither.
    progress([&](AppState& s) {
        // Counted the same way, from the 19th as day 1, the 28th is day 10, beyond the seven days
        // of the card.
        s.firstLaunch = QDateTime(QDate(2026, 3, 19), QTime(9, 0), zone);
        s.onboarded = true;
    });
    EXPECT_FALSE(today->showGuideCard());
    EXPECT_FALSE(today->firstWeekCard().has_value());
}

TEST_F(TodayModelTest, TheDayAndTheOpeningOfThePage)
{
    EXPECT_EQ(today->eyebrow(), QStringLiteral("SAMEDI 28 MARS"));
    EXPECT_TRUE(today->rituals().empty());
    Program reading = Rituals::make(QStringLiteral("lecture"));
    // Enabled on all seven weekdays, so that it belongs to the fixture's Saturday and a row exists
    // to open.
    reading.enabled = true;
    reading.weekdays = {1, 2, 3, 4, 5, 6, 7};
    configure([&](Config& c) { c.programs = {reading}; });
    const std::vector<TodayModel::RitualRow> rows = today->rituals();
    ASSERT_FALSE(rows.empty());
    today->openRitual(rows.front().entry.folder.id);
    EXPECT_EQ(model->ritualEditor().folderID(), rows.front().entry.folder.id);
    EXPECT_EQ(model->navigation().page(), Page::ritual);

    // A new zone noticed at 08:00 is adopted a plain day later.
    progress([&](AppState& s) {
        s.homeTimeZone = QStringLiteral("Europe/Paris");
        s.pendingTimeZone = QStringLiteral("America/Montreal");
        s.pendingTimeZoneSince = QDateTime(QDate(2026, 3, 20), QTime(8, 0), zone);
    });
    EXPECT_EQ(
        today->timeZoneNotice(),
        QStringLiteral("Nouveau fuseau horaire (America/Montreal) : ton zelmar le suivra à partir du 21 mars "
                       "2026 08:00. D'ici là, il garde l'heure de Europe/Paris."));
    // Removing only the moment the new zone was noticed is enough to drop the notice, although the
    // pending zone itself is still recorded: without that moment there is no adoption date to
    // announce.
    progress([&](AppState& s) { s.pendingTimeZoneSince.reset(); });
    EXPECT_FALSE(today->timeZoneNotice().has_value());

    // "Terminer" brings the page back to its first stage.
    model->navigation().setPageFlow(Page::today, 3);
    // The stage is kept per page in the navigation, and the flow acts on the value just set there.
    // Stage 3 is the last one, so going forward returns to 0 rather than on to 4.
    today->flow().forward();
    EXPECT_EQ(model->navigation().pageFlow(Page::today), 0);
}

}  // namespace
