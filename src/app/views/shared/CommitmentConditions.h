#pragma once

#include <QWidget>

#include "app/viewmodels/window/WindowStyle.h"

class ClassicSymbolLine;
class EngagementModel;
class RitualBoldButton;
class RitualInformationCard;

/// "Avant de t'engager": the two conditions of a commitment, an emergency code chosen and a trial made, in
/// the look of the window's layout. The film look shows each as a card, with the button that fulfils it while
/// it is not met; the classic look shows each as a line that is ticked once met. It shows its
/// `EngagementModel` and forwards every press.
class CommitmentConditions final : public QWidget
{
    Q_OBJECT

public:
    CommitmentConditions(EngagementModel& model, WindowStyle look, QWidget* parent = nullptr);

    /// Re-reads the model.
    void sync();

    /// The film look's buttons; null in the classic look.
    RitualBoldButton* chooseCodeButton() const { return m_chooseCode; }

    RitualBoldButton* openGuideButton() const { return m_openGuide; }

    /// The classic look's lines; null in the film look.
    ClassicSymbolLine* codeLine() const { return m_codeLine; }

    ClassicSymbolLine* trialLine() const { return m_trialLine; }

private:
    EngagementModel& m_model;
    RitualInformationCard* m_codeCard = nullptr;
    RitualBoldButton* m_chooseCode = nullptr;
    RitualInformationCard* m_trialCard = nullptr;
    RitualBoldButton* m_openGuide = nullptr;
    ClassicSymbolLine* m_codeLine = nullptr;
    ClassicSymbolLine* m_trialLine = nullptr;
};
