/*
 * Shows whether the two conditions of a commitment are met, in one of two sets of widgets chosen
 * at construction. The classic look gets two symbol lines, the other look two cards with a button
 * each, and the members of the unused set stay null. sync() tells the looks apart by that null and
 * copies the model's texts and readiness into the set that exists. Nothing here subscribes to the
 * model, so the owner has to call sync() after a change.
 */
#include "app/views/shared/CommitmentConditions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/viewmodels/pages/engagement/CommitmentActions.h"
#include "app/viewmodels/pages/engagement/EngagementModel.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/views/kit/ClassicSymbolLine.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/SectionGroup.h"

namespace {

/// `button` at the start of its own row, as wide as its text.
QHBoxLayout* leftAligned(QPushButton* button)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(button);
    // The stretch takes the spare width, so the button stays at the start of the row.
    row->addStretch(1);
    return row;
}

}  // namespace

CommitmentConditions::CommitmentConditions(EngagementModel& model, WindowStyle look, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    const AccessibilityPrefs* prefs = model.context().accessibility;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* group = new SectionGroup(look, tr("Avant de t'engager"), prefs, this);
    column->addWidget(group);
    QWidget* frame = &group->frame();
    if (look == WindowStyle::classic) {
        m_codeLine = new ClassicSymbolLine(QString(), QString(), frame);
        m_trialLine = new ClassicSymbolLine(QString(), QString(), frame);
        group->addRow(m_codeLine);
        group->addRow(m_trialLine);
    } else {
        // The cards take their symbol here only; sync() later replaces the title and detail but
        // not the symbol.
        const EngagementModel::Card code = model.codeCard();
        const EngagementModel::Card trial = model.trialCard();
        m_codeCard = new RitualInformationCard(code.title, code.detail, code.symbol, prefs, frame);
        m_chooseCode = new RitualBoldButton(tr("Choisir le code"), true, prefs, frame);
        m_trialCard = new RitualInformationCard(trial.title, trial.detail, trial.symbol, prefs, frame);
        m_openGuide = new RitualBoldButton(tr("Ouvrir le Guide"), true, prefs, frame);
        group->addRow(m_codeCard);
        group->addRow(leftAligned(m_chooseCode));
        group->addRow(m_trialCard);
        group->addRow(leftAligned(m_openGuide));
        connect(m_chooseCode, &QPushButton::clicked, &model, &EngagementModel::chooseCode);
        connect(m_openGuide, &QPushButton::clicked, &model, &EngagementModel::openGuide);
    }
    sync();
}

void CommitmentConditions::sync()
{
    const CommitmentActions::Readiness ready = m_model.actions().readiness();
    const EngagementModel::Card code = m_model.codeCard();
    const EngagementModel::Card trial = m_model.trialCard();
    if (m_codeLine != nullptr) {
        // A met condition gets the filled tick and an unmet one the empty circle. With a code
        // chosen but no trial made, the code line is ticked and the trial line is not.
        const auto symbol = [](bool met) {
            return met ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
        };
        m_codeLine->setSymbol(symbol(ready.code));
        m_codeLine->label().setText(code.detail);
        m_trialLine->setSymbol(symbol(ready.trial));
        m_trialLine->label().setText(trial.detail);
        // In the classic look the cards and buttons below are null, so the method must stop here.
        return;
    }
    m_codeCard->setTexts(code.title, code.detail);
    m_trialCard->setTexts(trial.title, trial.detail);
    // Each button shows only while its own condition is unmet: with the code chosen and the trial
    // missing, the code button is hidden and the guide button stays.
    m_chooseCode->setVisible(!ready.code);
    m_openGuide->setVisible(!ready.trial);
}
