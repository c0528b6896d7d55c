#pragma once

#include <vector>

#include <QCoreApplication>
#include <QStringList>

#include "app/views/lock/steps/StepArea.h"
#include "app/views/lock/steps/StepBody.h"
#include "core/model/Step.h"

class LockActions;
class LockModel;
class QLineEdit;

/// A list step: one numbered line per item to write, and the count of the lines written.
class BulletsBody final : public StepBody
{
    // Its texts are filed under its own name, not under its Qt base's.
    Q_DECLARE_TR_FUNCTIONS(BulletsBody)

public:
    BulletsBody(LockModel& model,
                LockActions* actions,
                const Step& step,
                const StepAreaContext& context,
                QWidget* parent);

    void sync();

private:
    LockModel& m_model;
    QStringList m_items;
    std::vector<QLineEdit*> m_fields;
    ValidateFoot m_foot;
};
