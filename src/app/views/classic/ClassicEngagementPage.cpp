/*
 * Presents a commitment in two states: a short section while one runs, and otherwise the rules,
 * conditions, summary and signing form that lead to a new one. All widgets for both states are
 * built once by the constructor and `buildOpen()`, and `start()` is called after them. From then
 * on `sync()` shows the sections that fit `active()` and refills their texts from the model,
 * leaving the summary rows to `syncSummary()`. Input goes the other way, from the duration, the
 * signature and the button straight to the model.
 */
#include "app/views/classic/ClassicEngagementPage.h"

#include <algorithm>
#include <initializer_list>

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/viewmodels/pages/engagement/CommitmentActions.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/WindowStyle.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/ClassicSymbolLine.h"
#include "app/views/shared/CommitmentConditions.h"
#include "app/views/shared/CommitmentEndedSection.h"

namespace {

/// The symbols of the four accepted rules, in the model's order.
constexpr const char* classicRuleSymbols[] = {"power", "trash.slash", "clock.badge.checkmark", "lock.shield"};

}  // namespace

// The model has to exist before the base class, which takes a reference to it; the delegated
// constructor then makes the page its owner.
ClassicEngagementPage::ClassicEngagementPage(PageContext& context, QWidget* parent)
    : ClassicEngagementPage(new EngagementModel(context, context.policy()), parent)
{}

ClassicEngagementPage::ClassicEngagementPage(EngagementModel* model, QWidget* parent)
    : ClassicPage(*model, parent)
    , m_model(model)
{
    m_model->setParent(this);
    m_running = addSection(QString());
    m_runningUntil = new ClassicSymbolLine(QStringLiteral("signature"), QString(), m_running);
    QFont headline = m_runningUntil->label().font();
    headline.setBold(true);
    // Scales the label's own font, so the headline follows the base size: 10 points become 11.5.
    headline.setPointSizeF(headline.pointSizeF() * 1.15);
    m_runningUntil->label().setFont(headline);
    rows(m_running)->addRow(m_runningUntil);
    addNote(
        m_running,
        tr("Zelmar ne peut pas être désactivé, quitté ni supprimé, et les horaires sont figés. Seul le code "
           "de secours, dans la limite du quota signé, permet de passer un matin."));
    m_runningMessage = new ClassicNoteLabel(QString(), m_running);
    rows(m_running)->addRow(m_runningMessage);
    // Comes after the running section, so that its sections are added below it, and before
    // `start()`, because `sync()` dereferences the widgets made here.
    buildOpen();
    start();
}

ClassicEngagementPage::~ClassicEngagementPage() = default;

QLabel& ClassicEngagementPage::runningUntil()
{
    return m_runningUntil->label();
}

void ClassicEngagementPage::buildOpen()
{
    m_ended = new CommitmentEndedSection(*m_model, WindowStyle::classic, widget());
    addWidget(m_ended);

    m_accepted = addSection(tr("Ce que tu acceptes"));
    // The lines start without text. They are kept in the order of the symbols, and `sync()` pairs
    // them with the model's rules by index.
    for (const char* symbol : classicRuleSymbols) {
        auto* rule = new ClassicSymbolLine(QString::fromLatin1(symbol), QString(), m_accepted);
        rows(m_accepted)->addRow(rule);
        m_rules.push_back(rule);
    }

    m_conditions = new CommitmentConditions(*m_model, WindowStyle::classic, widget());
    addWidget(m_conditions);

    m_summarySection = addSection(tr("Ton engagement, concrètement"));
    // The form stays empty here; `syncSummary()` fills it and may delete all its rows, so nothing
    // permanent belongs in this layout.
    m_summary = rows(m_summarySection);
    addNote(
        m_summarySection,
        tr("Tu pourras toujours rendre ton zelmar plus exigeant, jamais plus léger. Éteindre l'ordinateur "
           "reste possible ; au rallumage, le zelmar t'attend. Mettre Zelmar à jour demandera ton mot de "
           "passe administrateur."));

    m_signing = addSection(QString());
    QFormLayout* signing = rows(m_signing);
    m_duration = new QComboBox(m_signing);
    signing->addRow(tr("Durée"), m_duration);
    m_signature = new QLineEdit(m_signing);
    m_signature->setPlaceholderText(tr("Écris « J'accepte »"));
    signing->addRow(tr("Signature"), m_signature);
    m_install = new QLabel(m_signing);
    m_install->setWordWrap(true);
    // Lets the user select the text with the mouse to copy it.
    m_install->setTextInteractionFlags(Qt::TextSelectableByMouse);
    signing->addRow(m_install);
    auto* action = new QHBoxLayout;
    m_message = new ClassicNoteLabel(QString(), m_signing);
    m_engage = new QPushButton(tr("M'engager"), m_signing);
    m_engage->setDefault(true);
    action->addWidget(m_message, 1);
    action->addWidget(m_engage, 0, Qt::AlignVCenter);
    signing->addRow(action);
    addNote(m_signing,
            tr("Le système va te demander ton mot de passe administrateur : c'est lui qui verrouille les "
               "fichiers. Commence court (24 heures ou 1 semaine)."));

    // The item data holds the identifier of the length, which is what the model takes, not the
    // position or the title.
    connect(m_duration, &QComboBox::activated, this, [this](int index) {
        m_model->choose(m_duration->itemData(index).toString());
    });
    // `textEdited` reports typing but not `setText`, so `sync()` can write the field without
    // calling the model again.
    connect(m_signature, &QLineEdit::textEdited, m_model, &EngagementModel::setAcceptText);
    connect(m_signature, &QLineEdit::returnPressed, m_model, &EngagementModel::engage);
    connect(m_engage, &QPushButton::clicked, m_model, &EngagementModel::engage);
}

