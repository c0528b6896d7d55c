#pragma once

#include <vector>

#include "app/viewmodels/pages/engagement/EngagementModel.h"
#include "app/views/classic/ClassicPage.h"
#include "app/views/shared/CommitmentConditions.h"
#include "app/views/shared/CommitmentEndedSection.h"

class ClassicSymbolLine;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// The commitment page of the classic layout over the film page's `EngagementModel`, with the classic
/// signature: while a commitment runs, one section that says until when; otherwise the lift of an ended
/// one, what the commitment means, what it needs, what it will freeze, and the signing.
class ClassicEngagementPage final : public ClassicPage
{
    Q_OBJECT

public:
    ClassicEngagementPage(PageContext& context, QWidget* parent = nullptr);
    ~ClassicEngagementPage() override;

    EngagementModel& model() { return *m_model; }

    /// The one section of a running commitment.
    QGroupBox& runningSection() { return *m_running; }

    QLabel& runningUntil();

    /// The last outcome while a commitment runs (one installed in part lands here).
    QLabel& runningMessage() { return *m_runningMessage; }

    QWidget& endedSection() { return *m_ended; }

    QPushButton& liftButton() { return m_ended->liftButton(); }

    /// The four rules accepted, then the code and test-run conditions.
    const std::vector<ClassicSymbolLine*>& rules() const { return m_rules; }

    ClassicSymbolLine& codeCondition() { return *m_conditions->codeLine(); }

    ClassicSymbolLine& trialCondition() { return *m_conditions->trialLine(); }

    /// The summary's rows, label then value, as shown.
    QStringList summaryRows() const;

    QComboBox& duration() { return *m_duration; }

    QLineEdit& signature() { return *m_signature; }

    /// How to install the helper, where it is missing.
    QLabel& installHint() { return *m_install; }

    QLabel& message() { return *m_message; }

    QPushButton& engageButton() { return *m_engage; }

protected:
    void sync() override;

private:
    ClassicEngagementPage(EngagementModel* model, QWidget* parent);
    void buildOpen();
    void syncSummary();

    EngagementModel* m_model;
    QGroupBox* m_running = nullptr;
    ClassicSymbolLine* m_runningUntil = nullptr;
    QLabel* m_runningMessage = nullptr;
    CommitmentEndedSection* m_ended = nullptr;
    QGroupBox* m_accepted = nullptr;
    std::vector<ClassicSymbolLine*> m_rules;
    CommitmentConditions* m_conditions = nullptr;
    QGroupBox* m_summarySection = nullptr;
    QFormLayout* m_summary = nullptr;
    std::vector<EngagementModel::Card> m_shownSummary;
    QGroupBox* m_signing = nullptr;
    QComboBox* m_duration = nullptr;
    QLineEdit* m_signature = nullptr;
    QLabel* m_install = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_engage = nullptr;
};
