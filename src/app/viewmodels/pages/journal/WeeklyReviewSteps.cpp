/*
 * Starts the steps of the weekly review for the pages by joining the window's model to the review
 * held by the page context. A preparation reads the journal on another thread, then hands the
 * reading to the review through a set of functions that act on the window. Sending goes through
 * the same functions, while giving up a proposal touches the model alone.
 */
#include "app/viewmodels/pages/journal/WeeklyReviewSteps.h"

#include <optional>
#include <utility>

#include "app/viewmodels/shared/OffThread.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/journal/JournalSource.h"
#include "core/store/Store.h"

namespace WeeklyReviewSteps {

WeeklyReviewService::Window windowOf(MainModel& model)
{
    // The functions are kept until an answer comes, so they hold the model's address and ask it
    // for its current state at each call. The key and the model name below are copies taken now.
    MainModel* window = &model;
    return {
        [window] { return window->journalReview().reviewProposal(); },
        [window](std::optional<JournalReview> proposal) {
            window->journalReview().setReviewProposal(std::move(proposal));
        },
        [window](std::optional<QString> answer) { window->journalReview().setAiReview(std::move(answer)); },
        [window](bool loading) { window->journalReview().setAiLoading(loading); },
        model.settingsDraft().draft().anthropicKey,
        model.settingsDraft().draft().anthropicModel,
    };
}

void prepare(PageContext& context)
{
    if (context.weeklyReview == nullptr) {
        return;
    }
    // The journal is read off the window's thread: its place may hold a pipe or gigabytes.
    runOffThread(
        &context.model,
        [path = context.store.journalPath()] { return JournalSource::read(path); },
        [&context](const JournalSource::Reading& reading) {
            // Asked again because the context may have lost its review while the file was being
            // read. The clock and the settings are also taken here, after the reading.
            if (context.weeklyReview != nullptr) {
                context.weeklyReview->prepare(
                    windowOf(context.model), reading, context.now(), context.calendar());
            }
        });
}

WeeklyReviewService::Prepared prepared(const MainModel& model)
{
    return {model.settingsDraft().draft().anthropicKey, model.settingsDraft().draft().anthropicModel};
}

bool send(PageContext& context, const JournalReview& proposal, const WeeklyReviewService::Prepared& prepared)
{
    return context.weeklyReview != nullptr
           && context.weeklyReview->send(windowOf(context.model), proposal, prepared);
}

void dismiss(MainModel& model, const JournalReview& proposal)
{
    const std::optional<JournalReview>& current = model.journalReview().reviewProposal();
    // Compared by id, so a sheet closing late cannot remove a proposal that replaced its own.
    if (current && current->id == proposal.id) {
        model.journalReview().setReviewProposal(std::nullopt);
    }
}

}  // namespace WeeklyReviewSteps
