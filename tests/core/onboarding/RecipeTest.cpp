/*
 * Covers the ready-made content offered to a new user. ProRecipes::proposal builds a
 * RecipeProposal, and its applying method returns a changed copy of a Config, or nullopt when the
 * request is refused or would change nothing new. A recipe either adds its ticked steps to the
 * main list or, when it carries a program, adds that program. The last test covers the starter
 * moments, the personal question written into them, and the check that a setup is still untouched
 * enough to suggest a first routine.
 */
#include <QUuid>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/onboarding/ProRecipe.h"
#include "core/onboarding/RecipeProposal.h"
#include "core/onboarding/StarterSetup.h"
#include "core/policy/StepRules.h"

namespace {

// As a set, the ids serve both as the selection passed to applying and for looking up shared ids.
std::set<QUuid> stepIds(const std::vector<Step>& steps)
{
    std::set<QUuid> ids;
    for (const Step& step : steps) {
        ids.insert(step.id);
    }
    return ids;
}

TEST(RecipeTest, ProposalsHoldTheirStepsWithFreshIdentifiers)
{
    const RecipeProposal morning = ProRecipes::proposal(ProRecipe::morning);
    ASSERT_EQ(morning.steps.size(), 3U);
    EXPECT_EQ(morning.recipe, ProRecipe::morning);
    EXPECT_EQ(morning.steps[0].kind, StepKind::write);
    EXPECT_EQ(morning.steps[0].prompt, QStringLiteral("Qu’est-ce qui compte aujourd’hui ?"));
    EXPECT_EQ(morning.steps[0].minWords, 15);
    EXPECT_EQ(morning.steps[1].items.size(), 3);
    EXPECT_EQ(morning.steps[2].kind, StepKind::timer);
    EXPECT_EQ(morning.steps[2].minutes, 2);
    EXPECT_FALSE(morning.program.has_value());
    // applying refuses a ticked step that has an issue, so a recipe shipped with one could not be
    // accepted as proposed.
    for (const Step& step : morning.steps) {
        EXPECT_FALSE(StepRules::issue(step).has_value()) << step.title.toStdString();
    }

    // A second proposal of the same recipe shares neither its own id nor any step id with the
    // first, so the two cannot be taken for one another.
    const RecipeProposal again = ProRecipes::proposal(ProRecipe::morning);
    EXPECT_NE(again.id, morning.id);
    for (const QUuid& id : stepIds(again.steps)) {
        EXPECT_EQ(stepIds(morning.steps).count(id), 0U);
    }

    const RecipeProposal evening = ProRecipes::proposal(ProRecipe::evening);
    ASSERT_EQ(evening.steps.size(), 1U);
    ASSERT_TRUE(evening.program.has_value());
    // The program arrives switched off. Its steps equal those of the proposal, ids included, so
    // ticking the proposal's steps also designates the program's.
    EXPECT_FALSE(evening.program->enabled);
    EXPECT_EQ(evening.program->steps, evening.steps);
    EXPECT_EQ(evening.program->startHour, 21);
    EXPECT_EQ(evening.program->endMinute, 30);
    EXPECT_EQ(evening.program->symbol, QStringLiteral("moon.stars.fill"));
    EXPECT_EQ(evening.program->color, QStringLiteral("indigo"));

    EXPECT_EQ(ProRecipes::proposal(ProRecipe::lifeos).steps.size(), 2U);
    EXPECT_EQ(ProRecipes::fromId(QStringLiteral("evening")), ProRecipe::evening);
    // The lookup is case-sensitive.
    EXPECT_FALSE(ProRecipes::fromId(QStringLiteral("Evening")).has_value());
}

TEST(RecipeTest, ApplyingAddsOnlyTheTickedStepsOnce)
{
    Config config;
    const RecipeProposal morning = ProRecipes::proposal(ProRecipe::morning);
    // The third step, the two-minute timer.
    const QUuid breathing = morning.steps[2].id;

    const std::optional<Config> added = morning.applying(config, {breathing}, false);
    ASSERT_TRUE(added.has_value());
    ASSERT_EQ(added->steps.size(), config.steps.size() + 1);
    EXPECT_EQ(added->steps.back(), morning.steps[2]);
    // Comparing the whole configuration shows that nothing besides the new step has changed.
    Config expected = config;
    expected.steps.push_back(morning.steps[2]);
    EXPECT_EQ(*added, expected);
    // Applying the same proposal to its own result gives nullopt and not a second copy of the
    // step.
    EXPECT_FALSE(morning.applying(*added, {breathing}, false).has_value());

    const RecipeProposal evening = ProRecipes::proposal(ProRecipe::evening);
    // With a program in the proposal the main step list stays as it was, and the steps travel
    // inside the program. It keeps its id and is still off, and a second application is refused.
    const std::optional<Config> scheduled = evening.applying(config, stepIds(evening.steps), false);
    ASSERT_TRUE(scheduled.has_value());
    EXPECT_EQ(scheduled->steps, config.steps);
    ASSERT_EQ(scheduled->programs.size(), 1U);
    EXPECT_FALSE(scheduled->programs.front().enabled);
    EXPECT_EQ(scheduled->programs.front().id, evening.program->id);
    EXPECT_FALSE(evening.applying(*scheduled, stepIds(evening.steps), false).has_value());

    RecipeProposal broken = ProRecipes::proposal(ProRecipe::morning);
    // An address step without its address cannot run.
    broken.steps[0].kind = StepKind::openURL;
    broken.steps[0].url.clear();
    // Makes sure the step really has an issue; otherwise the last row of the table below would not
    // test what its name says.
    ASSERT_TRUE(StepRules::issue(broken.steps[0]).has_value());

    struct Case
    {
        const char* name;
        // A reference to one of the local proposals above, which outlive the table.
        const RecipeProposal& proposal;
        std::set<QUuid> selected;
        bool engaged;
    };

    // The first three rows use a proposal just shown to be applicable, so the stated condition
    // alone causes the refusal. One foreign id next to a valid one refuses the whole selection;
    // the valid part is not applied.
    const Case refused[] = {
        {"nothing ticked", morning, {}, false},
        {"a foreign step ticked", morning, {breathing, QUuid::createUuid()}, false},
        {"a commitment running", morning, {breathing}, true},
        {"a ticked step that cannot run", broken, {broken.steps[0].id}, false},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.proposal.applying(config, c.selected, c.engaged).has_value());
    }
}

