/*
 * Runs the engage and lift actions of CommitmentActions against a fake protection helper and a
 * network clock that the tests answer by hand. Both actions finish later than the call that starts
 * them: engage() hands the helper a commitment as JSON and waits for helper.finish(), while
 * liftProtections() first waits for answerDate and turns to the helper only once the end is
 * reached. Outcomes are read from the commitment model, the settings draft and the store. The
 * commitment file is separate from the helper's answer, so a test that needs it installed or
 * removed must do that before calling finish().
 */
#include "app/viewmodels/pages/engagement/CommitmentActions.h"

#include <QFile>

#include <gtest/gtest.h>

#include "app/viewmodels/shared/SettingsActions.h"
#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "app/viewmodels/window/WindowPolicy.h"
#include "core/model/Engagement.h"
#include "platform/fake/FakeProtectionHelper.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

class CommitmentActionsTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        context->protection = &helper;
        // The callback is kept instead of being called, so a test can look at the page while the
        // check is still pending. Each new check replaces answerDate, so only the latest one can
        // be answered.
        context->networkNow = [this](QObject*, std::function<void(std::optional<QDateTime>)> done) {
            ++dateChecks;
            answerDate = std::move(done);
        };
        actions = std::make_unique<CommitmentActions>(*context, WindowPolicy::of(WindowStyle::film));
    }

    /// Stored settings and progress that allow a commitment.
    void ready()
    {
        configure([](Config& c) {
            c.emergencySalt = u"SEL"_s;
            c.emergencyCodeHash = u"HASH"_s;
            c.emergencyPerMonth = 40;
            c.enabled = false;
            c.steps = {Step{}};
            c.activeWeekdays = {2, 3};
            c.resetHour = 6;
            c.resetMinute = 45;
        });
        progress([](AppState& s) { s.trialPassed = true; });
        // Spaces, a line break and lower case around the word are deliberate: the confirmation
        // still has to count as OK.
        model->commitment().setAcceptText(u" ok\n"_s);
    }

    /// What the helper does when it succeeds: the commitment it was given becomes the machine-wide file.
    void installAndSucceed()
    {
        // A failed assertion here leaves only this helper, not the test that called it; it keeps
        // back() from being read on an empty list.
        ASSERT_FALSE(helper.engaged.empty());
        // The file has to exist before finish(), because success alone is not enough: with no file
        // to read back, the page reports that the files could not be locked.
        commit(*Engagement::fromJson(QJsonDocument::fromJson(helper.engaged.back()).object()));
        helper.finish({true, QString()});
    }

    // Declared before the actions so that it outlives them, since they reach it through the
    // context.
    FakeProtectionHelper helper;
    std::unique_ptr<CommitmentActions> actions;
    std::function<void(std::optional<QDateTime>)> answerDate;
    int dateChecks = 0;
};

TEST_F(CommitmentActionsTest, ACommitmentIsBuiltFromTheStoredSettingsAndSwitchesTheRitualOn)
{
    ready();
    // Monday 10:00 in Paris, one week.
    at(QDateTime(QDate(2026, 3, 23), QTime(10, 0)));
    const QDateTime pressed = fakeClock.now();
    model->commitment().setEngageDuration(u"1s"_s);
    actions->engage();
    ASSERT_EQ(helper.engaged.size(), 1u);
    // Pressing again while the prompt is up starts nothing.
    actions->engage();
    // Still one request, because the first has not been answered: helper.finish() has not been
    // called yet.
    EXPECT_EQ(helper.engaged.size(), 1u);

    const std::optional<Engagement> sent =
        Engagement::fromJson(QJsonDocument::fromJson(helper.engaged.front()).object());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->since, pressed);
    // Paris moves to summer time on 29 March 2026, inside this week. The end keeps the wall clock
    // at 10:00, which is 167 hours after the start; adding 168 hours would give 11:00.
    EXPECT_EQ(sent->until, QDateTime(QDate(2026, 3, 30), QTime(10, 0), zone));
    EXPECT_EQ(sent->resetHour, 6);
    EXPECT_EQ(sent->resetMinute, 45);
    EXPECT_EQ(sent->activeWeekdays, (std::vector<qint64>{2, 3}));
    // The settings hold 40, yet the commitment carries 31, so a stored value above 31 is capped on
    // its way into the commitment.
    EXPECT_EQ(sent->emergencyPerMonth, 31);
    EXPECT_EQ(sent->emergencyCodeHash, u"HASH"_s);

    installAndSucceed();
    EXPECT_TRUE(store->config().enabled);
    EXPECT_TRUE(model->settingsDraft().draft().enabled);
    // Success empties the typed confirmation, so another commitment has to be typed again; a
    // refused prompt leaves it in place.
    EXPECT_TRUE(model->commitment().acceptText().isEmpty());
    EXPECT_EQ(model->commitment().engagement(), sent);
    EXPECT_EQ(model->commitment().engageMessage(), std::nullopt);
}

