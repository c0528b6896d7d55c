#pragma once

#include <QWidget>

class LockActions;
class QBoxLayout;
class QColor;
class QLabel;
class QVBoxLayout;
class StepActionButton;

/// The body of one step kind at the lock, a column of its parts; it refreshes itself from the model.
class StepBody : public QWidget
{
public:
    explicit StepBody(QWidget* parent);

protected:
    /// The foot of a step the user fills in: its count on the left and, on the right, the button that
    /// validates the step, named so that the lock view gives it the focus.
    struct ValidateFoot
    {
        QLabel* count = nullptr;
        StepActionButton* button = nullptr;

        /// Shows that `done` of `total` are there, and lets the step be validated once `enough`.
        void show(qint64 done, qint64 total, bool enough) const;
    };

    QVBoxLayout* column() const { return m_column; }

    /// The label of a foot's count, in the secondary colour.
    static QLabel* countLabel(QWidget* parent);
    /// Adds the foot to `layout`: `count`, then a button named `text` that calls `submit` on `actions`.
    static ValidateFoot addValidateFoot(QBoxLayout* layout,
                                        QLabel* count,
                                        const QString& text,
                                        LockActions* actions,
                                        void (LockActions::*submit)(),
                                        QWidget* body);
    static void setTextColor(QLabel* label, const QColor& color);

private:
    QVBoxLayout* m_column;
};
