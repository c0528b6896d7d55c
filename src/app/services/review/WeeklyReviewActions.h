#pragma once

#include <QString>

#include "core/practice/JournalReview.h"

struct PageContext;

/// The window's two steps of the weekly review: prepare the proposal that the review sheet shows, then send
/// exactly that text once the user confirms it. Both report through the window's model only.
namespace WeeklyReviewActions {

/// The most journal text a review carries, in user-visible characters.
inline constexpr qsizetype maxCharacters = 60000;

/// Reads the journal and puts the proposal of the last seven calendar days in the window's model (which opens
/// the review sheet), or a review message saying why there is none.
void prepare(PageContext& context);

/// Sends `proposal`'s text, with the draft's key and model, when it is still the window's proposal and the
/// key, the model and the stored vault allow it; returns whether it went ahead (the sheet then closes).
bool send(PageContext& context, const JournalReview& proposal);

QString unreadableText();
QString emptyJournalText();
QString nothingRecentText();

}  // namespace WeeklyReviewActions
