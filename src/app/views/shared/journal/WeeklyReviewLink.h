#pragma once

#include "app/services/review/WeeklyReviewActions.h"

class MainModel;
struct PageContext;

/// The weekly review's two steps as the window's pages start them: on the window's model, with the page
/// context's journal, clock, calendar and review service.
namespace WeeklyReviewLink {

/// The review's view of `model`: its proposal, answer and loading flag, and the draft's key and model.
WeeklyReviewActions::Window windowOf(MainModel& model);

/// See `WeeklyReviewActions::prepare`.
void prepare(PageContext& context);

/// The key and the model the window's settings name now, for a proposal shown now.
WeeklyReviewActions::Prepared prepared(const MainModel& model);

/// See `WeeklyReviewActions::send`.
[[nodiscard]] bool
send(PageContext& context, const JournalReview& proposal, const WeeklyReviewActions::Prepared& prepared);

}  // namespace WeeklyReviewLink
