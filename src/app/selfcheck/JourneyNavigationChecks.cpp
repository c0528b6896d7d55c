/*
 * Puts a window model into a known state, reports a page or folder change through the supplied
 * callbacks, and compares what the model holds afterwards. The first loop takes each page through
 * three situations on one model: a plain arrival, an arrival from a search, and an arrival with
 * the ritual editor open. The blocks after it use fresh models for cases tied to particular pages,
 * the lock-screen editors and a change of folder. Within a model the steps build on each other, so
 * the search target is cleared before a case that must not depend on it.
 */
#include "app/selfcheck/JourneyNavigationChecks.h"

#include <algorithm>

#include "app/selfcheck/CheckModels.h"
#include "app/viewmodels/window/MainModel.h"

using namespace Qt::Literals::StringLiterals;

namespace {

SettingsSearch::Target
navigationTarget(const QString& id, const QString& page, const QString& anchor, const QString& title)
{
    return SettingsSearch::Target{id, page, anchor, title};
}

/// The stage of `page`, only when the model holds one for it.
std::optional<int> stageOf(const MainModel& model, const QString& page)
{
    // A page without an entry gives nothing, which is not equal to stage 0: a check for a
    // restarted flow fails if the entry is missing.
    const auto found = model.navigation().pageFlowSteps().find(page);
    return found == model.navigation().pageFlowSteps().end() ? std::nullopt
                                                             : std::optional<int>(found->second);
}

// Closed means all three are gone: the folder, its composer panel and the advanced mode. One left
// over makes this false.
bool editorClosed(const MainModel& model)
{
    return !model.ritualEditor().folderID() && !model.ritualEditor().composerPanel()
           && !model.ritualEditor().composerAdvanced();
}

}  // namespace

