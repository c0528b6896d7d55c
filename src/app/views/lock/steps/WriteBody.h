#pragma once

#include <QColor>
#include <QCoreApplication>

#include "app/views/lock/steps/StepArea.h"
#include "app/views/lock/steps/StepBody.h"
#include "core/model/Step.h"

class LockActions;
class LockModel;
class QPlainTextEdit;

/// A writing step: the question, the day line when one applies, the field, and its word count.
class WriteBody final : public StepBody
{
    // Its texts are filed under its own name, not under its Qt base's.
    Q_DECLARE_TR_FUNCTIONS(WriteBody)

public:
    WriteBody(LockModel& model,
              LockActions* actions,
              const Step& step,
              const QString& question,
              bool showDayLine,
              const StepAreaContext& context,
              QWidget* parent);

    /// A shorter field for a screen short of room: still a few lines, the rest scrolls.
    void setShort(bool shorter);

    void sync();

protected:
    void changeEvent(QEvent* event) override;

private:
    LockModel& m_model;
    Step m_step;
    QColor m_color;
    QWidget* m_frame = nullptr;
    QPlainTextEdit* m_editor = nullptr;
    ValidateFoot m_foot;
};