TEST_F(CommitmentActionsTest, RefusalsAndFailuresLeaveEverythingAsItWas)
{
    ready();
    // A refused prompt.
    actions->engage();
    helper.finish({false, u"Annulé."_s});
    EXPECT_EQ(model->commitment().engageMessage(), u"Annulé."_s);
    EXPECT_FALSE(store->config().enabled);
    EXPECT_FALSE(model->commitment().engagement());
    EXPECT_EQ(model->commitment().acceptText(), u" ok\n"_s);

    // Installed, but the file does not read back.
    actions->engage();
    helper.finish({true, QString()});
    EXPECT_EQ(model->commitment().engageMessage(), u"Les fichiers n'ont pas pu être verrouillés."_s);
    // The ritual is switched on even though the file could not be read back, because the helper
    // did report success. The next case therefore has to switch it off again.
    EXPECT_TRUE(store->config().enabled);

    // Without the helper nothing starts and the page says how to install it.
    configure([](Config& c) { c.enabled = false; });
    // Typed again so that the missing helper is the one thing that stands in the way.
    model->commitment().setAcceptText(u"OK"_s);
    helper.present = false;
    actions->engage();
    // The two requests are the refused one and the one that did not read back; the press without a
    // helper adds none.
    EXPECT_EQ(helper.engaged.size(), 2u);
    EXPECT_EQ(model->commitment().engageMessage(), CommitmentActions::notInstalledText());
    // The command on a line of its own, after what to install in a person's words.
    EXPECT_TRUE(model->commitment().engageMessage()->endsWith(
        u".\nDans le dossier de Zelmar : make install-protection"_s));

    // Unmet conditions or an unknown length: nothing at all, not even a message.
    helper.present = true;
    model->commitment().setEngageMessage(std::nullopt);
    for (const auto& unmet : std::vector<std::function<void()>>{
             [&] { model->commitment().setAcceptText(u"O K"_s); },
             [&] { model->commitment().setEngageDuration(u"9z"_s); },
             [&] { progress([](AppState& s) { s.trialPassed = false; }); },
         }) {
        ready();
        // ready() does not touch the length, so it is set here on every pass; otherwise the
        // unknown length of the second case would carry over into the third.
        model->commitment().setEngageDuration(u"1s"_s);
        unmet();
        actions->engage();
        EXPECT_EQ(helper.engaged.size(), 2u);
        EXPECT_EQ(model->commitment().engageMessage(), std::nullopt);
    }
}

TEST_F(CommitmentActionsTest, EachLayoutAsksForItsOwnConfirmation)
{
    ready();
    // Shares the context with the film actions, so both judge the same typed text and differ only
    // by their window policy.
    const CommitmentActions classic(*context, WindowPolicy::of(WindowStyle::classic));
    for (const auto& [typed, film, signed_] : {std::tuple{u"OK"_s, true, false},
                                               std::tuple{u"J’accepte"_s, false, true},
                                               std::tuple{u"non"_s, false, false}}) {
        SCOPED_TRACE(typed.toStdString());
        model->commitment().setAcceptText(typed);
        EXPECT_EQ(actions->canEngage(), film);
        EXPECT_EQ(classic.canEngage(), signed_);
    }
}

TEST_F(CommitmentActionsTest, AFailedSaveAfterInstallingShowsTheSaveFailure)
{
    ready();
    actions->engage();
    // Writes are blocked between the press and the helper's answer, so the failure falls on the
    // save that switches the ritual on. The commitment file still goes in place, and the draft
    // stays switched on despite the failed save.
    blockWrites();
    installAndSucceed();
    EXPECT_EQ(model->commitment().engageMessage(), SettingsSaveFailure::text());
    EXPECT_TRUE(model->settingsDraft().draft().enabled);
    EXPECT_TRUE(model->commitment().engagement());
}

