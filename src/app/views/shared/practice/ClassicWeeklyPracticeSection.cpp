/*
 * Presents the weekly practice model in two group boxes, one for the week with its experiment and
 * next step, one for undoing the last adjustment. The constructor creates the fixed widgets once;
 * sync then fills in texts, rebuilds the rows and decides what is visible. It runs at the end of
 * construction and again on each changed signal from the model. Buttons only call the model and
 * never alter the section directly, so what is shown always comes from the model's answers.
 */
#include "app/views/shared/practice/ClassicWeeklyPracticeSection.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/viewmodels/pages/practice/WeeklyPracticeModel.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/shared/practice/WeeklyPracticeViews.h"

namespace {

void fillClassicPracticeRows(QFormLayout& form,
                             const std::vector<WeeklyPracticeModel::Row>& rows,
                             QWidget* owner)
{
    // removeRow also deletes the row's label and field, so repeated syncs leave no old widgets
    // behind. Rows move up after each removal, hence index 0 every time.
    while (form.rowCount() > 0) {
        form.removeRow(0);
    }
    for (const WeeklyPracticeModel::Row& row : rows) {
        auto* value = new QLabel(row.value, owner);
        value->setWordWrap(true);
        form.addRow(row.label, value);
    }
}

QFormLayout* classicPracticeForm()
{
    // Has no parent yet; the caller must add it to a layout, which takes ownership.
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

}  // namespace

ClassicWeeklyPracticeSection::ClassicWeeklyPracticeSection(WeeklyPracticeModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    m_week = new QGroupBox(tr("Tes sept derniers jours"), this);
    auto* week = new QVBoxLayout(m_week);
    m_experimentStep = ClassicNoteLabel::wrapped(QString(), m_week, false);
    week->addWidget(m_experimentStep);
    m_experimentRows = classicPracticeForm();
    week->addLayout(m_experimentRows);
    m_filling = ClassicNoteLabel::wrapped(
        tr("La comparaison se complète au fil des matins, à partir du lendemain du changement."),
        m_week,
        true);
    week->addWidget(m_filling);
    m_notCurrent = ClassicNoteLabel::wrapped(
        tr("Cette étape ou son horaire a changé depuis l’ajustement. Les chiffres ne représentent "
           "plus un seul changement."),
        m_week,
        false);
    week->addWidget(m_notCurrent);
    m_weekRows = classicPracticeForm();
    week->addLayout(m_weekRows);
    m_nextText = ClassicNoteLabel::wrapped(QString(), m_week, false);
    week->addWidget(m_nextText);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const QString& title, auto action) {
        auto* made = new QPushButton(title, m_week);
        buttons->addWidget(made);
        connect(made, &QPushButton::clicked, this, action);
        // The order of the button calls below is the order of this list, and sync matches it by
        // index with shownFor. Adding, removing or moving a button needs the same change there.
        m_buttons << made;
    };
    button(tr("Voir mon engagement"), [this] { m_model.navigate(Page::engagement); });
    button(tr("Voir le changement proposé"), [this] { m_model.showProposal(); });
    button(tr("Remplacer ou personnaliser cette étape"), [this] { m_model.navigate(Page::ritual); });
    button(tr("Modifier mon horaire"), [this] { m_model.navigate(Page::schedule); });
    button(tr("Personnaliser mes questions"), [this] { m_model.navigate(Page::ritual); });
    button(tr("Préparer mon premier matin"), [this] { m_model.navigate(Page::ritual); });
    buttons->addStretch(1);
    week->addLayout(buttons);
    ClassicNoteLabel::addTo(
        m_week,
        tr("Ces repères comptent les zelmars terminés, pas les ouvertures de l’app. Un jour encore "
           "en cours reste « À venir ». Ils restent sur cet ordinateur, sauf si tu choisis "
           "d’envoyer le bilan ci-dessous."));
    column->addWidget(m_week);

