/*
 * Offers a past morning's answers to a step behind a toggle, with buttons that copy them into the
 * model one at a time. A click writes to the model, whose textChanged or linesChanged signal then
 * runs sync, and sync enables just the buttons that could still add something. The same conditions
 * are tested again on click, so what the user has already written is not replaced by the
 * remembered text.
 */
#include "app/views/lock/steps/PreviousMorningCard.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/viewmodels/lock/LockModel.h"
#include "app/views/lock/steps/StepWidgets.h"
#include "core/policy/StepRules.h"
#include "core/text/DayLabels.h"

namespace {}  // namespace

// The step, the memory and the entry are moved into members, so the body must read the members and
// not the parameters. The model is held by reference and must outlive the card.
PreviousMorningCard::PreviousMorningCard(
    LockModel& model, Step step, MorningMemory memory, MorningMemory::Entry previous, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_step(std::move(step))
    , m_memory(std::move(memory))
    , m_previous(std::move(previous))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_toggle = new QToolButton(this);
    m_toggle->setObjectName(QStringLiteral("previousMorningToggle"));
    m_toggle->setText(tr("Matin précédent · %1").arg(DayLabels::dayLabel(m_memory.day, QLocale())));
    m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toggle->setAutoRaise(true);
    m_toggle->setCheckable(true);
    m_toggle->setArrowType(Qt::RightArrow);
    QFont callout = m_toggle->font();
    callout.setPixelSize(15);
    m_toggle->setFont(callout);
    layout->addWidget(m_toggle, 0, Qt::AlignLeft);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // The open group stays at 120 pixels at most; longer content scrolls vertically.
    scroll->setMaximumHeight(120);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* inner = new QWidget(scroll);
    inner->setAutoFillBackground(false);
    auto* stack = new QVBoxLayout(inner);
    stack->setContentsMargins(0, 6, 0, 0);
    stack->setSpacing(8);

    if (m_previous.text && !m_previous.text->isEmpty()) {
        auto* text = StepWidgets::secondaryLabel(*m_previous.text, 15, inner);
        text->setObjectName(QStringLiteral("previousText"));
        // At most five lines of the remembered text.
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 5);
        // Aligned to the top so that the height limit cuts the end of a long text, not its
        // beginning.
        text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        stack->addWidget(text);
        m_textButton = new QPushButton(tr("Reprendre ce texte"), inner);
        connect(m_textButton, &QPushButton::clicked, this, [this] {
            // A draft made of spaces or line breaks counts as empty and may be replaced; any other
            // draft is left alone.
            if (m_model.text().trimmed().isEmpty() && m_previous.text) {
                m_model.setText(*m_previous.text);
            }
        });
        stack->addWidget(m_textButton, 0, Qt::AlignLeft);
    }
    for (const QString& item : m_previous.items) {
        auto* button = new QPushButton(tr("Reprendre : %1").arg(item), inner);
        connect(button, &QPushButton::clicked, this, [this, item] {
            // The result is the whole new list of lines, or nothing when the item can't be
            // inserted, in which case the model keeps its lines.
            if (const auto lines = MorningMemory::inserting(item, m_model.lines(), lineCount())) {
                m_model.setLines(*lines);
            }
        });
        stack->addWidget(button, 0, Qt::AlignLeft);
        // Pushed once per item, in the same order: sync pairs button i with item i.
        m_itemButtons.push_back(button);
    }
    auto* closing = StepWidgets::secondaryLabel(
        tr("Choisis ce qui compte encore aujourd’hui. Rien n’est repris ni validé automatiquement."),
        12,
        inner);
    stack->addWidget(closing);
    scroll->setWidget(inner);
    m_content = scroll;
    // Starts hidden to match the unchecked toggle and its right arrow.
    m_content->setVisible(false);
    layout->addWidget(m_content);

    connect(m_toggle, &QToolButton::toggled, this, &PreviousMorningCard::setExpanded);
    connect(&m_model, &LockModel::textChanged, this, &PreviousMorningCard::sync);
    connect(&m_model, &LockModel::linesChanged, this, &PreviousMorningCard::sync);
    sync();
}

bool PreviousMorningCard::expanded() const
{
    return m_toggle->isChecked();
}

void PreviousMorningCard::setExpanded(bool expanded)
{
    // When called from code, this emits toggled and enters the method a second time; that inner
    // call finds the state already set, emits nothing and ends the recursion. When the user
    // clicks, the toggle is already checked or unchecked and only the arrow and the content
    // change.
    m_toggle->setChecked(expanded);
    m_toggle->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    m_content->setVisible(expanded);
}

int PreviousMorningCard::lineCount() const
{
    // The number of lines comes from the step's own checklist items, not from the lines now in the
    // model.
    return static_cast<int>(StepRules::checklistItems(m_step).size());
}

void PreviousMorningCard::sync()
{
    if (m_textButton) {
        m_textButton->setEnabled(m_model.text().trimmed().isEmpty());
    }
    for (std::size_t i = 0; i < m_itemButtons.size(); ++i) {
        const QString& item = m_previous.items.at(static_cast<qsizetype>(i));
        // Runs the same insertion as the click and drops its result, so a button is enabled
        // exactly when its click would change the lines.
        m_itemButtons[i]->setEnabled(
            MorningMemory::inserting(item, m_model.lines(), lineCount()).has_value());
    }
}
