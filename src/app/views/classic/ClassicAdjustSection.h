#pragma once

#include <QGroupBox>
#include <QList>

class QLabel;
class QPushButton;
class QVBoxLayout;
class WeeklyPracticeModel;

/// The classic section "Pour ajuster", a grouped box over the weekly practice model: the real length of the
/// ritual and each often-skipped step with its halving (never while a commitment runs) and "Voir l'étape".
/// Hidden when the model has nothing to say.
class ClassicAdjustSection final : public QGroupBox
{
    Q_OBJECT

public:
    ClassicAdjustSection(WeeklyPracticeModel& model, QWidget* parent = nullptr);

    QLabel& realLength() { return *m_realLength; }

    /// The "La raccourcir de moitié" buttons on show, one per halvable row.
    const QList<QPushButton*>& halveButtons() const { return m_halve; }

    void sync();

private:
    WeeklyPracticeModel& m_model;
    QLabel* m_realLengthTitle = nullptr;
    QLabel* m_realLength = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QList<QPushButton*> m_halve;
};
