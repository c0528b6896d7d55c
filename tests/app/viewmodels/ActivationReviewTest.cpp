/*
 * Checks the review shown before the morning lock is switched on: what it displays, when it may be
 * confirmed, and what confirming or leaving it does. The fixture prepares settings that are ready
 * to be activated, and each test then changes the stored configuration, the progress, the vault or
 * the commitment. The review reads these afresh, so its answers follow changes made after it was
 * built. Confirming is judged by the stored configuration and by whether the review stays open.
 */
#include "app/viewmodels/pages/activation/ActivationReview.h"

#include <gtest/gtest.h>

#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "support/PageFixture.h"

namespace {

class ActivationReviewTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // Friday 27 March 2026, 07:00 in Paris.
        at(QDateTime(QDate(2026, 3, 27), QTime(7, 0)));
        configure([](Config& c) {
            // Switched off at the start, so that a stored true can only come from confirming.
            c.enabled = false;
            c.resetHour = 6;
            c.resetMinute = 15;
            // Days are numbered 1 to 7 from Sunday, so these are Monday to Friday.
            c.activeWeekdays = {2, 3, 4, 5, 6};
            c.emergencySalt = QStringLiteral("SEL");
            // The hash uses the salt set on the line above, so the salt has to be assigned first.
            c.emergencyCodeHash = quickHash(QStringLiteral("lune-9"), c.emergencySalt);
            c.steps = {Step::defaultWrite()};
        });
        progress([](AppState& s) {
            s.trialPassed = true;
            // The day is the fixture's today: this morning counts as done, and the next one due is
            // a later day.
            s.lastUnlockedDay = QStringLiteral("2026-03-27");
        });
        model->commitment().setActivationReview(true);
        review = std::make_unique<ActivationReview>(*context);
    }

    std::unique_ptr<ActivationReview> review;
};

TEST_F(ActivationReviewTest, ConfirmingStoresTheCandidateAtSevenWhenOpenedForIt)
{
    // Seven o'clock replaces the stored 06:15 in the review, and nothing is written until it is
    // confirmed.
    model->commitment().setActivationAtSeven(true);
    EXPECT_EQ(review->time(), QStringLiteral("07:00"));
    // Friday is already unlocked and the weekend is not active, so the first morning is Monday 30
    // March.
    EXPECT_EQ(review->firstMorning(), QStringLiteral("Premier matin prévu : lundi 30 mars 07:00"));
    ASSERT_TRUE(review->canConfirm());
    review->confirm();
    EXPECT_TRUE(store->config().enabled);
    EXPECT_EQ(store->config().resetHour, 7);
    EXPECT_EQ(store->config().resetMinute, 0);
    // The settings page must hold the same values as the store; an outdated draft could otherwise
    // bring back the old time.
    EXPECT_EQ(model->settingsDraft().draft(), store->config());
    EXPECT_FALSE(model->commitment().activationReview());
}

TEST_F(ActivationReviewTest, WhatIsMissingKeepsTheConfirmationBack)
{
    configure([](Config& c) {
        c.emergencyCodeHash.clear();
        Step off = Step::defaultWrite();
        off.enabled = false;
        c.steps = {off};
        // 2 and 1 are Monday and Sunday, given out of order on purpose; 9 is no weekday and must
        // not be shown.
        c.activeWeekdays = {2, 1, 9};
    });
    progress([](AppState& s) { s.trialPassed = false; });
    EXPECT_TRUE(review->showChooseCode());
    EXPECT_TRUE(review->showTrial());
    EXPECT_FALSE(review->canConfirm());
    // No enabled step: the default writing step, under its kind's label when it has no title.
    const std::vector<ActivationReview::StepLine> steps = review->steps();
    ASSERT_EQ(steps.size(), 1U);
    EXPECT_EQ(steps.front().symbol, QStringLiteral("pencil.line"));
    // In the order of the week of the application's language, named in it whatever the system's: Monday
    // first in French, Sunday first in American English.
    const QLocale before;
    // The default locale belongs to the whole process, so the one in force is kept in "before" and
    // put back afterwards for the other tests.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(review->days(), QStringLiteral("lun. · dim."));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(review->days(), QStringLiteral("Sun · Mon"));
    QLocale::setDefault(before);
    // Called although canConfirm() is false: the refusal has to hold in confirm() itself and not
    // just in a disabled button.
    review->confirm();
    EXPECT_FALSE(store->config().enabled);
    EXPECT_TRUE(model->commitment().activationReview());

    // 0 and 8 lie just outside 1 to 7, so the list is not empty but still holds no day.
    configure([](Config& c) { c.activeWeekdays = {0, 8}; });
    EXPECT_EQ(review->days(), QStringLiteral("Aucun jour choisi"));
    configure([](Config& c) { c.steps = {Step::make(StepKind::timer, QString())}; });
    EXPECT_EQ(review->steps().front().title, StepKinds::label(StepKind::timer));
}

