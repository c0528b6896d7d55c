#pragma once

#include <memory>

#include <QWidget>

#include "app/views/lock/steps/StepArea.h"

class LockActions;
class LockModel;
class QLabel;
class QLineEdit;
class QPushButton;
class Timer;

/// The foot of the lock under the step card: the offer to shut down for the night, the pause message of an
/// interrupted ritual, the emergency-code entry and the row of small links.
class StepFooter final : public QWidget
{
    Q_OBJECT

public:
    StepFooter(LockModel& model, LockActions* actions, const StepAreaContext& context, QWidget* parent);
    ~StepFooter() override;

    /// The label of the emergency button for `remaining` passes this month.
    static QString emergencyLabel(int remaining);

    void sync();

private:
    void toggleEmergency();

    LockModel& m_model;
    LockActions* m_actions;
    StepAreaContext m_context;
    QPushButton* m_sleep = nullptr;
    QLabel* m_interrupted = nullptr;
    QWidget* m_codeRow = nullptr;
    QLineEdit* m_code = nullptr;
    QLabel* m_trialCode = nullptr;
    QPushButton* m_quitTest = nullptr;
    QPushButton* m_shutDown = nullptr;
    QPushButton* m_emergency = nullptr;
    std::unique_ptr<Timer> m_minute;
};
