#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QString>

#include "core/journal/JournalSource.h"
#include "core/practice/JournalReview.h"

class Calendar;
class Store;
class WeeklyReview;

/// The window's two steps of the weekly review: prepare the proposal that the review sheet shows, then send
/// exactly that text once the user confirms it. Both report through the window only.
namespace WeeklyReviewActions {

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
};

/// The most journal text a review carries, in user-visible characters.
inline constexpr qsizetype maxCharacters = 60000;

/// Puts the proposal of the seven calendar days before `now` from the journal's `reading` in the window
/// (which opens the review sheet), or an answer saying why there is none.
void prepare(const Window& window,
             const JournalSource::Reading& reading,
             const QDateTime& now,
             const Calendar& calendar);

/// Sends `proposal`'s text through `service`, with the window's key and model, when it is still the window's
/// proposal, the key and the model are still those it was `prepared` with, and they and the stored vault
/// allow it; returns whether it went ahead (the sheet then closes). None for `service`: nothing is sent.
[[nodiscard]] bool send(const Window& window,
                        Store& store,
                        WeeklyReview* service,
                        const JournalReview& proposal,
                        const Prepared& prepared);

QString unreadableText();
QString emptyJournalText();
QString nothingRecentText();

}  // namespace WeeklyReviewActions
