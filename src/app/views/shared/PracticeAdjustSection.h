#pragma once

#include <vector>

#include <QList>
#include <QWidget>

#include "app/viewmodels/window/WindowStyle.h"

class QLabel;
class QPushButton;
class QVBoxLayout;
class WeeklyPracticeModel;

/// The section "Pour ajuster" in the look of its window layout: the real length of the ritual and each
/// often-skipped step with its halving (never while a commitment runs) and "Voir l'étape". Hidden when the
/// model has nothing to say. Its rows are kept and updated in place.
class PracticeAdjustSection final : public QWidget
{
    Q_OBJECT

public:
    PracticeAdjustSection(WeeklyPracticeModel& model, WindowStyle look, QWidget* parent = nullptr);

    QLabel& realLength() const { return *m_realLength; }

    /// The "La raccourcir de moitié" buttons on show, one per halvable row.
    const QList<QPushButton*>& halveButtons() const { return m_halve; }

    void sync();

private:
    /// One row of a skipped step: its text, its halving and "Voir l'étape".
    struct Row
    {
        QWidget* block = nullptr;
        QLabel* text = nullptr;
        QPushButton* halve = nullptr;
    };

    Row addRow(std::size_t index);

    WeeklyPracticeModel& m_model;
    WindowStyle m_look;
    /// What holds the rows: the classic box or the film section.
    QWidget* m_frame = nullptr;
    QLabel* m_realLengthTitle = nullptr;
    QLabel* m_realLength = nullptr;
    QVBoxLayout* m_rows = nullptr;
    std::vector<Row> m_shown;
    QList<QPushButton*> m_halve;
};
