#pragma once

#include <optional>

#include <QWidget>

#include "app/views/lock/steps/StepArea.h"
#include "core/model/Step.h"
#include "core/records/MorningMemory.h"

class LockActions;
class LockModel;
class QLabel;
class QPushButton;

/// The card of the current step at the lock: its badge, title and skip button, the previous morning's answer
/// when one applies, and a body by kind (write, list, checklist, application, page, shortcut, signal,
/// timer). It shows the model and forwards the user's intent; every decision is the session's.
class StepCard final : public QWidget
{
    Q_OBJECT

public:
    StepCard(LockModel& model, LockActions* actions, const StepAreaContext& context, QWidget* parent);
    ~StepCard() override;

    /// The body of the step shown; null when no step is current.
    QWidget* body() const { return m_body; }

    /// Makes a writing step's field shorter, for a screen short of room; kept for the steps that follow.
    void setShort(bool shorter);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// Builds the card again when the step or what frames it changed; else only refreshes it.
    void rebuildIfNeeded();
    void build();
    void syncHeader();

    struct Shown
    {
        std::optional<Step> step;
        bool isPreview = false;
        bool driven = false;
        QString question;
        std::optional<MorningMemory::Entry> previous;
        std::optional<QString> dayLine;

        bool operator==(const Shown&) const = default;
    };

    Shown shownNow() const;

    LockModel& m_model;
    LockActions* m_actions;
    StepAreaContext m_context;
    Shown m_shown;
    bool m_built = false;
    QWidget* m_content = nullptr;
    QWidget* m_body = nullptr;
    bool m_short = false;
    QPushButton* m_skip = nullptr;
    QLabel* m_title = nullptr;
};
