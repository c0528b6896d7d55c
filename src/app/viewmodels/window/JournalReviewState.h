/*
 * Keeps what the journal pages show: the journal's text, a proposal and the AI review with its
 * loading flag. Other code reads, computes or fetches these values and writes them here; the
 * signals then tell the views. No value is derived from another, so a new journal text leaves an
 * older proposal or review in place until someone replaces it.
 */
#pragma once

#include <optional>

#include <QObject>
#include <QString>

#include "core/practice/JournalReview.h"

/// The main window's working state around the journal: the journal as last read, the weekly review's
/// proposal on show and the AI review being fetched.
class JournalReviewState final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(std::optional<JournalReview> reviewProposal READ reviewProposal WRITE setReviewProposal NOTIFY
                   reviewProposalChanged)
    Q_PROPERTY(std::optional<QString> aiReview READ aiReview WRITE setAiReview NOTIFY aiReviewChanged)
    Q_PROPERTY(bool aiLoading READ aiLoading WRITE setAiLoading NOTIFY aiLoadingChanged)
    Q_PROPERTY(QString journal READ journal WRITE setJournal NOTIFY journalChanged)

public:
    using QObject::QObject;

    const std::optional<JournalReview>& reviewProposal() const { return m_reviewProposal; }

    // Read it together with `aiLoading()`: an empty optional alone does not tell whether a review
    // is on its way.
    const std::optional<QString>& aiReview() const { return m_aiReview; }

    bool aiLoading() const { return m_aiLoading; }

    const QString& journal() const { return m_journal; }

    void setReviewProposal(std::optional<JournalReview> reviewProposal);
    void setAiReview(std::optional<QString> aiReview);
    void setAiLoading(bool aiLoading);
    void setJournal(QString journal);

signals:
    void reviewProposalChanged();
    void aiReviewChanged();
    void aiLoadingChanged();
    void journalChanged();

private:
    std::optional<JournalReview> m_reviewProposal;
    std::optional<QString> m_aiReview;
    bool m_aiLoading{false};
    QString m_journal;
};
