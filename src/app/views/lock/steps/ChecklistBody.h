#pragma once

#include <vector>

#include <QCoreApplication>

#include "app/views/lock/steps/StepArea.h"
#include "app/views/lock/steps/StepBody.h"
#include "core/model/Step.h"

class ChecklistRow;
class LockActions;
class LockModel;
class QKeyEvent;

/// A checklist step: its items to tick, by mouse or keyboard, and the count of those ticked.
class ChecklistBody final : public StepBody
{
    // Its texts are filed under its own name, not under its Qt base's.
    Q_DECLARE_TR_FUNCTIONS(ChecklistBody)

public:
    ChecklistBody(LockModel& model,
                  LockActions* actions,
                  const Step& step,
                  const StepAreaContext& context,
                  QWidget* parent);

    void sync();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static bool ownKey(const QKeyEvent& event);

    /// The keyboard focus follows the model's checklist position, unless the user is in another field.
    void followFocus();

    LockModel& m_model;
    LockActions* m_actions;
    std::vector<ChecklistRow*> m_rows;
    ValidateFoot m_foot;
    int m_total = 0;
};
