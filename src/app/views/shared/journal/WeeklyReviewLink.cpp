/*
 * Turns the window's model into callbacks plus the draft's key and model, and hands them with the
 * page context's services to the weekly review's actions.
 */
#include "app/views/shared/journal/WeeklyReviewLink.h"

#include "app/viewmodels/shared/OffThread.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/store/Store.h"

namespace WeeklyReviewLink {

// The callbacks hold a plain pointer, so `model` must outlive the result. They reach the model at
// each call, whereas the draft is read once, here.
WeeklyReviewActions::Window windowOf(MainModel& model)
{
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

// The path is taken from the store before the read starts, so the reading function needs nothing
// but the path. `windowOf` runs only when the reading arrives, with the settings of that moment.
// `context` is captured by reference and must last until then.
void prepare(PageContext& context)
{
    // The journal is read off the window's thread: its place may hold a pipe or gigabytes.
    runOffThread(
        &context.model,
        [path = context.store.journalPath()] { return JournalSource::read(path); },
        [&context](const JournalSource::Reading& reading) {
            WeeklyReviewActions::prepare(windowOf(context.model), reading, context.now(), context.calendar());
        });
}

WeeklyReviewActions::Prepared prepared(const MainModel& model)
{
    return {model.settingsDraft().draft().anthropicKey, model.settingsDraft().draft().anthropicModel};
}

// `prepared` travels beside a window built from the draft as it stands now, so the two can differ
// if the settings changed in between.
bool send(PageContext& context, const JournalReview& proposal, const WeeklyReviewActions::Prepared& prepared)
{
    return WeeklyReviewActions::send(
        windowOf(context.model), context.store, context.weeklyReview, proposal, prepared);
}

}  // namespace WeeklyReviewLink
