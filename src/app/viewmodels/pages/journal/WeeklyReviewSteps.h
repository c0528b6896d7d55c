#pragma once

#include "app/viewmodels/pages/journal/WeeklyReviewService.h"
#include "core/practice/JournalReview.h"

class MainModel;
struct PageContext;

/// The weekly review's steps as the window's pages start them: on the window's model, with the page
/// context's journal, clock, calendar and review. The connections pages start the review; the review sheet
/// sends or gives up its proposal.
namespace WeeklyReviewSteps {

/// The review's view of `model`: its proposal, answer and loading flag, and the draft's key and model.
WeeklyReviewService::Window windowOf(MainModel& model);

/// Reads the journal and hands it to the context's review (see `WeeklyReviewService::prepare`); nothing
/// without a review.
void prepare(PageContext& context);

/// The key and the model the window's settings name now, for a proposal shown now.
WeeklyReviewService::Prepared prepared(const MainModel& model);

/// See `WeeklyReviewService::send`; false without a review.
[[nodiscard]] bool
send(PageContext& context, const JournalReview& proposal, const WeeklyReviewService::Prepared& prepared);

/// Gives up `proposal` when it is still the one the window shows; a newer one stays.
void dismiss(MainModel& model, const JournalReview& proposal);

}  // namespace WeeklyReviewSteps
