/*
 * Drives the use of a catalogue template from the moment it is picked to the steps landing in the
 * stored settings. A pick on an empty ritual is applied at once; on a ritual with steps it is
 * parked as a pending id until it is cancelled or applied, by adding or by replacing. Tests put
 * the store in a known state, act through the page object, then compare the store, the unsaved
 * draft, the navigation and the open sheets, which share one context. The last test goes through
 * the same use by way of the staged journey.
 */
#include "app/viewmodels/pages/templates/TemplateApplication.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/pages/editor/FolderEditing.h"
#include "app/viewmodels/pages/templates/TemplatesModel.h"
#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/policy/Rituals.h"
#include "core/policy/StepRules.h"
#include "core/records/RitualLength.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

// The id must be one the catalogue holds: the search result is dereferenced without a comparison
// with the end.
const RitualTemplate& catalogued(const QString& id)
{
    const auto& all = RitualTemplate::all();
    return *std::find_if(all.begin(), all.end(), [&](const RitualTemplate& t) { return t.id == id; });
}

// Returns a copy of the identities, so a list taken before a change can still be compared once the
// store holds other steps.
std::vector<QUuid> idsOf(const std::vector<Step>& steps)
{
    std::vector<QUuid> ids;
    for (const Step& step : steps) {
        ids.push_back(step.id);
    }
    return ids;
}

class TemplateApplicationTest : public PageFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because the model and the context are used right after it. Starting
        // on the templates page lets a test tell a move to the ritual page from no move.
        PageFixture::SetUp();
        model->navigation().setPage(Page::templates);
        templates = std::make_unique<TemplateApplication>(*context);
    }

    // Replaces the stored morning steps, so the count is exact whatever the fixture began with: 3
    // gives "Étape 0" to "Étape 2", and 0 leaves the ritual empty, the case in which a template is
    // applied without a question.
    void morningSteps(std::size_t count)
    {
        configure([count](Config& c) {
            c.steps.clear();
            for (std::size_t i = 0; i < count; ++i) {
                c.steps.push_back(Step::make(StepKind::write, u"Étape %1"_s.arg(i)));
            }
        });
    }

    // A pointer, so that it can be built after the base SetUp has run.
    std::unique_ptr<TemplateApplication> templates;
};

TEST_F(TemplateApplicationTest, AnEmptyRitualTakesTheTemplateAtOnceAndTheEditorOpensOnIt)
{
    morningSteps(0);
    const RitualTemplate& breathe = catalogued(u"respirer"_s);
    templates->use(breathe);

    EXPECT_FALSE(model->sheets().pendingTemplate()) << "no question for an empty ritual";
    EXPECT_EQ(model->navigation().page(), Page::ritual);
    EXPECT_EQ(model->ritualEditor().folderID(), u"matin"_s) << "the destination is made explicit";
    // The size is asserted, not just expected, because the next line indexes the first element of
    // both lists.
    ASSERT_EQ(store->config().steps.size(), breathe.steps().size());
    EXPECT_EQ(store->config().steps[0].title, breathe.steps()[0].title);
}

TEST_F(TemplateApplicationTest, ARitualWithStepsAsksAndEachAnswerDoesItsShare)
{
    morningSteps(3);
    // Taken before the first use, as the reference for both the cancelled and the appended result.
    const std::vector<QUuid> old = idsOf(store->config().steps);
    const RitualTemplate& priorities = catalogued(u"priorites"_s);
    const std::size_t added = priorities.steps().size();

    templates->use(priorities);
    EXPECT_EQ(model->sheets().pendingTemplate(), u"priorites"_s) << "the window asks";
    EXPECT_EQ(model->navigation().page(), Page::templates);
    templates->cancel();
    EXPECT_FALSE(model->sheets().pendingTemplate());
    EXPECT_EQ(idsOf(store->config().steps), old) << "Annuler changes nothing";

    templates->use(priorities);
    // False adds the template after the existing steps and true replaces them. Cancelling dropped
    // the pending id, so the template has to be used again before there is something to apply.
    ASSERT_TRUE(templates->applyTemplate(false));
    const std::vector<Step>& appended = store->config().steps;
    ASSERT_EQ(appended.size(), 3 + added);
    // The comparison reads as many ids from the new list as the old one holds, so it relies on the
    // size asserted just above. Order counts as well as presence.
    EXPECT_TRUE(std::equal(old.begin(), old.end(), idsOf(appended).begin())) << "the old steps stay first";

    // Replacing twice gives fresh identities each time.
    model->navigation().setPage(Page::templates);
    templates->use(priorities);
    ASSERT_TRUE(templates->applyTemplate(true));
    const std::vector<QUuid> first = idsOf(store->config().steps);
    // The three original steps and the batch appended earlier are both gone: the size is the
    // template's own count, not 3 plus twice that count.
    EXPECT_EQ(first.size(), added);
    templates->use(priorities);
    ASSERT_TRUE(templates->applyTemplate(true));
    const std::vector<QUuid> second = idsOf(store->config().steps);
    ASSERT_EQ(second.size(), added);
    for (const QUuid& id : second) {
        // Identities are compared rather than titles, since the same template gives the same
        // titles twice. An id found in both lists would mean that a step was reused.
        EXPECT_EQ(std::count(first.begin(), first.end(), id), 0);
    }

    // A pending id the catalogue lacks is dropped without a change.
    model->sheets().setPendingTemplate(u"disparu"_s);
    EXPECT_FALSE(templates->applyTemplate(true));
    EXPECT_EQ(idsOf(store->config().steps), second);
}

