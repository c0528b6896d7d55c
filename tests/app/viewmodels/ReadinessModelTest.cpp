/*
 * Checks the card that tells whether the next morning is ready to lock. The fixture prepares a
 * profile in which all five checks pass, and the tests then change the configuration, the
 * progress, the clock or the session callbacks and read a new card after each change. The login
 * agent is a fake whose answer arrives only when a test gives it, which makes the waiting state
 * observable. Pressing the button of a failed check is tested through its effect on the main
 * model: a page, a review, a trial or a new attempt at saving.
 */
#include "app/viewmodels/pages/today/ReadinessModel.h"

#include <functional>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "platform/fake/FakeLoginAgent.h"
#include "support/PageFixture.h"

using namespace std::chrono_literals;

namespace {

using ReadinessCheck = RitualReadiness::Check;

// Starts from a profile where nothing is missing, so that a test has to break one thing only to
// see its row fail.
class ReadinessModelTest : public PageFixture
{
protected:
    void SetUp() override
    {
        // The override replaces the base SetUp, so it has to be called here, and first: the lines
        // below use the context and the store helpers.
        PageFixture::SetUp();
        context->loginAgent = &agent;
        // Saturday 28 March 2026 in Paris, the day before the clock goes forward; this morning is done.
        at(QDateTime(QDate(2026, 3, 28), QTime(9, 0)));
        // Steps and weekdays are left as the page fixture has them; the first test confirms that
        // they already pass their check.
        configure([](Config& c) {
            c.enabled = true;
            c.resetHour = 6;
            c.resetMinute = 30;
            c.emergencySalt = QStringLiteral("SEL");
            c.emergencyCodeHash = quickHash(QStringLiteral("lune-9"), c.emergencySalt);
        });
        // The unlocked day is the current one, so this morning is over and the next one to
        // announce is 29 March.
        progress([](AppState& s) {
            s.trialPassed = true;
            s.lastUnlockedDay = QStringLiteral("2026-03-28");
        });
        readiness = std::make_unique<ReadinessModel>(*context);
    }

    // Reduces the card to its pass or fail flags, in row order.
    std::vector<bool> oks() const
    {
        std::vector<bool> states;
        for (const ReadinessModel::Row& row : readiness->card().checks) {
            states.push_back(row.ok);
        }
        return states;
    }

