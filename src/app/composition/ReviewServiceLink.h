#pragma once

#include "app/viewmodels/pages/journal/WeeklyReviewService.h"

class Store;
class WeeklyReview;

/// The pages' view of the weekly review: the window's two steps over the store and the language-model
/// service. A world offline has no service: it still prepares a proposal, and never sends one.
class ReviewServiceLink final : public WeeklyReviewService
{
public:
    ReviewServiceLink(Store& store, WeeklyReview* service);

    void prepare(const Window& window,
                 const JournalSource::Reading& reading,
                 const QDateTime& now,
                 const Calendar& calendar) override;
    [[nodiscard]] bool
    send(const Window& window, const JournalReview& proposal, const Prepared& prepared) override;

private:
    Store& m_store;
    WeeklyReview* m_service;
};
