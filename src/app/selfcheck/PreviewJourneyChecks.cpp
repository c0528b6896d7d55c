/*
 * Plays lock previews from start to finish through PreviewJourney and returns one outcome per
 * check name. PreviewFixtures builds and owns the models; a check puts answers on a model, calls
 * its journey, then reads the index, the completed count and the celebration back from the model.
 * Each block uses models of its own, but inside a block the calls build on one another and must
 * keep their order. Time passes only when a check moves a clock and calls tick, since these
 * journeys schedule no timer.
 */
#include "app/selfcheck/PreviewJourneyChecks.h"

#include <memory>

#include "app/selfcheck/CheckModels.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/viewmodels/lock/PreviewJourney.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/model/LockLook.h"
#include "platform/fake/FakeClock.h"

using namespace Qt::Literals::StringLiterals;

namespace {

Step previewStep(StepKind kind, const QString& title)
{
    Step step;
    step.kind = kind;
    step.title = title;
    return step;
}

/// The previews of one run and the clocks they read.
class PreviewFixtures
{
public:
    // Keeps a reference to the change, which must therefore outlive the fixtures.
    explicit PreviewFixtures(const PreviewJourneyChecks::FixtureChange& change)
        : m_change(change)
    {
        // The default clock reads the present; the timer's clock moves only when a check moves it.
        m_present.setNow(QDateTime::currentDateTimeUtc());
    }

    /// A preview model of `steps` driven by a journey of its own that schedules no timer; `required`, or
    /// every step when none is given.
    LockModel&
    make(const std::vector<Step>& steps, std::optional<int> required = std::nullopt, Clock* clock = nullptr)
    {
        Clock& used = clock ? *clock : m_present;
        auto model = std::make_unique<LockModel>(used, QTimeZone::utc(), QString());
        // Without this flag the journey leaves the model untouched, as the check on a plain model
        // shows.
        model->setIsPreview(true);
        model->setIsTest(true);
        model->setSteps(steps);
        // The default makes every step mandatory: three steps give 3. A lower count is what allows
        // a step to be skipped.
        model->setRequired(required.value_or(static_cast<int>(steps.size())));
        model->setPreviewJourney(std::make_unique<PreviewJourney>(*model, used, false));
        // Applied last, so the change acts on a fully prepared model; an empty function is passed
        // over.
        if (m_change) {
            m_change(*model);
        }
        m_models.push_back(std::move(model));
        return *m_models.back();
    }

    FakeClock& present() { return m_present; }

private:
    const PreviewJourneyChecks::FixtureChange& m_change;
    FakeClock m_present;
    // Held by pointer so that the references returned by make, and the one each journey keeps to
    // its model, stay valid when the vector grows. Declared after the default clock, so the models
    // are destroyed before it.
    std::vector<std::unique_ptr<LockModel>> m_models;
};

// A refused answer is recognised by the message it leaves on the model.
bool previewRefused(const LockModel& model)
{
    return model.message().has_value();
}

/// A skip, when the current step may be skipped.
void trySkip(LockModel& model)
{
    PreviewJourney& journey = *model.previewJourney();
    // With no active model, or a mandatory step, nothing is called and the index stays where it
    // was.
    if (LockModel* active = journey.activeModel(); active && active->canSkip()) {
        // False moves on without counting the step as completed.
        journey.advance(false);
    }
}

}  // namespace

