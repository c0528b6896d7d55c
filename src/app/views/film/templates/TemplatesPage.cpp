/*
 * Builds the three stages of the template page and refreshes them from the model. The first stage
 * offers a card per template and a set of examples; the two later ones show the selected template,
 * or a button back to the first stage while none is selected. Presses go to the model or its flow,
 * and sync() reads the model back into the widgets. The stage builders must have run before
 * sync(), which uses their columns and labels without a null check.
 */
#include "app/views/film/templates/TemplatesPage.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/film/templates/ExampleRituals.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/RitualPageFlow.h"

namespace {

QWidget* templatesStagePage(QVBoxLayout*& column)
{
    auto* page = new QWidget;
    column = new QVBoxLayout(page);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    return page;
}

}  // namespace

// The model is made before delegating, because the base class needs a reference to it before
// `m_model` is initialised.
TemplatesPage::TemplatesPage(PageContext& context, QWidget* parent)
    : TemplatesPage(new TemplatesModel(context), parent)
{}

TemplatesPage::TemplatesPage(TemplatesModel* model, QWidget* parent)
    : PageWidget(*model, parent)
    , m_model(model)
{
    // The public constructor makes the model without a parent; as a child of the page it is
    // deleted with it.
    m_model->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_flow = new RitualPageFlow(m_model->flow(), m_model->context().accessibility, this);
    // The two stages after the choice show the chosen template, each in its own words.
    m_flow->addStages(
        TemplatesModel::apply + 1,
        [this](int stage) {
            // The later stages keep their widgets in arrays of two, so stage 1 becomes index 0 and
            // stage 2 becomes index 1.
            return stage == TemplatesModel::choose ? stageChoose() : stageChosen(stage - 1);
        },
        [this] { sync(); });
    column->addWidget(m_flow);
    start();
}

TemplatesPage::~TemplatesPage() = default;

// `index` must be 0 or 1, as the array is read without a range check.
QPushButton& TemplatesPage::chooseFirst(int index)
{
    return *m_chooseFirst[index];
}

// Defined here because the header only declares `RitualBoldButton`, and an incomplete type can't
// be converted to `QPushButton`.
QPushButton& TemplatesPage::previewButton()
{
    return *m_preview;
}

QWidget* TemplatesPage::stageChoose()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = templatesStagePage(column);
    auto* intro = new ToneLabel(tr("Essaie un modèle, puis adapte ses étapes à ta journée."),
                                PageKit::font(15),
                                FilmTone::muted,
                                prefs,
                                page);
    intro->setWordWrap(true);
    column->addWidget(intro);
    m_cardColumn = new QVBoxLayout;
    m_cardColumn->setSpacing(10);
    // The new column holds no cards, so the list starts empty too. sync() then sees a count that
    // differs from the model's, say 0 against 3, and fills the column.
    m_cards.clear();
    column->addLayout(m_cardColumn);
    column->addSpacing(12);
    m_examples = new ExampleRituals(m_model->context().model, prefs, page);
    column->addWidget(m_examples);
    column->addStretch(1);
    return page;
}

