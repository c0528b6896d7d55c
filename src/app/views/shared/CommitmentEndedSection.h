#pragma once

#include <QWidget>

#include "app/viewmodels/window/WindowStyle.h"

class ClassicSymbolLine;
class EngagementModel;
class QLabel;
class QPushButton;
class SymbolLine;

/// The commitment that has ended, in the look of the window's layout: the line that says so, the button that
/// lifts its protections and the note on what that does. The film look also says the outcome of the lift
/// under its button; the classic page says it beside its signature. Shown only while no commitment runs and
/// one has ended. It shows its `EngagementModel` and forwards the press.
class CommitmentEndedSection final : public QWidget
{
    Q_OBJECT

public:
    CommitmentEndedSection(EngagementModel& model, WindowStyle look, QWidget* parent = nullptr);

    QPushButton& liftButton() const { return *m_lift; }

    /// The outcome of the lift, in the film look; null in the classic look.
    QLabel* liftMessage() const { return m_liftMessage; }

    /// Re-reads the model.
    void sync();

private:
    EngagementModel& m_model;
    /// The line that says the commitment ended: one of the two looks' lines, the other null.
    ClassicSymbolLine* m_classicLine = nullptr;
    SymbolLine* m_filmLine = nullptr;
    QPushButton* m_lift = nullptr;
    QLabel* m_liftMessage = nullptr;
};
