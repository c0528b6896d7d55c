#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QString>

#include "core/journal/JournalSource.h"
#include "core/practice/JournalReview.h"

class Calendar;

/// The weekly review as the pages see it: the proposal made from the journal, which the review sheet shows,
/// and the sending of exactly that text once the user confirms it. The application hands the real review
/// through it; both steps report through the window only.
class WeeklyReviewService
{
public:
    /// What the review reads and writes in the window. The functions are kept until the answer comes.
    struct Window
    {
        /// The proposal the review sheet shows, if any.
        std::function<std::optional<JournalReview>()> proposal;
        std::function<void(std::optional<JournalReview>)> setProposal;
        /// The review's answer, or why there is none.
        std::function<void(std::optional<QString>)> setAnswer;
        std::function<void(bool)> setLoading;
        /// The key and the model that the settings being edited name.
        QString key;
        QString model;
    };

    /// The key and the model that the settings being edited named when a proposal was prepared.
    struct Prepared
    {
        QString key;
        QString model;

        bool operator==(const Prepared&) const = default;
    };

    virtual ~WeeklyReviewService() = default;

    /// Puts the proposal of the seven calendar days before `now` from the journal's `reading` in `window`
    /// (which opens the review sheet), or an answer saying why there is none.
    virtual void prepare(const Window& window,
                         const JournalSource::Reading& reading,
                         const QDateTime& now,
                         const Calendar& calendar) = 0;

    /// Sends `proposal`'s text with the window's key and model, when it is still the window's proposal, the
    /// key and the model are still those it was `prepared` with, and they and the stored vault allow it;
    /// returns whether it went ahead (the sheet then closes).
    [[nodiscard]] virtual bool
    send(const Window& window, const JournalReview& proposal, const Prepared& prepared) = 0;

protected:
    WeeklyReviewService() = default;
    WeeklyReviewService(const WeeklyReviewService&) = default;
    WeeklyReviewService& operator=(const WeeklyReviewService&) = default;
};