// Builds either later stage. A panel for "nothing chosen" and one for the chosen template lie in
// the same column, and sync() shows one of them and sets the texts left empty here. Index 0 adds
// the step list, the length and the preview, the other index the destination and a hint, so both
// calls are needed before sync() can write to all its labels.
QWidget* TemplatesPage::stageChosen(int index)
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = templatesStagePage(column);

    m_empty[index] = new QWidget(page);
    auto* empty = new QVBoxLayout(m_empty[index]);
    empty->setContentsMargins(0, 0, 0, 0);
    empty->setSpacing(12);
    empty->addWidget(
        new ToneLabel(tr("Choisis d’abord un modèle."), PageKit::font(15), FilmTone::muted, prefs, page));
    m_chooseFirst[index] = new QPushButton(tr("Choisir un modèle"), m_empty[index]);
    connect(m_chooseFirst[index], &QPushButton::clicked, this, [this] { m_model->flow().choose(0); });
    empty->addWidget(m_chooseFirst[index], 0, Qt::AlignLeft);
    column->addWidget(m_empty[index]);

    m_chosen[index] = new QWidget(page);
    auto* chosen = new QVBoxLayout(m_chosen[index]);
    chosen->setContentsMargins(0, 0, 0, 0);
    chosen->setSpacing(16);
    m_name[index] = new ToneLabel(
        QString(), PageKit::font(22, QFont::DemiBold), FilmTone::primary, prefs, m_chosen[index]);
    m_name[index]->setWordWrap(true);
    m_summary[index] = new ToneLabel(QString(), PageKit::font(15), FilmTone::muted, prefs, m_chosen[index]);
    m_summary[index]->setWordWrap(true);
    chosen->addWidget(m_name[index]);
    chosen->addWidget(m_summary[index]);
    if (index == 0) {
        m_stepColumn = new QVBoxLayout;
        m_stepColumn->setSpacing(8);
        chosen->addLayout(m_stepColumn);
        m_length = new ToneLabel(QString(), PageKit::font(14), FilmTone::muted, prefs, m_chosen[index]);
        chosen->addWidget(m_length);
        m_preview = new RitualBoldButton(tr("Aperçu"), false, prefs, m_chosen[index]);
        connect(m_preview, &QPushButton::clicked, m_model, &TemplatesModel::previewSelected);
        chosen->addWidget(m_preview, 0, Qt::AlignLeft);
    } else {
        m_destination = new ToneLabel(QString(), PageKit::font(15), FilmTone::muted, prefs, m_chosen[index]);
        m_destination->setWordWrap(true);
        chosen->addWidget(m_destination);
        auto* hint =
            new ToneLabel(tr("Vérifie le modèle, puis utilise le bouton ci-dessous pour l’appliquer."),
                          PageKit::font(15),
                          FilmTone::muted,
                          prefs,
                          m_chosen[index]);
        hint->setWordWrap(true);
        chosen->addWidget(hint);
    }
    column->addWidget(m_chosen[index]);
    column->addStretch(1);
    return page;
}

void TemplatesPage::sync()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    const std::vector<RitualTemplate> templates = m_model->templates();
    const std::optional<QString>& chosenID = m_model->selectedID();
    // Cards are rebuilt only when the count, an id or the order differs. With a, b on the cards
    // and b, a in the model, the first comparison sets `rebuild` and ends the loop. Testing the
    // count first keeps `m_cards[i]` in range.
    bool rebuild = templates.size() != m_cards.size();
    for (std::size_t i = 0; !rebuild && i < templates.size(); ++i) {
        rebuild = m_cards[i]->property("templateID").toString() != templates[i].id;
    }
    if (rebuild) {
        PageKit::clear(*m_cardColumn);
        // The pointers are dropped along with the column's contents, so the selection loop below
        // meets only the new cards.
        m_cards.clear();
        for (const RitualTemplate& entry : templates) {
            auto* card = new RitualChoiceCard(entry.name, entry.summary, entry.symbol, prefs);
            card->setProperty("templateID", entry.id);
            // Copied for the lambda: `entry` refers into the local `templates`, which is gone by
            // the time of a click.
            const QString id = entry.id;
            connect(card, &QAbstractButton::clicked, m_model, [this, id] { m_model->select(id); });
            m_cardColumn->addWidget(card);
            m_cards.push_back(card);
        }
    }
    for (RitualChoiceCard* card : m_cards) {
        // An unset `chosenID` equals no string, and an id for which the model returns no template
        // marks no card either.
        card->setSelected(chosenID == card->property("templateID").toString() && m_model->selected());
    }

    const std::optional<RitualTemplate> selected = m_model->selected();
    // Both later stages switch together. A hidden panel keeps its last texts, which are
    // overwritten before it is shown again.
    for (int index = 0; index < 2; ++index) {
        m_empty[index]->setVisible(!selected);
        m_chosen[index]->setVisible(selected.has_value());
        if (selected) {
            m_name[index]->setText(selected->name);
            m_summary[index]->setText(selected->summary);
        }
    }
    // The step lines are replaced on every sync() instead of being compared like the cards.
    PageKit::clear(*m_stepColumn);
    for (const TemplatesModel::StepLine& line : m_model->stepLines()) {
        m_stepColumn->addWidget(
            new SymbolLine(line.symbol, line.title, PageKit::font(15), FilmTone::primary, prefs));
    }
    m_length->setText(m_model->lengthLabel());
    m_destination->setText(m_model->destination());
}
