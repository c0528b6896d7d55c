#pragma once

#include <vector>

#include "app/viewmodels/pages/templates/TemplatesModel.h"
#include "app/views/kit/PageWidget.h"

class ExampleRituals;
class QPushButton;
class QVBoxLayout;
class RitualBoldButton;
class RitualChoiceCard;
class RitualPageFlow;
class ToneLabel;

/// The "Modèles" page of the film layout: the three stages of `TemplatesModel` in the staged flow, and the
/// replace-or-append question, open while a template waits for its answer.
class TemplatesPage final : public PageWidget
{
    Q_OBJECT

public:
    TemplatesPage(PageContext& context, QWidget* parent = nullptr);
    ~TemplatesPage() override;

    TemplatesModel& model() { return *m_model; }

    RitualPageFlow& flow() { return *m_flow; }

    /// One card per offered template, in order.
    const std::vector<RitualChoiceCard*>& cards() const { return m_cards; }

    /// The stage's content for a template (index 0: discover, 1: use).
    QWidget& chosenPanel(int index) { return *m_chosen[index]; }

    /// "Choisir un modèle", shown on a later stage while nothing is chosen (index 0: discover, 1: use).
    QPushButton& chooseFirst(int index);

    ToneLabel& destination() { return *m_destination; }

    QPushButton& previewButton();

    ExampleRituals& examples() { return *m_examples; }

protected:
    void sync() override;

private:
    TemplatesPage(TemplatesModel* model, QWidget* parent);
    QWidget* stageChoose();
    QWidget* stageChosen(int index);

    TemplatesModel* m_model;
    RitualPageFlow* m_flow = nullptr;
    QVBoxLayout* m_cardColumn = nullptr;
    std::vector<RitualChoiceCard*> m_cards;
    QWidget* m_chosen[2] = {nullptr, nullptr};
    QWidget* m_empty[2] = {nullptr, nullptr};
    QPushButton* m_chooseFirst[2] = {nullptr, nullptr};
    ToneLabel* m_name[2] = {nullptr, nullptr};
    ToneLabel* m_summary[2] = {nullptr, nullptr};
    QVBoxLayout* m_stepColumn = nullptr;
    ToneLabel* m_length = nullptr;
    RitualBoldButton* m_preview = nullptr;
    ToneLabel* m_destination = nullptr;
    ExampleRituals* m_examples = nullptr;
};