    // Declared before the model so that it is destroyed after it.
    FakeLoginAgent agent;
    std::unique_ptr<ReadinessModel> readiness;
};

TEST_F(ReadinessModelTest, ReadyOnlyOnceTheAgentIsKnownLoaded)
{
    ReadinessModel::Card card = readiness->card();
    // All five rows pass and the card is still not ready: the agent's state is held apart from the
    // rows, and unknown does not count as loaded.
    EXPECT_EQ(oks(), (std::vector<bool>{true, true, true, true, true}));
    EXPECT_FALSE(card.ready);
    EXPECT_EQ(card.summary, QStringLiteral("Vérifie ces points pour ton prochain zelmar."));
    EXPECT_EQ(card.agentLoaded, std::nullopt);
    EXPECT_EQ(card.agentDetail, QStringLiteral("L’état de l’agent de connexion reste à vérifier."));
    EXPECT_FALSE(card.showAutoLaunch);
    // The stored time is 06:30 and today is done, so the date moves on to Sunday the 29th.
    EXPECT_EQ(card.nextMorning, QStringLiteral("dimanche 29 mars 06:30"));
    EXPECT_EQ(
        card.trigger,
        QStringLiteral("Après l’ouverture de session, au réveil ou au déverrouillage après ton heure."));

    // Coming into view asks the agent; asking again and hiding then showing ask again.
    readiness->setCardShown(true);
    EXPECT_EQ(agent.checks, 1);
    readiness->verifyAgent();
    EXPECT_EQ(agent.checks, 2);
    // The card is already in view, so showing it again is no change and asks nothing: the count
    // stays at 2.
    readiness->setCardShown(true);
    EXPECT_EQ(agent.checks, 2);
    readiness->setCardShown(false);
    readiness->setCardShown(true);
    EXPECT_EQ(agent.checks, 3);

    struct Case
    {
        const char* name;
        // The first value is whether the service is loaded, empty when that could not be found
        // out; the second is whether an autostart entry starts the application with the session.
        LoginAgentAnswer answer;
        bool ready;
        bool autoLaunch;
        const char* detail;
    };

    // Only a definite "not loaded" offers the automatic launch. An unknown state gives the same
    // sentence as before any answer, even when the autostart entry exists.
    const Case cases[] = {
        {"loaded", {true, false}, true, false, "L’agent de connexion est chargé dans cette session."},
        {"not loaded",
         {false, false},
         false,
         true,
         "Le service de ta session qui lance Zelmar n’est pas actif : Zelmar ne démarrera pas tout seul à la "
         "prochaine ouverture de session, ni après un arrêt. Consulte Général."},
        {"not loaded, started by the autostart entry",
         {false, true},
         false,
         true,
         "Le service de ta session qui relance Zelmar n’est pas actif. Zelmar démarre avec la session par son "
         "entrée de démarrage automatique, mais rien ne le relance s’il s’arrête. Consulte Général."},
        {"the tool did not start",
         {std::nullopt, true},
         false,
         false,
         "L’état de l’agent de connexion reste à "
         "vérifier."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        agent.answer(c.answer);
        card = readiness->card();
        // The answer is kept in the main model's system checks, and the card takes its wording
        // from there.
        EXPECT_EQ(model->systemChecks().agentLoaded(), c.answer.loaded);
        EXPECT_EQ(card.ready, c.ready);
        EXPECT_EQ(card.showAutoLaunch, c.autoLaunch);
        EXPECT_EQ(card.agentDetail, QString::fromUtf8(c.detail));
    }
    // The last case left the state unknown, so a loaded answer is needed before the summary can
    // turn positive.
    agent.answer({true, false});
    EXPECT_EQ(readiness->card().summary, QStringLiteral("Les vérifications connues sont réunies."));
}

TEST_F(ReadinessModelTest, VerifyingSaysItIsUnderWayThenWhenTheAnswerCameEvenWhenItIsTheSame)
{
    readiness->setCardShown(true);
    agent.answer({false, false});
    const ReadinessModel::Card before = readiness->card();
    // The check made by coming into view leaves no note of its time; the note appears once the
    // user asks.
    EXPECT_EQ(before.agentChecked, std::nullopt);

    QSignalSpy changed(readiness.get(), &PageModel::changed);
    readiness->verifyAgent();
    EXPECT_EQ(readiness->card().agentChecked, QStringLiteral("Vérification en cours…"));
    at(QDateTime(QDate(2026, 3, 28), QTime(9, 5)));
    agent.answer({false, false});
    // At least two signals are needed, one when the check starts and one when it ends; without the
    // second the card would stay on the "under way" text.
    EXPECT_GE(changed.count(), 2);
    const ReadinessModel::Card after = readiness->card();
    // The agent's sentence is the same as before, so the time 09:05 is the only sign that a new
    // answer came.
    EXPECT_EQ(after.agentDetail, before.agentDetail);
    EXPECT_EQ(after.agentChecked, QStringLiteral("Vérifié à 09:05."));
}

TEST_F(ReadinessModelTest, EachCheckAndWhereItsButtonLeads)
{
    struct Case
    {
        const char* name;
        std::function<void(Config&)> change;
        // Serves twice: as the action given to prepare and, cast to a number, as the position of
        // the row. The order of the enum and that of the rows therefore have to match.
        ReadinessCheck check;
        const char* detail;
        std::function<void()> verify;
    };

    // The first two cases fail the same row with the same sentence but lead to different pages,
    // because the button goes to what is actually missing: the days or a step.
    const Case cases[] = {
        {"no weekday: the schedule",
         [](Config& c) { c.activeWeekdays.clear(); },
         ReadinessCheck::stepsAndDays,
         "Complète ton zelmar et choisis ses jours.",
         [this] {
             EXPECT_EQ(model->navigation().page(), std::optional(Page::schedule));
         }},
        {"a step that lacks something: the ritual",
         [](Config& c) {
             // An application step with no application chosen is incomplete.
             Step app = Step::make(StepKind::openApp);
             c.steps = {app};
         },
         ReadinessCheck::stepsAndDays,
         "Complète ton zelmar et choisis ses jours.",
         [this] {
             EXPECT_EQ(model->navigation().page(), std::optional(Page::ritual));
         }},
        {"no code",
         [](Config& c) { c.emergencyCodeHash.clear(); },
         ReadinessCheck::code,
         "Choisis ton code de secours",
         [this] {
             EXPECT_EQ(model->navigation().page(), std::optional(Page::emergency));
         }},
        {"switched off: the review keeps the stored time",
         [](Config& c) { c.enabled = false; },
         ReadinessCheck::activation,
         "Zelmar reste en pause jusqu’à ta confirmation.",
         [this] {
             EXPECT_TRUE(model->commitment().activationReview());
             EXPECT_FALSE(model->commitment().activationAtSeven());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kept so that the end of the turn can restore it; otherwise the faults would pile up from
        // case to case.
        const Config stored = store->config();
        // The page and both review flags are set to something other than what the cases expect, so
        // no case can pass on what an earlier one left.
        model->navigation().setPage(Page::today);
        model->commitment().setActivationReview(false);
        model->commitment().setActivationAtSeven(true);
        configure(c.change);
        const ReadinessModel::Card card = readiness->card();
        const ReadinessModel::Row& row = card.checks.at(static_cast<size_t>(c.check));
        EXPECT_FALSE(row.ok);
        EXPECT_EQ(row.detail, QString::fromUtf8(c.detail));
        readiness->prepare(c.check);
        c.verify();
        configure([&stored](Config& config) { config = stored; });
    }

    progress([](AppState& s) { s.trialPassed = false; });
    EXPECT_EQ(readiness->card().checks.at(1).detail, QStringLiteral("Termine un essai avant l’activation."));
    readiness->prepare(ReadinessCheck::trial);
    // The fixture counts the trials asked for; the button must start exactly one.
    EXPECT_EQ(trials, 1);

    // A progress write that failed: the retry works once the folder takes writes again.
    blockWrites();
    AppState state = store->state();
    state.trialPassed = true;
    // The write fails but the new state is not lost: it waits, and that is what the fourth row
    // reports.
    EXPECT_FALSE(store->update(state));
    EXPECT_EQ(readiness->card().checks.at(3).detail,
              QStringLiteral("Des données attendent encore leur enregistrement."));
    readiness->prepare(ReadinessCheck::localSaves);
    // Retrying while the folder still refuses writes must keep the row failed.
    EXPECT_FALSE(readiness->card().checks.at(3).ok);
    unblockWrites();
    readiness->prepare(ReadinessCheck::localSaves);
    EXPECT_EQ(readiness->card().checks.at(3).detail, QStringLiteral("Aucune écriture locale en attente."));
    // The value comes from the write that had failed, so the retry saved the waiting state and did
    // not merely drop it.
    EXPECT_TRUE(store->state().trialPassed);
}

TEST_F(ReadinessModelTest, TheNextMorningTurnsDueOnTheMinuteTicks)
{
    readiness->setCardShown(true);
    QSignalSpy changes(readiness.get(), &PageModel::changed);
    // One minute before the stored time the morning is still announced with its date.
    at(QDateTime(QDate(2026, 3, 29), QTime(6, 29)));
    EXPECT_EQ(readiness->card().nextMorning, QStringLiteral("dimanche 29 mars 06:30"));
    // Counted after the move to 06:29, so that only the step to 06:30 can raise it.
    const qsizetype before = changes.size();
    // The stored time itself already counts as due. The hour is read on the local clock: this
    // night is an hour shorter in Paris, and 06:30 stays 06:30.
    at(QDateTime(QDate(2026, 3, 29), QTime(6, 30)));
    EXPECT_GT(changes.size(), before);
    EXPECT_EQ(readiness->card().nextMorning, QStringLiteral("Au prochain réveil ou déverrouillage"));
    configure([](Config& c) { c.lockAtExactTime = true; });
    // With the exact time chosen there is no wake-up to wait for, so the same minute now reads as
    // due at once.
    EXPECT_EQ(readiness->card().nextMorning, QStringLiteral("Zelmar à faire"));
    EXPECT_EQ(readiness->card().trigger,
              QStringLiteral("À l’heure prévue, même si tu utilises l'ordinateur."));

    // Switched off, no commitment: nothing to announce.
    configure([](Config& c) { c.enabled = false; });
    EXPECT_EQ(readiness->card().nextMorning, std::nullopt);
}

// Where no source of the session tells the idle time, the morning locks at its time: the card says so.
TEST_F(ReadinessModelTest, SaysTheMorningLocksAtItsTimeWhereTheIdleTimeCannotBeRead)
{
    at(QDateTime(QDate(2026, 3, 29), QTime(6, 31)));
    // Taken before the callback is set here, as the text to compare with. A callback that answers
    // true must give the same text.
    const QString usual = readiness->card().trigger;
    EXPECT_EQ(readiness->card().nextMorning, QStringLiteral("Au prochain réveil ou déverrouillage"));
    context->idleTimeKnown = [] {
        return true;
    };
    EXPECT_EQ(readiness->card().trigger, usual);
    context->idleTimeKnown = [] {
        return false;
    };
    // This is the wording of the exact-time setting, reached here without changing the
    // configuration.
    EXPECT_EQ(readiness->card().nextMorning, QStringLiteral("Zelmar à faire"));
    EXPECT_NE(readiness->card().trigger, usual);
    EXPECT_TRUE(readiness->card().trigger.contains(QStringLiteral("comme si tu étais absent")));
}

TEST_F(ReadinessModelTest, SaysWhatTheLockCannotDoWhereTheSessionDoesNotLetItHold)
{
    struct Case
    {
        std::function<bool()> guaranteed;
        bool said;
    };

    // An empty callback means that nothing is known against the lock, so it reads like true. Only
    // an explicit false brings the caveat.
    const Case cases[] = {{{}, false}, {[] { return true; }, false}, {[] { return false; }, true}};
    for (const Case& each : cases) {
        context->lockGuaranteed = each.guaranteed;
        EXPECT_EQ(readiness->card().lockCaveat, each.said ? ReadinessModel::lockNotGuaranteed() : QString());
    }
}

}  // namespace
