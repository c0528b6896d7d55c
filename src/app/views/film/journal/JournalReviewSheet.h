#pragma once

#include <QDialog>

#include "app/viewmodels/pages/journal/WeeklyReviewService.h"
#include "core/practice/JournalReview.h"

class QPlainTextEdit;
class QPushButton;
class SymbolLine;
struct PageContext;

/// The sheet shown before the weekly review leaves the machine: the period, the exact text that would be
/// sent, a warning when it was cut, and the one button that sends it.
class JournalReviewSheet final : public QDialog
{
    Q_OBJECT

public:
    JournalReviewSheet(PageContext& context, JournalReview proposal, QWidget* parent);

    const JournalReview& proposal() const { return m_proposal; }

    QPlainTextEdit& textArea() { return *m_text; }

    QPushButton& confirmButton() { return *m_confirm; }

    QPushButton& cancelButton() { return *m_cancel; }

    SymbolLine& truncatedLine() { return *m_truncated; }

    /// Any way of closing it gives up the proposal; the window then closes the sheet.
    void reject() override;

private:
    PageContext& m_context;
    JournalReview m_proposal;
    /// The key and the model the proposal is shown for: it opens as soon as the proposal is prepared.
    WeeklyReviewService::Prepared m_prepared;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_confirm = nullptr;
    QPushButton* m_cancel = nullptr;
    SymbolLine* m_truncated = nullptr;
};