TEST_F(ActivationReviewTest, AMorningDueAtOnceAndTheTrigger)
{
    // Without an unlocked day, the Friday morning of 06:15 is already past at 07:00 and therefore
    // due at once.
    progress([](AppState& s) { s.lastUnlockedDay.clear(); });
    EXPECT_EQ(review->firstMorning(),
              QStringLiteral("Ce zelmar sera dû dès le prochain réveil de l’ordinateur."));
    EXPECT_EQ(review->trigger(),
              QStringLiteral("Au premier réveil de l’ordinateur à partir de cette heure, ou après le délai "
                             "d’inactivité prévu."));
    // Locking at the exact time changes both lines, as neither may speak of a wake any more.
    configure([](Config& c) { c.lockAtExactTime = true; });
    EXPECT_EQ(review->trigger(), QStringLiteral("À l’heure prévue, même si tu utilises l’ordinateur."));
    // At the exact time nothing waits for a wake: the line says the chosen time.
    EXPECT_EQ(review->firstMorning(), QStringLiteral("L’ordinateur se verrouille à %1.").arg(review->time()));
}

TEST_F(ActivationReviewTest, AFailedSaveStaysOpenWithItsTextUntilASaveWorks)
{
    // The unreadable vault makes the save fail, while the review itself has nothing missing.
    vault->loadFailure = CredentialVault::Failure::unreadable;
    review->confirm();
    EXPECT_TRUE(model->commitment().activationReview());
    EXPECT_EQ(review->bottomLine(), SettingsSaveFailure::text());
    EXPECT_FALSE(store->config().enabled);

    vault->loadFailure.reset();
    // Clearing the failure is followed by a new attempt to read the credentials, and then by a
    // second confirmation on the same review. The success must also remove the earlier error text.
    store->retryCredentialAccess();
    review->confirm();
    EXPECT_TRUE(store->config().enabled);
    EXPECT_FALSE(model->commitment().activationReview());
    EXPECT_FALSE(review->bottomLine().has_value());
}

TEST_F(ActivationReviewTest, WhileACommitmentRunsConfirmingChangesNothingAndSaysSo)
{
    Engagement engagement;
    // Began yesterday and ends in ten days, so it is running now, with the same time and days as
    // the stored settings.
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(10);
    engagement.resetHour = 6;
    engagement.resetMinute = 15;
    engagement.activeWeekdays = {2, 3, 4, 5, 6};
    commit(engagement);
    // The button is still offered: the refusal comes from confirming, and the bottom line then
    // gives the reason.
    ASSERT_TRUE(review->canConfirm());
    review->confirm();
    EXPECT_FALSE(store->config().enabled);
    EXPECT_TRUE(model->commitment().activationReview());
    ASSERT_TRUE(review->bottomLine().has_value());
    EXPECT_TRUE(review->bottomLine()->startsWith(QStringLiteral("Engagé :")));
}

TEST_F(ActivationReviewTest, TheOtherButtonsCloseWithoutStoring)
{
    struct Case
    {
        const char* name;
        std::function<void(ActivationReview&)> press;
        std::optional<Page> page;
        // How often the press is expected to start a trial, counted by the fixture.
        int trials;
    };

    const Case cases[] = {
        {"Annuler", [](ActivationReview& r) { r.cancel(); }, Page::today, 0},
        {"Revoir mes réglages", [](ActivationReview& r) { r.reviewSettings(); }, Page::schedule, 0},
        {"Choisir mon code", [](ActivationReview& r) { r.chooseCode(); }, Page::emergency, 0},
        {"Faire l’essai avant d’activer", [](ActivationReview& r) { r.trial(); }, Page::today, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The review, the page and the counter are set again for each case, since the press before
        // has closed the review and may have changed the page.
        model->navigation().setPage(Page::today);
        model->commitment().setActivationReview(true);
        trials = 0;
        c.press(*review);
        EXPECT_FALSE(model->commitment().activationReview());
        EXPECT_EQ(model->navigation().page(), c.page);
        EXPECT_EQ(trials, c.trials);
        EXPECT_FALSE(store->config().enabled);
    }
}

}  // namespace