TEST(RecipeTest, StarterMomentsAndTheUntouchedSetup)
{
    const std::vector<Step> begin = StarterMoments::steps(StarterMoment::begin);
    ASSERT_EQ(begin.size(), 1U);
    EXPECT_EQ(begin[0].kind, StepKind::write);
    EXPECT_EQ(begin[0].prompt, QStringLiteral("Quelle est ma première action concrète aujourd’hui ?"));
    EXPECT_EQ(begin[0].minWords, 3);
    // As with recipes, each call creates steps with new ids.
    EXPECT_NE(StarterMoments::steps(StarterMoment::begin)[0].id, begin[0].id);

    EXPECT_EQ(StarterMoments::selected(QStringLiteral("reprendre-court")), StarterMoment::resume);
    EXPECT_FALSE(StarterMoments::selected(QStringLiteral("Premier-matin")).has_value());
    EXPECT_FALSE(StarterMoments::selected(std::nullopt).has_value());

    // Cut at 600 characters as the user sees them: a flag is one character of several code points.
    const QString flag = QStringLiteral("🇫🇷");
    QString question;
    // Each flag is two code points, or four UTF-16 units, so the question has 4000 units and the
    // cut one 600 × 4 = 2400. Cutting at 600 units would leave only 150 flags.
    for (int i = 0; i < 1000; ++i) {
        question += flag;
    }
    const std::vector<Step> personal = StarterSetup::personalizing(begin, question);
    EXPECT_EQ(personal[0].prompt.size(), 600 * flag.size());
    Step list = Step::make(StepKind::bullets);
    // In a bullets step the question replaces the first line and the others stay.
    list.items = {QStringLiteral("un"), QStringLiteral("deux")};
    EXPECT_EQ(StarterSetup::personalizing({list}, QStringLiteral("Q"))[0].items,
              (QStringList{QStringLiteral("Q"), QStringLiteral("deux")}));
    // A checklist has no place for the question and comes back unchanged, id included.
    const Step checklist = Step::make(StepKind::checklist);
    EXPECT_EQ(StarterSetup::personalizing({checklist}, QStringLiteral("Q"))[0], checklist);

    Config fresh;
    fresh.enabled = false;
    const AppState untouched;
    // This starting point must be accepted, otherwise the refusals in the table would prove
    // nothing about their changes.
    EXPECT_TRUE(StarterSetup::canSuggestFirstRoutine(fresh, untouched));

    struct Case
    {
        const char* name;
        std::function<void(Config&, AppState&)> change;
        bool stillSuggested;
    };

    // A single change to the steps, the prompt, the code or the progress is enough to stop the
    // suggestion. The last two rows show what does not count: the lines of the step and whether it
    // is switched on.
    const Case cases[] = {
        {"a second step", [](Config& c, AppState&) { c.steps.push_back(Step::defaultWrite()); }, false},
        {"the prompt edited", [](Config& c, AppState&) { c.steps[0].prompt += QLatin1Char('!'); }, false},
        {"an emergency code", [](Config& c, AppState&) { c.emergencyCodeHash = QStringLiteral("h"); }, false},
        {"onboarding finished", [](Config&, AppState& s) { s.onboarded = true; }, false},
        {"a day completed",
         [](Config&, AppState& s) { s.completedDays = {QStringLiteral("2026-03-07")}; },
         false},
        {"only the lines changed",
         [](Config& c, AppState&) { c.steps[0].items = {QStringLiteral("x")}; },
         true},
        {"the step switched off", [](Config& c, AppState&) { c.steps[0].enabled = false; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row changes its own copies, so no change carries over to the next one.
        Config config = fresh;
        AppState state = untouched;
        c.change(config, state);
        EXPECT_EQ(StarterSetup::canSuggestFirstRoutine(config, state), c.stillSuggested);
    }
}

}  // namespace
