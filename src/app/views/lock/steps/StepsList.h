#pragma once

#include <vector>

#include <QWidget>

#include "app/views/lock/steps/StepArea.h"

class LockModel;
class StepsListRow;

/// The list of the ritual's steps beside the card: one row per step, the current one highlighted in its
/// colour, done ones marked.
class StepsList final : public QWidget
{
    Q_OBJECT

public:
    StepsList(LockModel& model, const StepAreaContext& context, QWidget* parent);

    /// The row of step `position`; null outside the steps.
    QWidget* row(int position) const;

    /// Whether the row of step `position` shows as done, and as current.
    bool rowDone(int position) const;
    bool rowCurrent(int position) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    void sync();

    LockModel& m_model;
    StepAreaContext m_context;
    std::vector<StepsListRow*> m_rows;
};
