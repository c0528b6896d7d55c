#pragma once

#include <vector>

#include "app/viewmodels/pages/engagement/EngagementModel.h"
#include "app/views/kit/PageWidget.h"
#include "app/views/shared/CommitmentConditions.h"
#include "app/views/shared/CommitmentEndedSection.h"

class FormSection;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class RitualBoldButton;
class RitualChoiceCard;
class RitualInformationCard;
class RitualPageFlow;
class SymbolLine;
class ToneLabel;

/// The commitment page of the film layout: the two stages of a running commitment or the five of a new one,
/// each set in its own staged flow, the one on show following `EngagementModel::active`.
class EngagementPage final : public PageWidget
{
    Q_OBJECT

public:
    EngagementPage(PageContext& context, QWidget* parent = nullptr);
    ~EngagementPage() override;

    EngagementModel& model() { return *m_model; }

    /// The flow on show.
    RitualPageFlow& flow();

    RitualPageFlow& activeFlow() { return *m_activeFlow; }

    RitualPageFlow& idleFlow() { return *m_idleFlow; }

    QWidget& endedSection();

    QPushButton& liftButton() { return m_ended->liftButton(); }

    QLabel& liftMessage() { return *m_ended->liftMessage(); }

    RitualBoldButton& chooseCodeButton() { return *m_conditions->chooseCodeButton(); }

    RitualBoldButton& openGuideButton() { return *m_conditions->openGuideButton(); }

    const std::vector<RitualChoiceCard*>& lengthCards() const { return m_lengths; }

    QVBoxLayout& summary() { return *m_summary; }

    QLineEdit& signature() { return *m_signature; }

    SymbolLine& blocking() { return *m_blocking; }

    ToneLabel& installHint() { return *m_install; }

    ToneLabel& signMessage() { return *m_signMessage; }

    /// The last outcome on the active stage `stage`, where a commitment installed in part lands.
    ToneLabel& activeMessage(int stage) { return *m_activeMessages.at(static_cast<std::size_t>(stage)); }

    RitualBoldButton& engageButton() { return *m_engage; }

protected:
    void sync() override;

private:
    EngagementPage(EngagementModel* model, QWidget* parent);
    /// Makes the content of the stage `stage` of the flow without a commitment anew; the page's handles then
    /// point into it.
    QWidget* buildIdleStage(int stage);
    QWidget* stageStatus(bool rules);
    QWidget* stageUnderstand();
    QWidget* stagePrepare();
    QWidget* stageLength();
    QWidget* stageReview();
    QWidget* stageSign();

    EngagementModel* m_model;
    QStackedWidget* m_flows = nullptr;
    RitualPageFlow* m_activeFlow = nullptr;
    RitualPageFlow* m_idleFlow = nullptr;
    std::vector<SymbolLine*> m_engagedUntil;
    std::vector<ToneLabel*> m_activeMessages;
    RitualInformationCard* m_frozenTime = nullptr;
    RitualInformationCard* m_frozenDays = nullptr;
    CommitmentEndedSection* m_ended = nullptr;
    std::vector<RitualInformationCard*> m_rules;
    CommitmentConditions* m_conditions = nullptr;
    std::vector<RitualChoiceCard*> m_lengths;
    QVBoxLayout* m_summary = nullptr;
    RitualInformationCard* m_signedLength = nullptr;
    QLineEdit* m_signature = nullptr;
    SymbolLine* m_blocking = nullptr;
    ToneLabel* m_install = nullptr;
    ToneLabel* m_signMessage = nullptr;
    RitualBoldButton* m_engage = nullptr;
};
