#pragma once

#include <QCoreApplication>

#include "app/views/lock/steps/StepBody.h"
#include "core/model/Step.h"

class LockActions;
class LockModel;
class QLabel;
class QProgressBar;
class QPushButton;

/// The steps done in another application, a page, a shortcut or on an outside signal: an instruction and a
/// button that starts them.
class OutsideBody final : public StepBody
{
    // Its texts are filed under its own name, not under its Qt base's.
    Q_DECLARE_TR_FUNCTIONS(OutsideBody)

public:
    OutsideBody(LockModel& model, LockActions* actions, const Step& step, QWidget* parent);

    void sync();

private:
    LockModel& m_model;
    StepKind m_kind;
    QWidget* m_note = nullptr;
    QLabel* m_noteText = nullptr;
    QProgressBar* m_spinner = nullptr;
    QPushButton* m_button = nullptr;
};
