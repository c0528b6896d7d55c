#pragma once

#include <QGroupBox>

class QComboBox;
class QLabel;
class QPushButton;
class WeeklyPracticeModel;

/// The classic section "Ton expérience avec Zelmar", a grouped form over the weekly practice model: two
/// optional answers, the next step they suggest and the way to the maker's feedback form. It changes no
/// setting and sends nothing.
class ClassicFeedbackSection final : public QGroupBox
{
    Q_OBJECT

public:
    ClassicFeedbackSection(WeeklyPracticeModel& model, QWidget* parent = nullptr);

    QComboBox& choice() { return *m_choice; }

    QComboBox& friction() { return *m_friction; }

    QWidget& nextStep() { return *m_next; }

    QLabel& nextText() { return *m_nextText; }

    QPushButton& nextButton() { return *m_nextButton; }

    QPushButton& describe() { return *m_describe; }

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