TEST_F(TemplateApplicationTest, ANightBlockNeverReceivesStepsTheMorningRitualDoes)
{
    morningSteps(0);
    FolderEditing folders(*context);
    folders.add(u"blocage"_s);
    ASSERT_EQ(store->config().programs.size(), 1U);
    // Adding the folder also selects it in the ritual editor, which is why the optional can be
    // read here. The checks below therefore start with the night block as the chosen folder, and
    // the destination still falls back to the morning.
    const QString block = *model->ritualEditor().folderID();
    // A copy, so that the block's steps can be compared after the template has been written to the
    // store.
    const std::vector<Step> blockSteps = store->config().programs[0].steps;
    model->navigation().setPage(Page::templates);

    EXPECT_EQ(templates->destinationID(), u"matin"_s);
    EXPECT_TRUE(templates->destinationLine(WindowStyle::film).startsWith(u"Les étapes iront dans « "_s));
    EXPECT_FALSE(templates->destinationLine(WindowStyle::film).contains(folders.name(block)));

    templates->use(catalogued(u"respirer"_s));
    EXPECT_EQ(model->ritualEditor().folderID(), u"matin"_s);
    EXPECT_EQ(store->config().programs[0].steps, blockSteps);
    EXPECT_FALSE(store->config().steps.empty());

    // A folder that does not exist gives no destination line.
    model->ritualEditor().setFolderID(u"inconnu"_s);
    EXPECT_TRUE(templates->destinationLine(WindowStyle::film).isEmpty());
}

TEST_F(TemplateApplicationTest, TheClassicLayoutNamesTheDestinationOnlyBesideOtherFolders)
{
    // With the morning as the sole folder, the film layout names the destination and the classic
    // one stays silent. Once a reading ritual exists, both show the same sentence, still about the
    // morning because adding a folder to the settings does not select it.
    EXPECT_EQ(templates->destinationLine(WindowStyle::film), u"Les étapes iront dans « Matin »."_s);
    EXPECT_TRUE(templates->destinationLine(WindowStyle::classic).isEmpty());
    configure([](Config& c) { c.programs = {Rituals::make(u"lecture"_s)}; });
    for (const WindowStyle style : {WindowStyle::film, WindowStyle::classic}) {
        EXPECT_EQ(templates->destinationLine(style), u"Les étapes iront dans « Matin »."_s);
    }
    EXPECT_EQ(templates->destinationSymbol(), Rituals::folders(model->settingsDraft().draft())[0].symbol);
}

TEST_F(TemplateApplicationTest, TheStepSummaryCountsStepsAndTheirMinutes)
{
    for (const RitualTemplate& entry : RitualTemplate::all()) {
        const std::vector<Step> steps = entry.steps();
        // The minutes come from the shared length policy, so this test covers the wording and the
        // singular, not the way a length is worked out.
        const int minutes = RitualLength::minutes(steps);
        const QString expected = steps.size() == 1
                                     ? u"1 étape · environ %1 min"_s.arg(minutes)
                                     : u"%1 étapes · environ %2 min"_s.arg(steps.size()).arg(minutes);
        EXPECT_EQ(TemplateApplication::stepSummary(entry), expected) << entry.id.toStdString();
    }
    // Guards the loop above: without a one-step template the singular branch of the expected text
    // would no longer be exercised.
    EXPECT_EQ(catalogued(u"respirer"_s).steps().size(), 1U) << "the catalogue keeps a one-step template";
}

