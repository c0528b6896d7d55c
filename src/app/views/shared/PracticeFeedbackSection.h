#pragma once

#include <QWidget>

#include "app/viewmodels/window/WindowStyle.h"

class QComboBox;
class QLabel;
class QPushButton;
class WeeklyPracticeModel;

/// The section "Ton expérience avec Zelmar" in the look of its window layout: two optional answers kept in
/// the progress, the next step they suggest and the way to the maker's feedback form. It changes no setting
/// and sends nothing; it shows once the user is onboarded.
class PracticeFeedbackSection final : public QWidget
{
    Q_OBJECT

public:
    PracticeFeedbackSection(WeeklyPracticeModel& model, WindowStyle look, QWidget* parent = nullptr);

    QComboBox& choice() const { return *m_choice; }

    QComboBox& friction() const { return *m_friction; }

    QWidget& nextStep() const { return *m_next; }

    QLabel& nextText() const { return *m_nextText; }

    QPushButton& nextButton() const { return *m_nextButton; }

    QPushButton& describe() const { return *m_describe; }

    void sync();

private:
    WeeklyPracticeModel& m_model;
    QComboBox* m_choice = nullptr;
    QComboBox* m_friction = nullptr;
    QWidget* m_next = nullptr;
    QLabel* m_nextText = nullptr;
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_describe = nullptr;
};