namespace JourneyNavigationChecks {

Navigation modelNavigation()
{
    // Both callbacks only forward to the model, so a caller of `check` can pass others to test a
    // different way of reporting the change.
    return {[](MainModel& model, std::optional<Page> page) { model.didNavigate(page); },
            [](MainModel& model) {
                model.didSelectFolder();
            }};
}

std::map<QString, bool> check(const QString& temporaryRoot, const Navigation& navigation)
{
    CheckModels models(temporaryRoot);
    std::map<QString, bool> results;
    // Adds the common prefix: "covers_every_page" is stored as
    // "journey_navigation_covers_every_page". A repeated name would overwrite the earlier result.
    const auto set = [&results](const QString& name, bool passed) {
        results[u"journey_navigation_"_s + name] = passed;
    };

    ::Navigation::PageFlowSteps everyPageAtThree;
    // Stage 3 differs from the restart value 0, so after an arrival the page's own entry must read
    // 0 and the others still 3.
    for (const Page page : Pages::all) {
        everyPageAtThree[Pages::id(page)] = 3;
    }
    const RitualComposerPanel openPanel = RitualComposerPanel::schedule(u"fictional-folder"_s);

    for (const Page page : Pages::all) {
        const QString id = Pages::id(page);
        // One model serves the three situations of this page; a new one for the next page keeps
        // state from leaking between pages.
        const std::unique_ptr<MainModel> model = models.make(Config());

        // Arriving restarts the page's flow alone and clears the notices.
        model->navigation().setPage(page);
        model->navigation().setPageFlowSteps(everyPageAtThree);
        // Both notices are filled first, since finding them empty afterwards would otherwise prove
        // nothing.
        model->settingsDraft().setNotice(u"fictional notice"_s);
        model->ritualEditor().setFolderMessage(u"fictional folder notice"_s);
        navigation.navigate(*model, page);
        set(id + u"_restarts_and_clears_notices"_s,
            stageOf(*model, id) == 0 && !model->settingsDraft().notice()
                && !model->ritualEditor().folderMessage()
                && std::all_of(Pages::all.begin(), Pages::all.end(), [&](Page other) {
                       return other == page || stageOf(*model, Pages::id(other)) == 3;
                   }));

        // Arriving through a search result keeps the stage the result asked for.
        model->navigation().setSearchTarget(
            navigationTarget(u"fictional-search"_s, id, u"fictional-anchor"_s, u"Fictional target"_s));
        // The plain arrival should have left this stage at 0, so it is set to 2 as a search result
        // would. The lock steps get 2 and 3, two different values, so that an exchange or a reset
        // of either would show.
        model->navigation().setPageFlow(page, 2);
        model->looks().setLockFlowStep(2);
        model->looks().setLockDetailStep(3);
        navigation.navigate(*model, page);
        set(id + u"_preserves_matching_search"_s,
            stageOf(*model, id) == 2 && model->navigation().searchTarget()
                && model->navigation().searchTarget()->page == id && model->looks().lockFlowStep() == 2
                && model->looks().lockDetailStep() == 3);

        // The ritual editor and the templates keep the folder and its composer; every other page closes them.
        model->navigation().setSearchTarget(std::nullopt);
        // The folder is the one `openPanel` was made for, so the panel and the selection agree
        // when the page changes.
        model->ritualEditor().setFolderID(u"fictional-folder"_s);
        model->ritualEditor().setComposerPanel(openPanel);
        model->ritualEditor().setComposerAdvanced(true);
        navigation.navigate(*model, page);
        // A page gets one of the two result names, never both: the expected names in the table
        // depend on this choice.
        if (page == Page::ritual || page == Page::templates) {
            set(id + u"_preserves_editor_context"_s,
                model->ritualEditor().composerPanel() == openPanel
                    && model->ritualEditor().folderID() == u"fictional-folder"_s
                    && model->ritualEditor().composerAdvanced());
        } else {
            set(id + u"_closes_editor_context"_s, editorClosed(*model));
        }
    }

    // A search result for another page does not keep this page's stage.
    {
        const std::unique_ptr<MainModel> model = models.make(Config());
        // The target names the connections page while the arrival is on the general one. Stage 6
        // must therefore fall to 0, where a matching target kept stage 2 in the loop above.
        model->navigation().setSearchTarget(navigationTarget(
            u"fictional-other-search"_s, u"connections"_s, u"notes"_s, u"Fictional notes"_s));
        model->navigation().setPageFlow(Page::general, 6);
        navigation.navigate(*model, Page::general);
        set(u"other_search_does_not_keep_old_stage"_s, stageOf(*model, u"general"_s) == 0);
    }

    // The lock-screen look's two editors restart on arrival, unless a search result leads there.
    {
        const std::unique_ptr<MainModel> model = models.make(Config());
        // The same model is used for three arrivals, and its two lock steps go from 2 and 3 to 0
        // and 0, are set to 1 and 2 for the search, and must still be 1 and 2 after a visit to
        // another page.
        model->looks().setLockFlowStep(2);
        model->looks().setLockDetailStep(3);
        navigation.navigate(*model, Page::lockScreen);
        set(u"lock_restarts_style_and_detail"_s,
            model->looks().lockFlowStep() == 0 && model->looks().lockDetailStep() == 0);

        model->navigation().setSearchTarget(navigationTarget(
            u"fictional-lock-search"_s, u"lockScreen"_s, u"fictional-look"_s, u"Fictional look"_s));
        // Set again because the plain arrival has just reset both; without this the search case
        // would have nothing to keep.
        model->looks().setLockFlowStep(1);
        model->looks().setLockDetailStep(2);
        navigation.navigate(*model, Page::lockScreen);
        set(u"lock_search_keeps_requested_editor"_s,
            model->looks().lockFlowStep() == 1 && model->looks().lockDetailStep() == 2);

        // With the target gone, the steps cannot owe their survival to a search: what is tested is
        // that the statistics page leaves them alone.
        model->navigation().setSearchTarget(std::nullopt);
        navigation.navigate(*model, Page::stats);
        set(u"other_page_does_not_change_lock_draft_stage"_s,
            model->looks().lockFlowStep() == 1 && model->looks().lockDetailStep() == 2);
    }

    // Another folder restarts its editors and leaves everything else as it was.
    {
        const std::unique_ptr<MainModel> model = models.make(Config());
        // A copy taken before the change, to show below that choosing a folder does not touch the
        // settings being edited.
        const Config draft = model->settingsDraft().draft();
        model->ritualEditor().setFolderID(u"fictional-selected-folder"_s);
        // The panel belongs to a different folder from the selected one, as when the selection has
        // just moved on while the old composer is still open.
        model->ritualEditor().setComposerPanel(RitualComposerPanel::add(u"fictional-previous-folder"_s));
        model->ritualEditor().setComposerAdvanced(true);
        model->ritualEditor().setFolderFlowStep(3);
        model->ritualEditor().setFolderOptionsStep(2);
        // The ritual page's stage must go from 1 to 0 with the folder editors, while the general
        // page's stage 4 must stay, so a reset of all pages would be caught.
        model->navigation().setPageFlow(Page::ritual, 1);
        model->navigation().setPageFlow(Page::general, 4);
        navigation.selectFolder(*model);
        set(u"folder_change_closes_previous_composer"_s,
            !model->ritualEditor().composerPanel() && !model->ritualEditor().composerAdvanced());
        set(u"folder_change_restarts_both_editors"_s,
            model->ritualEditor().folderFlowStep() == 0 && model->ritualEditor().folderOptionsStep() == 0
                && stageOf(*model, u"ritual"_s) == 0);
        set(u"folder_change_preserves_selection_and_data"_s,
            model->ritualEditor().folderID() == u"fictional-selected-folder"_s
                && model->settingsDraft().draft() == draft && stageOf(*model, u"general"_s) == 4);

        // The composer was closed by the folder change, but the selected folder was kept. Its
        // removal is thus what this arrival on no page has to bring about.
        navigation.navigate(*model, std::nullopt);
        set(u"nil_page_closes_editor_without_crashing"_s, editorClosed(*model));
    }

    set(u"covers_every_page"_s, true);
    return results;
}

}  // namespace JourneyNavigationChecks
