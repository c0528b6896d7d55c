/*
 * Setters of the journal's working state, each signalling only when `ModelField::assign` returns
 * true. The loading flag is separate from the review text: storing a review does not end the
 * loading, so the caller sets both.
 */
#include "app/viewmodels/window/JournalReviewState.h"

#include "app/viewmodels/shared/ModelField.h"

void JournalReviewState::setReviewProposal(std::optional<JournalReview> reviewProposal)
{
    if (ModelField::assign(m_reviewProposal, std::move(reviewProposal))) {
        emit reviewProposalChanged();
    }
}

void JournalReviewState::setAiReview(std::optional<QString> aiReview)
{
    if (ModelField::assign(m_aiReview, std::move(aiReview))) {
        emit aiReviewChanged();
    }
}

void JournalReviewState::setAiLoading(bool aiLoading)
{
    if (ModelField::assign(m_aiLoading, std::move(aiLoading))) {
        emit aiLoadingChanged();
    }
}

void JournalReviewState::setJournal(QString journal)
{
    if (ModelField::assign(m_journal, std::move(journal))) {
        emit journalChanged();
    }
}