namespace PreviewJourneyChecks {

// `change` reaches every model made by the fixtures, but not the plain model or the one the main
// window creates. `temporaryRoot` serves the main window's check alone.
std::map<QString, bool> check(const QString& temporaryRoot, const FixtureChange& change)
{
    std::map<QString, bool> results;
    // A name used twice would overwrite the earlier outcome, so names have to be unique.
    const auto set = [&results](const QString& name, bool passed) {
        results[u"preview_"_s + name] = passed;
    };
    PreviewFixtures fixtures(change);

    Step writing = previewStep(StepKind::write, u"Fictional writing"_s);
    // Two words are needed: "one" is refused and "Two words" passes.
    writing.minWords = 2;
    Step list = previewStep(StepKind::bullets, u"Fictional list"_s);
    list.items = {u"First"_s, u"Second"_s};
    Step checklist = previewStep(StepKind::checklist, u"Fictional checklist"_s);
    checklist.items = {u"One"_s, u"Two"_s};
    const Step timer = previewStep(StepKind::timer, u"Fictional timer"_s);

    // Answers of each kind, browsing and restarting.
    {
        LockModel& p = fixtures.make({writing, list, checklist});
        PreviewJourney& journey = *p.previewJourney();
        p.setText(u"one"_s);
        journey.submitWriting();
        set(u"writing_short_answer_stays_on_step"_s,
            p.index() == 0 && previewRefused(p) && p.completed() == 0);

        p.setText(u"Two words"_s);
        journey.submitWriting();
        set(u"writing_valid_answer_advances"_s,
            p.index() == 1 && p.completed() == 1 && p.doneIDs().contains(writing.id) && p.text().isEmpty()
                && !p.celebrating());

        // The second line is a lone space, which must count as a missing answer.
        p.setLines({u"First answer"_s, u" "_s});
        journey.submitBullets();
        set(u"list_missing_answer_stays_on_step"_s,
            p.index() == 1 && previewRefused(p) && p.completed() == 1);

        p.setLines({u"First answer"_s, u"Second answer"_s});
        journey.submitBullets();
        set(u"list_valid_answers_advance"_s, p.index() == 2 && p.completed() == 2 && p.lines().isEmpty());

        // Two entries for two items, but 42 is no item's index: comparing the counts alone would
        // accept this.
        p.setChecked({0, 42});
        journey.submitChecklist();
        set(u"checklist_requires_actual_item_indices"_s,
            p.index() == 2 && previewRefused(p) && !p.celebrating());

        // Third of three required steps, so the preview finishes: the index goes to 3, one past
        // the last step.
        p.setChecked({0, 1});
        journey.submitChecklist();
        set(u"checklist_finishes_visible_preview"_s,
            p.index() == 3 && p.completed() == 3 && p.celebrating() && p.doneIDs().size() == 3
                && !p.controller());

        // No step is current any more, so the same call must not bring the count to 4.
        journey.submitChecklist();
        set(u"completed_preview_ignores_duplicate_validation"_s, p.completed() == 3 && p.index() == 3);

        journey.startOver();
        set(u"restart_resets_progress_and_answers"_s,
            p.index() == 0 && p.completed() == 0 && p.doneIDs().empty() && p.checked().empty()
                && p.lines().isEmpty() && p.text().isEmpty() && !p.celebrating());

        p.setText(u"Unsubmitted text"_s);
        // Browsing moves on without counting the step and drops the unsubmitted text.
        journey.next();
        set(u"browse_next_does_not_validate"_s,
            p.index() == 1 && p.completed() == 0 && p.doneIDs().empty() && p.text().isEmpty());

        journey.previous();
        set(u"browse_previous_returns_to_first_step"_s, p.index() == 0 && !p.celebrating());
        // Already at index 0, so this must stay at 0 and not reach -1.
        journey.previous();
        set(u"previous_cannot_make_negative_index"_s, p.index() == 0);

        // The current step is the writing one, so validating a list must change nothing.
        journey.submitBullets();
        set(u"wrong_kind_validation_is_ignored"_s, p.index() == 0 && p.completed() == 0);
    }

    // The required count and skipping.
    {
        // One step of two is required, so the first valid answer already ends the preview.
        LockModel& one = fixtures.make({writing, checklist}, 1);
        one.setText(u"Valid answer"_s);
        one.previewJourney()->submitWriting();
        set(u"required_count_finishes_without_all_steps"_s, one.celebrating() && one.completed() == 1);

        // Both steps are required here, which leaves none to skip.
        LockModel& all = fixtures.make({writing, checklist});
        trySkip(all);
        set(u"cannot_skip_mandatory_step"_s, all.index() == 0 && all.completed() == 0);

        // With 1 of 2 required, skipping the first still leaves a step to complete. The index
        // moves to 1 while the count stays at 0.
        LockModel& optional = fixtures.make({writing, checklist}, 1);
        trySkip(optional);
        set(u"optional_skip_does_not_claim_completion"_s,
            optional.index() == 1 && optional.completed() == 0 && !optional.doneIDs().contains(writing.id)
                && !optional.celebrating());
    }

    // The timer lasts three seconds on the injected clock, whatever the step's own length.
    {
        // A clock of its own, set to a fixed instant, so the block's deadlines are exact and do
        // not depend on the real time.
        FakeClock clock(QDateTime::fromSecsSinceEpoch(1'800'000'000, QTimeZone::utc()));
        const QDateTime deadline = clock.now().addSecs(3);
        LockModel& t = fixtures.make({timer}, std::nullopt, &clock);
        PreviewJourney& journey = *t.previewJourney();
        journey.startCurrent();
        set(u"timer_is_explicitly_accelerated"_s,
            t.timerEnd() == deadline && t.index() == 0 && !t.celebrating());

        const std::optional<QDateTime> first = t.timerEnd();
        journey.startCurrent();
        set(u"repeated_timer_start_does_not_extend_deadline"_s, t.timerEnd() == first);

        // 2 of the 3 seconds have passed.
        clock.setNow(clock.now().addSecs(2));
        journey.tick();
        set(u"timer_does_not_finish_before_deadline"_s, t.index() == 0 && !t.celebrating());

        // 2 + 1 = 3: the clock now equals the deadline, and reaching it is enough to finish.
        clock.setNow(clock.now().addSecs(1));
        journey.tick();
        set(u"timer_finishes_at_deadline_without_controller"_s,
            t.index() == 1 && t.celebrating() && !t.timerEnd() && !t.controller());

        journey.startOver();
        journey.startCurrent();
        journey.cancel();
        // Far beyond the three seconds, so a deadline that survived the cancel would complete the
        // step on this tick.
        clock.setNow(clock.now().addSecs(20));
        journey.tick();
        set(u"cancel_stops_later_timer_completion"_s, t.index() == 0 && !t.celebrating() && !t.timerEnd());
    }

    // Steps done elsewhere complete at once, and nothing is opened or sent.
    for (const StepKind kind : {StepKind::openApp, StepKind::openURL, StepKind::shortcut, StepKind::signal}) {
        LockModel& e = fixtures.make({previewStep(kind, u"Fictional external action"_s)});
        // Starting is enough to complete such a step; no answer is submitted.
        e.previewJourney()->startCurrent();
        set(Json::enumText(kind) + u"_simulates_without_system_controller"_s,
            !e.controller() && e.index() == 1 && e.celebrating() && e.completed() == 1);
    }

    // A model that is not a preview is left as it is, its restart included.
    {
        // Text and required count are those of a preview that would finish, so the missing preview
        // flag is what holds the journey back.
        LockModel plain(fixtures.present(), QTimeZone::utc(), QString());
        plain.setSteps({writing});
        plain.setRequired(1);
        plain.setText(u"Valid answer"_s);
        PreviewJourney journey(plain, fixtures.present(), false);
        journey.submitWriting();
        journey.startCurrent();
        journey.next();
        // A restart would clear the text, so finding it intact shows that this call was refused
        // too.
        journey.startOver();
        set(u"driver_refuses_non_preview_models"_s,
            plain.index() == 0 && plain.completed() == 0 && plain.text() == u"Valid answer"_s
                && !plain.celebrating());
    }

    // The main window's entry gives the preview a driver of its own and no lock session.
    {
        CheckModels models(temporaryRoot);
        // Declared after `models`, so the window model is destroyed first.
        const std::unique_ptr<MainModel> main = models.make(Config());
        main->showPreview({writing}, u"Fictional preview"_s, LockLook::withBackground(u"traditional"_s), 0);
        const LockModel* shown = main->sheets().preview();
        set(u"main_entry_attaches_local_driver"_s,
            shown && shown->isPreview() && shown->isTest() && shown->previewJourney() && !shown->controller()
                && main->looks().previewTitle() == u"Fictional preview"_s);
    }

    // A preview without steps survives browsing and starting.
    {
        // No steps also means 0 required. A completed count of 0 already meets that, yet the
        // preview must not celebrate.
        LockModel& empty = fixtures.make({});
        PreviewJourney& journey = *empty.previewJourney();
        journey.next();
        journey.previous();
        journey.startCurrent();
        set(u"empty_steps_stay_safe"_s, empty.index() == 0 && empty.completed() == 0 && !empty.celebrating());
    }
    return results;
}

}  // namespace PreviewJourneyChecks