    m_undo = new QGroupBox(tr("Ton dernier ajustement"), this);
    auto* undo = new QVBoxLayout(m_undo);
    m_undoStep = ClassicNoteLabel::wrapped(QString(), m_undo, false);
    QFont bold = m_undoStep->font();
    bold.setBold(true);
    m_undoStep->setFont(bold);
    undo->addWidget(m_undoStep);
    m_undoText = ClassicNoteLabel::wrapped(
        tr("Tu peux revenir au réglage précédent si cette étape n’a pas été modifiée depuis."),
        m_undo,
        false);
    undo->addWidget(m_undoText);
    m_undoButton = new QPushButton(tr("Revenir à mon réglage précédent"), m_undo);
    undo->addWidget(m_undoButton, 0, Qt::AlignLeft);
    m_undoExplanation = ClassicNoteLabel::wrapped(QString(), m_undo, true);
    undo->addWidget(m_undoExplanation);
    m_restored = ClassicNoteLabel::wrapped(tr("Réglage précédent restauré."), m_undo, false);
    undo->addWidget(m_restored);
    column->addWidget(m_undo);
    connect(m_undoButton, &QPushButton::clicked, &m_model, &WeeklyPracticeModel::undo);

    connect(&m_model, &PageModel::changed, this, &ClassicWeeklyPracticeSection::sync);
    // The first fill, since changed may not fire until later. It touches nearly every widget
    // above, so it has to stay after their creation.
    sync();
}

QList<QPushButton*> ClassicWeeklyPracticeSection::nextButtons() const
{
    QList<QPushButton*> shown;
    for (QPushButton* button : m_buttons) {
        // isHidden reads the button's own flag, so the answer holds even while the section itself
        // is not on screen, when isVisible would be false for all of them.
        if (!button->isHidden()) {
            shown << button;
        }
    }
    return shown;
}

void ClassicWeeklyPracticeSection::sync()
{
    const bool experiment = m_model.hasExperiment();
    m_experimentStep->setVisible(experiment);
    m_filling->setVisible(experiment && m_model.experimentFilling());
    m_notCurrent->setVisible(experiment && !m_model.experimentCurrent());
    // Without an experiment an empty list is passed, which clears the rows of an earlier one.
    fillClassicPracticeRows(*m_experimentRows,
                            experiment ? m_model.experimentRows() : std::vector<WeeklyPracticeModel::Row>{},
                            m_week);
    if (experiment) {
        m_experimentStep->setText(
            tr("Ton ajustement, avant et après : %1", "step name").arg(m_model.experimentStep()));
    }

    // One list is gathered in display order: the week, then skipped steps, then milestones.
    std::vector<WeeklyPracticeModel::Row> rows = m_model.weekRows();
    for (WeeklyPracticeModel::Row& row : m_model.skippedRows()) {
        rows.push_back(std::move(row));
    }
    // The milestones share the week's form, so that every label lines up in one column.
    for (WeeklyPracticeModel::Row& row : m_model.milestoneRows()) {
        rows.push_back(std::move(row));
    }
    fillClassicPracticeRows(*m_weekRows, rows, m_week);
    m_nextText->setText(m_model.nextStepText());
    using NextStep = WeeklyPracticeModel::NextStep;
    const NextStep next = m_model.nextStep();
    // One entry per button, in the order they were made. A proposal shows three buttons: see the
    // change, replace the step, and edit the schedule. The other listed values show one each, and
    // a next step not listed here shows none.
    const NextStep shownFor[] = {NextStep::engaged,
                                 NextStep::proposal,
                                 NextStep::proposal,
                                 NextStep::proposal,
                                 NextStep::keep,
                                 NextStep::first};
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->setVisible(next == shownFor[i]);
    }

    using UndoState = WeeklyPracticeModel::UndoState;
    const UndoState undo = m_model.undoState();
    // Four cases follow: none hides the whole box, possible shows the step with a working button,
    // blocked shows the same with the button disabled, and restored leaves only the confirmation
    // line.
    const bool card = undo == UndoState::possible || undo == UndoState::blocked;
    m_undo->setVisible(undo != UndoState::none);
    m_undoStep->setText(m_model.undoStep());
    // The casts give the list a single element type, which the loop needs to deduce it.
    for (QWidget* part : {static_cast<QWidget*>(m_undoStep),
                          static_cast<QWidget*>(m_undoText),
                          static_cast<QWidget*>(m_undoButton)}) {
        part->setVisible(card);
    }
    m_undoButton->setEnabled(undo == UndoState::possible);
    m_undoExplanation->setText(m_model.undoExplanation());
    // Hidden when empty, so that a blank line takes no room in the box.
    m_undoExplanation->setVisible(card && !m_model.undoExplanation().isEmpty());
    m_restored->setVisible(undo == UndoState::restored);

    // The proposal is confirmed in the same preview as the film layout's: one place applies it.
    AdjustmentPreviewSheet::follow(m_model, m_preview, this);
}

AdjustmentPreviewSheet* ClassicWeeklyPracticeSection::preview() const
{
    return m_preview;
}
