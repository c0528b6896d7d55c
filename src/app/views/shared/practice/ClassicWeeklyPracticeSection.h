#pragma once

#include <QPointer>
#include <QWidget>

class AdjustmentPreviewSheet;
class QFormLayout;
class QGroupBox;
class QLabel;
class QPushButton;
class WeeklyPracticeModel;

/// The classic weekly practice: the grouped box "Tes sept derniers jours" with the measure of the last
/// adjustment, the week's figures and its one next step, then the box "Ton dernier ajustement" with its
/// undo. It shows the same model as the film block and forwards to it.
class ClassicWeeklyPracticeSection final : public QWidget
{
    Q_OBJECT

public:
    ClassicWeeklyPracticeSection(WeeklyPracticeModel& model, QWidget* parent = nullptr);

    QGroupBox& week() { return *m_week; }

    QLabel& nextText() { return *m_nextText; }

    /// The next step's buttons on show, in order.
    QList<QPushButton*> nextButtons() const;

    QGroupBox& undoSection() { return *m_undo; }

    QPushButton& undoButton() { return *m_undoButton; }

    QLabel& restored() { return *m_restored; }

    /// The preview of the proposed change while it is open.
    AdjustmentPreviewSheet* preview() const;

    void sync();

private:
    WeeklyPracticeModel& m_model;
    QGroupBox* m_week = nullptr;
    QLabel* m_experimentStep = nullptr;
    QFormLayout* m_experimentRows = nullptr;
    QLabel* m_filling = nullptr;
    QLabel* m_notCurrent = nullptr;
    QFormLayout* m_weekRows = nullptr;
    QLabel* m_nextText = nullptr;
    QList<QPushButton*> m_buttons;
    QGroupBox* m_undo = nullptr;
    QLabel* m_undoStep = nullptr;
    QLabel* m_undoText = nullptr;
    QPushButton* m_undoButton = nullptr;
    QLabel* m_undoExplanation = nullptr;
    QLabel* m_restored = nullptr;
    QPointer<AdjustmentPreviewSheet> m_preview;
};
