#pragma once

#include <QDialog>

class ActivationReview;
class QPushButton;
class QVBoxLayout;
class ToneLabel;
struct PageContext;

/// The window-modal sheet "Avant d’activer ton matin" over its `ActivationReview`: it shows what switching
/// the morning on will do and forwards its buttons. Closing it by any means closes the review.
class ActivationReviewSheet final : public QDialog
{
    Q_OBJECT

public:
    ActivationReviewSheet(PageContext& context, QWidget* parent);
    ~ActivationReviewSheet() override;

    ActivationReview& review() { return *m_review; }

    QPushButton& confirmButton() { return *m_confirm; }

    /// The button of the sheet with this text, or null.
    QPushButton* button(const QString& text) const;

    ToneLabel& time() { return *m_time; }

protected:
    void reject() override;

private:
    void sync();

    ActivationReview* m_review = nullptr;
    ToneLabel* m_time = nullptr;
    ToneLabel* m_days = nullptr;
    ToneLabel* m_trigger = nullptr;
    ToneLabel* m_length = nullptr;
    QVBoxLayout* m_steps = nullptr;
    ToneLabel* m_firstMorning = nullptr;
    QPushButton* m_chooseCode = nullptr;
    QPushButton* m_trial = nullptr;
    ToneLabel* m_missing = nullptr;
    ToneLabel* m_bottom = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_confirm = nullptr;
    QWidget* m_body = nullptr;
};