TEST_F(CommitmentActionsTest, AHelperFailingAfterInstallingTheFileShowsTheCommitmentAndTheFailure)
{
    ready();
    actions->engage();
    ASSERT_EQ(helper.engaged.size(), 1u);
    const std::optional<Engagement> sent =
        Engagement::fromJson(QJsonDocument::fromJson(helper.engaged.back()).object());
    ASSERT_TRUE(sent);
    // The file went in place, then a later step of the helper failed.
    commit(*sent);
    // Cleared so that the commitment seen after finish() must have been read again in answer to
    // the failure, not left over from commit().
    model->commitment().setEngagement(std::nullopt);
    helper.finish({false, u"chattr: Operation not supported"_s});
    EXPECT_EQ(model->commitment().engagement(), sent) << "what is in force shows";
    EXPECT_EQ(model->commitment().engageMessage(), u"chattr: Operation not supported"_s)
        << "and so does the failure";
}

TEST_F(CommitmentActionsTest, BlockingTextNamesTheFirstMissingCondition)
{
    EXPECT_EQ(actions->blockingText(), u"Définis d’abord ton code de secours."_s);
    configure([](Config& c) { c.emergencyCodeHash = u"H"_s; });
    EXPECT_EQ(actions->blockingText(), u"Termine d’abord un essai de ton zelmar dans le Guide."_s);
    progress([](AppState& s) { s.trialPassed = true; });
    // A weekday is chosen and the steps are emptied, so the missing step alone brings up a message
    // that covers both.
    configure([](Config& c) {
        c.steps.clear();
        c.activeWeekdays = {2};
    });
    EXPECT_EQ(actions->blockingText(), u"Ajoute une étape et choisis au moins un jour dans Horaires."_s);
    configure([](Config& c) { c.steps = {Step{}}; });
    EXPECT_EQ(actions->blockingText(), std::nullopt);
}

TEST_F(CommitmentActionsTest, LiftingWaitsForTheNetworkDateToPassTheEnd)
{
    Engagement ended;
    ended.since = fakeClock.now().addDays(-8);
    ended.until = QDateTime(QDate(2026, 3, 26), QTime(7, 30), zone);
    ended.activeWeekdays = {2};
    commit(ended);
    // commit() is followed by an explicit reload so that the page's model knows the commitment
    // before the test takes a copy of it.
    model->reloadEngagement();

    // No commitment known: nothing at all.
    const std::optional<Engagement> known = model->commitment().engagement();
    model->commitment().setEngagement(std::nullopt);
    actions->liftProtections();
    // Without a commitment the action stops before the network is asked, hence no date check at
    // all.
    EXPECT_EQ(dateChecks, 0);
    EXPECT_EQ(model->commitment().engageMessage(), std::nullopt);
    model->commitment().setEngagement(known);

    actions->liftProtections();
    EXPECT_EQ(model->commitment().engageMessage(), u"Vérification de la date réelle…"_s);
    // No date means the network gave no answer, and the computer's own clock is not used in its
    // place.
    answerDate(std::nullopt);
    EXPECT_EQ(model->commitment().engageMessage(),
              u"Connexion nécessaire : Zelmar vérifie la date réelle avant de lever les protections."_s);

    // The computer's clock is past the end, the network's a day before it.
    actions->liftProtections();
    // 25 March 07:30 is before the end on 26 March 07:30, so the helper is not called and the
    // message gives the end, not the date received.
    answerDate(ended.until.addDays(-1));
    EXPECT_EQ(model->commitment().engageMessage(),
              u"L'engagement court encore jusqu'au jeudi 26 mars 2026 07:30 selon l'heure réelle."_s);
    EXPECT_EQ(helper.lifts, 0);

    // Exactly the end lifts; a failed lift shows the helper's words and keeps the commitment.
    actions->liftProtections();
    answerDate(ended.until);
    ASSERT_EQ(helper.lifts, 1);
    helper.finish({false, u"Échec : déverrouiller le programme."_s});
    EXPECT_EQ(model->commitment().engageMessage(), u"Échec : déverrouiller le programme."_s);
    EXPECT_TRUE(model->commitment().engagement());

    actions->liftProtections();
    // The retry goes through a fresh date check; the earlier answer is not reused.
    answerDate(ended.until.addSecs(60));
    // Plays the helper's part: the file must be gone before finish(), as the page is expected to
    // show no commitment afterwards.
    ASSERT_TRUE(QFile::remove(paths.engagementFile()));
    helper.finish({true, QString()});
    EXPECT_EQ(model->commitment().engageMessage(), u"Protections levées."_s);
    EXPECT_FALSE(model->commitment().engagement());
}

}  // namespace