TEST_F(TemplateApplicationTest, AFailedSaveKeepsThePageAndShowsTheSaveFailure)
{
    morningSteps(1);
    templates->use(catalogued(u"respirer"_s));
    // Writes are blocked only now because the step set up above had to be saved. That step also
    // makes the template wait for an answer, so the failure happens in applyTemplate and not in
    // use.
    blockWrites();
    EXPECT_FALSE(templates->applyTemplate(true));
    EXPECT_FALSE(model->sheets().pendingTemplate());
    EXPECT_EQ(model->navigation().page(), Page::templates);
    EXPECT_EQ(model->ritualEditor().folderMessage(), SettingsSaveFailure::text());
    EXPECT_EQ(store->config().steps.size(), 1U);
    EXPECT_EQ(model->settingsDraft().draft().steps.size(), catalogued(u"respirer"_s).steps().size())
        << "not rolled back";
}

TEST_F(TemplateApplicationTest, ATemplateThatNeedsAnApplicationIsOfferedOnlyWithItsDesktopEntry)
{
    const auto offersLifeOS = [this] {
        const std::vector<RitualTemplate> offered = templates->available();
        return std::any_of(
            offered.begin(), offered.end(), [](const RitualTemplate& t) { return t.id == u"lifeos"_s; });
    };
    EXPECT_FALSE(offersLifeOS());
    // Exactly one template is held back, so the other entries do not depend on this application
    // being installed.
    EXPECT_EQ(templates->available().size(), RitualTemplate::all().size() - 1);
    // The list is swapped after the page object was built, and the next call sees it: the
    // installed applications are looked up through the context at each request, not kept from
    // construction.
    context->applications = [] {
        return std::vector<InstalledApplication>{{u"com.lifeos.app"_s, u"LifeOS"_s, QString()}};
    };
    EXPECT_TRUE(offersLifeOS());
    EXPECT_EQ(templates->available().size(), RitualTemplate::all().size());
}

TEST_F(TemplateApplicationTest, ThePreviewRequiresEveryStepUnderTheStoredLook)
{
    // The stored requirement is a single step, whereas the preview is compared with the template's
    // full step count. The draft then gets an unsaved background, so it differs from the store
    // while its steps stay the same.
    configure([](Config& c) { c.requiredSteps = 1; });
    Config draft = model->settingsDraft().draft();
    draft.lockLook.background = u"autre-fond"_s;
    model->settingsDraft().setDraft(draft);
    const RitualTemplate& three = catalogued(u"trois"_s);
    templates->preview(three);
    ASSERT_NE(model->sheets().preview(), nullptr);
    EXPECT_EQ(model->looks().previewTitle(), three.name);
    EXPECT_EQ(model->sheets().preview()->steps().size(), three.steps().size());
    EXPECT_EQ(model->sheets().preview()->required(), static_cast<int>(three.steps().size()));
    EXPECT_EQ(store->config().steps, model->settingsDraft().draft().steps) << "a preview writes nothing";
}

TEST_F(TemplateApplicationTest, TheJourneyMovesOnlyOnceATemplateIsChosenAndUsesIt)
{
    // An empty morning lets the end of the journey write the steps directly, with no question to
    // answer.
    morningSteps(0);
    TemplatesModel journey(*context);
    EXPECT_FALSE(journey.flow().canContinue());
    journey.select(u"introuvable"_s);
    // An unknown id is accepted by select but resolves to no template, and that is what keeps the
    // flow from continuing.
    EXPECT_FALSE(journey.selected()) << "a choice no longer offered counts as none";
    EXPECT_FALSE(journey.flow().canContinue());

    journey.select(u"trois"_s);
    EXPECT_EQ(journey.flow().index(), 0) << "choosing keeps the stage";
    EXPECT_TRUE(journey.flow().canContinue());
    const std::vector<TemplatesModel::StepLine> lines = journey.stepLines();
    ASSERT_EQ(lines.size(), catalogued(u"trois"_s).steps().size());
    EXPECT_EQ(lines[0].title, catalogued(u"trois"_s).steps()[0].title);
    EXPECT_FALSE(journey.lengthLabel().isEmpty());

    // Two moves take the flow from stage 0 to stage 2, the last one. A third does not go to a
    // further stage: it uses the template and leaves for the ritual page.
    journey.flow().forward();
    journey.flow().forward();
    ASSERT_TRUE(journey.flow().isLast());
    journey.flow().forward();
    EXPECT_EQ(model->navigation().page(), Page::ritual);
    EXPECT_EQ(store->config().steps.size(), catalogued(u"trois"_s).steps().size());
    EXPECT_FALSE(journey.selectedID()) << "leaving the page forgets the choice";
}

}  // namespace