// Reads the texts back from the labels on screen rather than from the model. A card titled "Durée"
// with the detail "1 semaine" gives "Durée: 1 semaine". The label side is the `QLabel` that the
// form layout made from the card's title.
QStringList ClassicEngagementPage::summaryRows() const
{
    QStringList texts;
    for (int row = 0; row < m_summary->rowCount(); ++row) {
        const auto* label = qobject_cast<QLabel*>(m_summary->itemAt(row, QFormLayout::LabelRole)->widget());
        const auto* value = qobject_cast<QLabel*>(m_summary->itemAt(row, QFormLayout::FieldRole)->widget());
        if (label != nullptr && value != nullptr) {
            texts << label->text() + QStringLiteral(": ") + value->text();
        }
    }
    return texts;
}

void ClassicEngagementPage::sync()
{
    const bool running = m_model->active();
    m_running->setVisible(running);
    m_runningUntil->label().setText(m_model->engagedUntilText());
    // The section for an ended commitment is not in this list, because its own `sync()` is called
    // below in both states.
    for (QWidget* section :
         std::initializer_list<QWidget*>{m_accepted, m_conditions, m_summarySection, m_signing}) {
        section->setVisible(!running);
    }
    m_ended->sync();

    const std::vector<EngagementModel::Card> rules = m_model->acceptedRules();
    // Stops at the shorter of the two lists: with four lines and three rules, the fourth line
    // keeps its text.
    for (std::size_t i = 0; i < m_rules.size() && i < rules.size(); ++i) {
        m_rules[i]->label().setText(rules[i].detail);
    }
    m_conditions->sync();
    syncSummary();

    {
        // The lengths never change: an open menu is left alone, only the choice follows the model.
        const QSignalBlocker blocker(m_duration);
        const std::vector<EngagementModel::Choice> lengths = m_model->lengths();
        // The menu is empty on the first pass, so the counts differ and it is filled; later passes
        // with the same count keep the items. The test compares counts alone, so it relies on the
        // lengths being fixed.
        if (m_duration->count() != static_cast<int>(lengths.size())) {
            m_duration->clear();
            for (const EngagementModel::Choice& choice : lengths) {
                m_duration->addItem(choice.title, choice.id);
            }
        }
        // The choice is looked up by identifier and not by position. With no length selected the
        // index becomes -1, which shows no choice.
        const auto chosen = std::ranges::find_if(lengths, &EngagementModel::Choice::selected);
        m_duration->setCurrentIndex(chosen == lengths.end() ? -1 : m_duration->findData(chosen->id));
    }
    const QString typed = m_model->context().model.commitment().acceptText();
    // `setText` moves the cursor to the end and clears the undo history. While the user types, the
    // model already holds the same text, so skipping the call leaves a cursor in the middle of the
    // word where it is.
    if (m_signature->text() != typed) {
        m_signature->setText(typed);
    }
    const std::optional<QString> install = m_model->installText();
    m_install->setText(install.value_or(QString()));
    m_install->setVisible(install.has_value());
    const std::optional<QString> message = m_model->message();
    m_message->setText(message.value_or(QString()));
    m_message->setVisible(message.has_value());
    // The same message goes to two labels, since the signing section with `m_message` is hidden
    // while a commitment runs. The second label is therefore shown for a running commitment alone.
    m_runningMessage->setText(message.value_or(QString()));
    m_runningMessage->setVisible(running && message.has_value());
    m_engage->setEnabled(m_model->canEngage());
}

// Rebuilds the rows only when the cards differ from those last shown, so an ordinary refresh does
// not delete and recreate labels. The row count is compared too, so a form that no longer matches
// the remembered cards is rebuilt.
void ClassicEngagementPage::syncSummary()
{
    std::vector<EngagementModel::Card> cards = m_model->summary();
    if (cards == m_shownSummary && m_summary->rowCount() == static_cast<int>(cards.size())) {
        return;
    }
    while (m_summary->rowCount() > 0) {
        // `removeRow` deletes the row's widgets and moves the following rows up, so index 0 is the
        // next one each time: three rows take three passes.
        m_summary->removeRow(0);
    }
    for (const EngagementModel::Card& card : cards) {
        auto* value = new QLabel(card.detail, m_summarySection);
        value->setWordWrap(true);
        m_summary->addRow(card.title, value);
    }
    // The move comes last, because the loop above still reads `cards`.
    m_shownSummary = std::move(cards);
}
