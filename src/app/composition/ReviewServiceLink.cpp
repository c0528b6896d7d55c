/*
 * Hands the pages' two weekly-review steps, prepare then send, to WeeklyReviewActions, adding to
 * the second the store and the service held here.
 */
#include "app/composition/ReviewServiceLink.h"

#include "app/services/review/WeeklyReviewActions.h"
#include "core/time/Calendar.h"

namespace {

WeeklyReviewActions::Window actionsWindow(const WeeklyReviewService::Window& window)
{
    // Filled by position: the order must follow the fields of WeeklyReviewActions::Window, and a
    // field added there needs its value here too.
    return {
        window.proposal, window.setProposal, window.setAnswer, window.setLoading, window.key, window.model};
}

}  // namespace

ReviewServiceLink::ReviewServiceLink(Store& store, WeeklyReview* service)
    : m_store(store)
    , m_service(service)
{}

void ReviewServiceLink::prepare(const Window& window,
                                const JournalSource::Reading& reading,
                                const QDateTime& now,
                                const Calendar& calendar)
{
    WeeklyReviewActions::prepare(actionsWindow(window), reading, now, calendar);
}

bool ReviewServiceLink::send(const Window& window, const JournalReview& proposal, const Prepared& prepared)
{
    return WeeklyReviewActions::send(
        actionsWindow(window), m_store, m_service, proposal, {prepared.key, prepared.model});
}
