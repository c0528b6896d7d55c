/*
 * Builds the widgets that show a week of practice from a WeeklyPracticeModel, in a classic look
 * and a film look, and sends clicks back to that model. Constructors create the fixed widgets,
 * often with empty text; a `sync` method then reads the model, rebuilds the rows and shows or
 * hides the parts. It runs at the end of the constructor and again on PageModel::changed, except
 * in AdjustmentExperimentView, whose owner has to call it. The proposal preview follows the model
 * too: it opens and closes as `proposed()` gains or loses a value. The review sheet creates its
 * own models and stacks the sections in a scroll area.
 */
#include "app/views/shared/practice/WeeklyPracticeViews.h"

#include <utility>
#include <vector>

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/viewmodels/pages/practice/ReportCardModel.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/DesktopOpen.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/SectionKit.h"
#include "app/views/shared/PracticeFeedbackSection.h"
#include "app/views/shared/PracticeReportSection.h"

namespace {

/// Label and value rows, the value on the right in the muted tone.
void fill(QGridLayout& grid,
          const std::vector<WeeklyPracticeModel::Row>& rows,
          const AccessibilityPrefs* prefs,
          QWidget* parent)
{
    PageKit::clear(grid);
    int line = 0;
    for (const WeeklyPracticeModel::Row& row : rows) {
        grid.addWidget(PageKit::wrapped(row.label, 14, FilmTone::primary, prefs, parent), line, 0);
        auto* value = PageKit::wrapped(row.value, 14, FilmTone::muted, prefs, parent);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid.addWidget(value, line, 1);
        ++line;
    }
}

/// The classic look's label and value rows: a form whose values wrap.
void fillClassic(QFormLayout& form, const std::vector<WeeklyPracticeModel::Row>& rows, QWidget* owner)
{
    // removeRow deletes the row's label and value as well as the row, and the rows below move up.
    // Taking index 0 until the count is zero therefore empties the form without skipping a row; an
    // empty form skips the loop.
    while (form.rowCount() > 0) {
        form.removeRow(0);
    }
    for (const WeeklyPracticeModel::Row& row : rows) {
        auto* value = new QLabel(row.value, owner);
        value->setWordWrap(true);
        form.addRow(row.label, value);
    }
}

// Returned without a parent: the caller must add it to a layout, which then takes ownership. The
// growth policy lets values use the full width left by the labels, even in styles that would keep
// a field at its size hint, so long values wrap later.
QFormLayout* classicRowsForm()
{
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

// Translated in the context of WeeklyPracticeSection although AdjustmentExperimentView uses it
// too, so both looks share one entry in the translation files.
QString causalityNote()
{
    return WeeklyPracticeSection::tr(
        "Ce sont des observations, pas une preuve de causalité. Les jours de repos et autres changements "
        "peuvent influencer les résultats. Aucun réglage n’est modifié automatiquement.");
}

QString proposalsNote()
{
    return WeeklyPracticeSection::tr(
        "Les propositions utilisent les sept derniers jours. Une nouvelle étape n’est pas considérée comme "
        "ignorée faute d’historique.");
}

// An empty two-column grid without a parent, to be added to a layout by the caller. Equal stretch
// on both columns keeps labels and values at half the width each, whatever the length of the text.
QGridLayout* rowsGrid()
{
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return grid;
}

}  // namespace

// The fixed wording is laid out here, while the step's name and its two lengths stay empty until
// `sync` reads them from the model. The model must outlive the dialog, which keeps a reference to
// it.
AdjustmentPreviewSheet::AdjustmentPreviewSheet(WeeklyPracticeModel& model, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
{
    const AccessibilityPrefs* prefs = model.context().accessibility;
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Avant de modifier ton zelmar"));
    setFixedWidth(480);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(28, 28, 28, 28);
    // Everything visible sits in this one child, so `sync` can hide the whole content with a
    // single call when there is no proposal to describe.
    m_content = new QWidget(this);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    column->addWidget(new ToneLabel(tr("Avant de modifier ton zelmar"),
                                    PageKit::font(22, QFont::Bold),
                                    FilmTone::primary,
                                    prefs,
                                    m_content));
    m_name =
        new ToneLabel(QString(), PageKit::font(15, QFont::DemiBold), FilmTone::primary, prefs, m_content);
    column->addWidget(m_name);
    auto* grid = rowsGrid();
    grid->addWidget(PageKit::wrapped(tr("Actuellement"), 14, FilmTone::primary, prefs, m_content), 0, 0);
    grid->addWidget(
        PageKit::wrapped(tr("Pour les prochains matins"), 14, FilmTone::primary, prefs, m_content), 1, 0);
    m_now = PageKit::wrapped(QString(), 14, FilmTone::muted, prefs, m_content);
    m_next = PageKit::wrapped(QString(), 14, FilmTone::muted, prefs, m_content);
    m_now->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_next->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_now, 0, 1);
    grid->addWidget(m_next, 1, 1);
    column->addLayout(grid);
    column->addWidget(PageKit::wrapped(
        tr("Le changement concerne uniquement cette étape. Tes réponses et tes autres réglages "
           "sont conservés."),
        14,
        FilmTone::muted,
        prefs,
        m_content));
    column->addWidget(PageKit::wrapped(
        tr("Une comparaison commence demain sur sept jours complets. Un nouvel ajustement "
           "remplace la comparaison précédente. Aucun réglage ne changera automatiquement à la "
           "fin."),
        12,
        FilmTone::muted,
        prefs,
        m_content));
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(tr("Annuler"), m_content);
    // Push buttons in a dialog are auto-default, so a focused "Annuler" would take over the Return
    // key. With this off, Return stays with the default button created next.
    cancel->setAutoDefault(false);
    m_apply = new QPushButton(tr("Appliquer ce changement"), m_content);
    m_apply->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(m_apply);
    column->addLayout(buttons);
    outer->addWidget(m_content);
    // Escape rejects the dialog, like "Annuler"; the host turns its end into the end of the proposal.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The click does not close the sheet. `follow` does that at a later sync of the host, once the
    // model no longer holds a proposal.
    connect(m_apply, &QPushButton::clicked, &m_model, &WeeklyPracticeModel::applyProposal);
    connect(&m_model, &PageModel::changed, this, &AdjustmentPreviewSheet::sync);
    sync();
}

// Brings the sheet in line with the model and can be called at every sync. A proposal without a
// sheet opens one; a sheet without a proposal is closed; in the two other cases nothing happens,
// so repeated calls do not stack dialogs. The caller owns the QPointer and must pass the same one
// each time, since it is the only record that a sheet is open.
void AdjustmentPreviewSheet::follow(WeeklyPracticeModel& model,
                                    QPointer<AdjustmentPreviewSheet>& preview,
                                    QWidget* owner)
{
    if (model.proposed() && !preview) {
        preview = new AdjustmentPreviewSheet(model, owner);
        // The sheet deletes itself once closed, which resets the QPointer to null. The next
        // proposal then gets a new sheet instead of the old one.
        preview->setAttribute(Qt::WA_DeleteOnClose);
        // `finished` covers every way the dialog ends: the cancel button, Escape, the window's own
        // close button and the `close` below. In that last case the model is asked to cancel when
        // its proposal is already gone.
        QObject::connect(preview, &QDialog::finished, &model, &WeeklyPracticeModel::cancelProposal);
        // Returns at once, unlike `exec`, so the sync that called this method can finish while the
        // sheet is on screen.
        preview->open();
    } else if (!model.proposed() && preview) {
        preview->close();
    }
}

void AdjustmentPreviewSheet::sync()
{
    const std::optional<Step> original = m_model.previewOriginal();
    // Both the original step and the proposal are needed to compare. If either is missing the
    // content is hidden and the method returns before the optionals are dereferenced; the labels
    // keep their last text, unseen.
    m_content->setVisible(original.has_value() && m_model.proposed().has_value());
    if (!original || !m_model.proposed()) {
        return;
    }
    m_name->setText(WeeklyPracticeModel::displayName(*original));
    m_now->setText(WeeklyPracticeModel::length(*original));
    m_next->setText(WeeklyPracticeModel::length(*m_model.proposed()));
    // While the model reports an engagement the comparison stays readable, but it cannot be
    // applied.
    m_apply->setEnabled(!m_model.engaged());
}

// No signal is connected here and no first `sync` is made: the step's text and the rows stay empty
// until the owner calls it. WeeklyPracticeSection does so from `syncRows`.
AdjustmentExperimentView::AdjustmentExperimentView(WeeklyPracticeModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    const AccessibilityPrefs* prefs = model.context().accessibility;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_section = new FormSection(QString(), prefs, this);
    QVBoxLayout& measure = m_section->body();
    measure.setSpacing(8);
    measure.addWidget(
        PageKit::wrapped(tr("Ton ajustement, avant et après"), 15, FilmTone::primary, prefs, m_section));
    m_experimentStep = PageKit::wrapped(QString(), 14, FilmTone::primary, prefs, m_section);
    measure.addWidget(m_experimentStep);
    m_experimentRows = rowsGrid();
    measure.addLayout(m_experimentRows);
    m_filling = PageKit::wrapped(
        tr("La comparaison se complète au fil des matins, à partir du lendemain du changement."),
        13,
        FilmTone::muted,
        prefs,
        m_section);
    m_notCurrent = PageKit::wrapped(
        tr("Cette étape ou son horaire a changé depuis l’ajustement. Les chiffres ne représentent "
           "plus un seul changement."),
        13,
        FilmTone::primary,
        prefs,
        m_section);
    m_notCurrent->setInk(PageKit::Ink::warning);
    measure.addWidget(m_filling);
    measure.addWidget(m_notCurrent);
    measure.addWidget(PageKit::wrapped(causalityNote(), 12, FilmTone::muted, prefs, m_section));
    column->addWidget(m_section);
}

void AdjustmentExperimentView::sync()
{
    // Without an experiment the whole view disappears, so its labels need no reset; they are
    // filled again before the next time they matter.
    setVisible(m_model.hasExperiment());
    if (m_model.hasExperiment()) {
        m_experimentStep->setText(m_model.experimentStep());
        fill(*m_experimentRows, m_model.experimentRows(), m_model.context().accessibility, m_section);
        // The two notes depend on separate conditions, so a comparison that is still filling and
        // no longer current shows both.
        m_filling->setVisible(m_model.experimentFilling());
        m_notCurrent->setVisible(!m_model.experimentCurrent());
    }
}

// The look is fixed for the widget's lifetime and decides which members are created. The classic
// look gets the forms and the causality label; the film look gets the grids, the experiment view
// and the undo card. Code that touches one of these must first test the look or the pointer, as
// `syncRows` and `sync` do. The parts common to both looks are built after each branch.
WeeklyPracticeSection::WeeklyPracticeSection(WeeklyPracticeModel& model, WindowStyle look, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_look(look)
{
    // The feedback form: where the desktop has no browser, the section says so with the address.
    model.setOpener([section = QPointer<QWidget>(this)](const QUrl& url) {
        // The QPointer covers a call made after this widget is destroyed: `data` then gives null
        // rather than a dangling pointer.
        static_cast<void>(DesktopOpen::openOrTell(url, section.data()));
    });
    const AccessibilityPrefs* prefs = model.context().accessibility;
    const bool classic = look == WindowStyle::classic;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    // The measure and the week's figures: the classic box holds both, the film look gives the
    // measure its own card over the week's section.
    QVBoxLayout* week = nullptr;
    // Set only in the classic look; further down it also decides how the footer is attached.
    QGroupBox* weekBox = nullptr;
    if (classic) {
        weekBox = new QGroupBox(tr("Tes sept derniers jours"), this);
        m_week = weekBox;
        week = new QVBoxLayout(weekBox);
        m_experimentStep = ClassicNoteLabel::wrapped(QString(), weekBox, false);
        // Stands for the measure whatever the look: the step's label here, the card of the
        // experiment view in the other branch.
        m_experimentShown = m_experimentStep;
        week->addWidget(m_experimentStep);
        m_experimentForm = classicRowsForm();
        week->addLayout(m_experimentForm);
        m_filling = ClassicNoteLabel::wrapped(
            tr("La comparaison se complète au fil des matins, à partir du lendemain du changement."),
            weekBox,
            true);
        week->addWidget(m_filling);
        m_notCurrent = ClassicNoteLabel::wrapped(
            tr("Cette étape ou son horaire a changé depuis l’ajustement. Les chiffres ne représentent "
               "plus un seul changement."),
            weekBox,
            false);
        week->addWidget(m_notCurrent);
        m_causality = ClassicNoteLabel::wrapped(causalityNote(), weekBox, true);
        week->addWidget(m_causality);
        m_weekForm = classicRowsForm();
        week->addLayout(m_weekForm);
        week->addWidget(ClassicNoteLabel::wrapped(proposalsNote(), weekBox, true));
        m_milestoneForm = classicRowsForm();
        week->addLayout(m_milestoneForm);
    } else {
        column->setSpacing(20);
        // This view listens to no signal, so `syncRows` has to refresh it together with the week's
        // figures.
        m_experiment = new AdjustmentExperimentView(model, this);
        m_experimentShown = &m_experiment->section();
        column->addWidget(m_experiment);
        auto* section = new FormSection(tr("Ta semaine, concrètement"), prefs, this);
        m_week = section;
        week = &section->body();
        m_weekGrid = rowsGrid();
        week->addLayout(m_weekGrid);
        week->addWidget(PageKit::wrapped(proposalsNote(), 12, FilmTone::muted, prefs, section));
        m_milestoneGrid = rowsGrid();
        week->addLayout(m_milestoneGrid);
    }

    // From here on both looks share the code: `m_week` and `week` have been set by whichever
    // branch ran.
    m_nextText = SectionKit::text(look, QString(), prefs, m_week);
    week->addWidget(m_nextText);
    auto* buttons = new QHBoxLayout;
    if (!classic) {
        buttons->setSpacing(8);
    }
    // Each call adds a button to the row and to `m_buttons`, so the order of the calls below is
    // also the index order that `sync` relies on. Passing `this` as context ends the connection
    // with the section.
    const auto button = [&](const QString& title, auto action) {
        auto* made = new QPushButton(title, m_week);
        buttons->addWidget(made);
        connect(made, &QPushButton::clicked, this, action);
        m_buttons << made;
    };
    // In the order of the next steps they answer; `sync` shows those of the model's next step.
    button(tr("Voir mon engagement"), [this] { m_model.navigate(Page::engagement); });
    // No dialog is opened here. The preview appears when `sync` runs and finds a proposal in the
    // model.
    button(tr("Voir le changement proposé"), [this] { m_model.showProposal(); });
    // Shown beside the proposal's button as another answer to the same next step. Two later
    // buttons lead to the same page under titles suited to other steps.
    button(tr("Remplacer ou personnaliser cette étape"), [this] { m_model.navigate(Page::ritual); });
    button(tr("Modifier mon horaire"), [this] { m_model.navigate(Page::schedule); });
    button(tr("Personnaliser mes questions"), [this] { m_model.navigate(Page::ritual); });
    button(tr("Préparer mon premier matin"), [this] { m_model.navigate(Page::ritual); });
    buttons->addStretch(1);
    week->addLayout(buttons);
    const QString footer =
        tr("Ces repères comptent les zelmars terminés, pas les ouvertures de l’app. Un jour encore "
           "en cours reste « À venir ». Ils restent sur cet ordinateur, sauf si tu choisis "
           "d’envoyer le bilan ci-dessous.");
    if (weekBox != nullptr) {
        ClassicNoteLabel::addTo(weekBox, footer);
    } else {
        week->addWidget(PageKit::wrapped(footer, 12, FilmTone::muted, prefs, m_week));
    }
    column->addWidget(m_week);

    const QString undoTitle = tr("Ton dernier ajustement");
    QVBoxLayout* undo = nullptr;
    if (classic) {
        auto* box = new QGroupBox(undoTitle, this);
        m_undo = box;
        undo = new QVBoxLayout(box);
        m_undoStep = ClassicNoteLabel::wrapped(QString(), box, false);
        // The label's own font is copied and only its weight changed, so the family and size of
        // the classic notes are kept.
        QFont bold = m_undoStep->font();
        bold.setBold(true);
        m_undoStep->setFont(bold);
    } else {
        m_undoCard = new FormSection(undoTitle, prefs, this);
        m_undo = m_undoCard;
        undo = &m_undoCard->body();
        m_undoStep = new ToneLabel(
            QString(), PageKit::font(15, QFont::DemiBold), FilmTone::primary, prefs, m_undoCard);
    }
    undo->addWidget(m_undoStep);
    m_undoText = SectionKit::text(
        look,
        tr("Tu peux revenir au réglage précédent si cette étape n’a pas été modifiée depuis."),
        prefs,
        m_undo);
    undo->addWidget(m_undoText);
    m_undoButton = new QPushButton(tr("Revenir à mon réglage précédent"), m_undo);
    undo->addWidget(m_undoButton, 0, Qt::AlignLeft);
    m_undoExplanation = classic ? ClassicNoteLabel::wrapped(QString(), m_undo, true)
                                : PageKit::wrapped(QString(), 13, FilmTone::muted, prefs, m_undo);
    undo->addWidget(m_undoExplanation);
    const QString restored = tr("Réglage précédent restauré.");
    // The two branches create different widget types, and a conditional expression needs a common
    // one. Casting the first to QWidget* lets the second convert to it.
    m_restored = classic ? static_cast<QWidget*>(ClassicNoteLabel::wrapped(restored, m_undo, false))
                         : new SymbolLine(QStringLiteral("checkmark.circle"),
                                          restored,
                                          PageKit::font(14),
                                          FilmTone::primary,
                                          prefs,
                                          m_undo);
    undo->addWidget(m_restored);
    column->addWidget(m_undo);
    connect(m_undoButton, &QPushButton::clicked, &m_model, &WeeklyPracticeModel::undo);

    connect(&m_model, &PageModel::changed, this, &WeeklyPracticeSection::sync);
    // Must stay last: `sync` uses the buttons, the undo part and the rows of the chosen look, all
    // of which have to exist by now.
    sync();
}

// Tests `isHidden` rather than `isVisible`, so the answer reflects what `sync` chose even while
// the window itself is not on screen. When the next step is a proposal, the result holds the
// buttons at indices 1, 2 and 3, in that order.
QList<QPushButton*> WeeklyPracticeSection::nextButtons() const
{
    QList<QPushButton*> shown;
    for (QPushButton* button : m_buttons) {
        if (!button->isHidden()) {
            shown << button;
        }
    }
    return shown;
}

void WeeklyPracticeSection::syncRows()
{
    std::vector<WeeklyPracticeModel::Row> rows = m_model.weekRows();
    for (WeeklyPracticeModel::Row& row : m_model.skippedRows()) {
        rows.push_back(std::move(row));
    }
    if (m_look != WindowStyle::classic) {
        const AccessibilityPrefs* prefs = m_model.context().accessibility;
        m_experiment->sync();
        fill(*m_weekGrid, rows, prefs, m_week);
        fill(*m_milestoneGrid, m_model.milestoneRows(), prefs, m_week);
        // The classic forms and labels used below do not exist in the film look, so the method has
        // to stop here.
        return;
    }
    const bool experiment = m_model.hasExperiment();
    // In the classic box the measure is not a widget of its own but several children among the
    // week's figures, so each one is shown or hidden separately.
    m_experimentStep->setVisible(experiment);
    m_filling->setVisible(experiment && m_model.experimentFilling());
    m_notCurrent->setVisible(experiment && !m_model.experimentCurrent());
    m_causality->setVisible(experiment);
    // A form layout cannot be hidden like a widget. Passing an empty list when there is no
    // experiment removes the rows of the previous one, which would otherwise stay in the box.
    fillClassic(*m_experimentForm,
                experiment ? m_model.experimentRows() : std::vector<WeeklyPracticeModel::Row>{},
                m_week);
    if (experiment) {
        // The second argument of `tr` is a hint for translators and is not displayed; `%1`
        // receives the step's name.
        m_experimentStep->setText(
            tr("Ton ajustement, avant et après : %1", "step name").arg(m_model.experimentStep()));
    }
    fillClassic(*m_weekForm, rows, m_week);
    fillClassic(*m_milestoneForm, m_model.milestoneRows(), m_week);
}

// Reads everything from the model again and keeps no earlier state, so it can run at any time
// after construction and any number of times.
void WeeklyPracticeSection::sync()
{
    syncRows();
    m_nextText->setText(m_model.nextStepText());
    using NextStep = WeeklyPracticeModel::NextStep;
    const NextStep next = m_model.nextStep();
    // Entry i tells for which next step button i is shown, in the order the constructor made them.
    // A proposal matches entries 1 to 3 and shows three buttons; `first` matches only entry 5. A
    // new button needs an entry at the same position: the loop runs over the buttons, so a missing
    // one would be read past the end of the array. A next step absent from the table hides them
    // all.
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
    // `possible` and `blocked` both show the full card, but only `possible` enables its button.
    // `restored` leaves just the confirmation line, and `none` hides the section.
    const bool card = undo == UndoState::possible || undo == UndoState::blocked;
    m_undo->setVisible(undo != UndoState::none);
    if (m_undoCard != nullptr) {
        // The film card drops its header under the lone "restored" line.
        m_undoCard->setHeader(card ? tr("Ton dernier ajustement") : QString());
    }
    for (QWidget* part : {static_cast<QWidget*>(m_undoStep),
                          static_cast<QWidget*>(m_undoText),
                          static_cast<QWidget*>(m_undoButton)}) {
        part->setVisible(card);
    }
    m_undoStep->setText(m_model.undoStep());
    m_undoButton->setEnabled(undo == UndoState::possible);
    m_undoExplanation->setText(m_model.undoExplanation());
    // An empty explanation is hidden as well, so it takes no line and no spacing in the layout.
    m_undoExplanation->setVisible(card && !m_model.undoExplanation().isEmpty());
    m_restored->setVisible(undo == UndoState::restored);

    // Both looks confirm the proposal in the same preview: one place applies it.
    AdjustmentPreviewSheet::follow(m_model, m_preview, this);
}

// The card decides its own visibility in `sync`; its owner only has to announce a new visit
// through `startVisit`.
ReturnToPracticeCard::ReturnToPracticeCard(WeeklyPracticeModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    const AccessibilityPrefs* prefs = model.context().accessibility;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* section = new FormSection(tr("Reprendre à ton rythme"), prefs, this);
    section->body().addWidget(
        PageKit::wrapped(tr("Quelques matins sont passés. Tu peux simplement reprendre là où tu en étais, "
                            "un matin après l’autre."),
                         14,
                         FilmTone::primary,
                         prefs,
                         section));
    m_engaged =
        PageKit::wrapped(tr("Ton engagement reste actif. Tu peux relire ton zelmar avant de reprendre."),
                         13,
                         FilmTone::muted,
                         prefs,
                         section);
    section->body().addWidget(m_engaged);
    auto* buttons = new QHBoxLayout;
    m_lighter = new QPushButton(tr("Préparer une reprise plus légère"), section);
    auto* ritual = new QPushButton(tr("Revoir mon zelmar"), section);
    m_later = new QPushButton(tr("Plus tard"), section);
    m_later->setFlat(true);
    buttons->addWidget(m_lighter);
    buttons->addWidget(ritual);
    buttons->addStretch(1);
    buttons->addWidget(m_later);
    section->body().addLayout(buttons);
    column->addWidget(section);
    connect(m_lighter, &QPushButton::clicked, &m_model, &WeeklyPracticeModel::openReview);
    connect(ritual, &QPushButton::clicked, &m_model, [this] { m_model.navigate(Page::ritual); });
    // Dismissal is kept in the card alone and the model is not told. Later model changes run
    // `sync` again, but the card stays hidden until `startVisit`.
    connect(m_later, &QPushButton::clicked, this, [this] {
        m_dismissed = true;
        sync();
    });
    connect(&m_model, &PageModel::changed, this, &ReturnToPracticeCard::sync);
    sync();
}

// Call this when a new visit begins. It only lifts the dismissal: the card reappears if the model
// still reports a return after onboarding.
void ReturnToPracticeCard::startVisit()
{
    m_dismissed = false;
    sync();
}

void ReturnToPracticeCard::sync()
{
    setVisible(!m_dismissed && m_model.onboarded() && m_model.returning());
    const bool engaged = m_model.engaged();
    // The note and the lighter option exclude each other: with an engagement the user is told it
    // remains active, without one the button for a lighter restart is offered.
    m_engaged->setVisible(engaged);
    m_lighter->setVisible(!engaged);
}

// Just one of `m_classicRows` and `m_rows` is created, and `sync` uses the first to tell the looks
// apart. The caption and the open button exist in both, so the connections after the branches need
// no test.
WeeklySummaryCard::WeeklySummaryCard(WeeklyPracticeModel& model, WindowStyle look, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    const AccessibilityPrefs* prefs = model.context().accessibility;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const QString title = tr("Tes sept derniers jours");
    const QString openTitle = tr("Voir mon bilan et donner un retour");
    if (look == WindowStyle::classic) {
        column->setSpacing(8);
        auto* heading = new QLabel(title, this);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        column->addWidget(heading);
        m_classicRows = classicRowsForm();
        column->addLayout(m_classicRows);
        m_caption = ClassicNoteLabel::wrapped(QString(), this, true);
        column->addWidget(m_caption);
        m_open = new QPushButton(openTitle, this);
        column->addWidget(m_open, 0, Qt::AlignLeft);
    } else {
        auto* section = new FormSection(QString(), prefs, this);
        m_disclosure = new Disclosure(tr("Mon accompagnement de la semaine"), prefs, section);
        QVBoxLayout& body = m_disclosure->body();
        body.setSpacing(8);
        body.addSpacing(10);
        body.addWidget(
            new ToneLabel(title, PageKit::font(15, QFont::DemiBold), FilmTone::primary, prefs, m_disclosure));
        m_rows = rowsGrid();
        body.addLayout(m_rows);
        m_caption = PageKit::wrapped(QString(), 12, FilmTone::muted, prefs, m_disclosure);
        body.addWidget(m_caption);
        m_open = new QPushButton(openTitle, m_disclosure);
        body.addWidget(m_open, 0, Qt::AlignLeft);
        section->body().addWidget(m_disclosure);
        column->addWidget(section);
    }
    // Belongs to the button, so it triggers the same click as the mouse and works only while the
    // button is visible and enabled. On macOS, Qt maps CTRL to the Command key.
    m_open->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
    connect(m_open, &QPushButton::clicked, &m_model, &WeeklyPracticeModel::openReview);
    connect(&m_model, &PageModel::changed, this, &WeeklySummaryCard::sync);
    sync();
}

void WeeklySummaryCard::sync()
{
    // Before onboarding the card is hidden but still filled, so its rows and caption are already
    // current when it first appears.
    setVisible(m_model.onboarded());
    if (m_classicRows != nullptr) {
        fillClassic(*m_classicRows, m_model.weekRows(), this);
    } else {
        fill(*m_rows, m_model.weekRows(), m_model.context().accessibility, this);
    }
    m_caption->setText(m_model.summaryCaption());
}

// The style is only handed on to the three sections; the dialog's own frame is the same in both
// looks. The context must outlive the dialog, because the handler connected at the end holds a
// reference to it.
PracticeReviewSheet::PracticeReviewSheet(PageContext& context, WindowStyle style, QWidget* parent)
    : QDialog(parent)
{
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Mon bilan"));
    resize(760, 720);
    // The sheet works on its own model, owned by the dialog through the parent argument. It is
    // marked as shown before the sections are built, because WeeklyPracticeSection reads it
    // already in its constructor.
    m_model = new WeeklyPracticeModel(context, this);
    m_model->setShown(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto* header = new QHBoxLayout;
    header->addWidget(new ToneLabel(
        tr("Mon bilan"), PageKit::font(22, QFont::Bold), FilmTone::primary, context.accessibility, this));
    header->addStretch(1);
    auto* close = new QPushButton(tr("Fermer"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    header->addWidget(close);
    column->addLayout(header);
    auto* scroll = new QScrollArea(this);
    // The content follows the width of the viewport, so with the horizontal bar switched off long
    // texts wrap and only vertical scrolling remains.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent: `setWidget` below hands it to the scroll area, which then owns it
    // and the sections inside.
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(20);
    m_reportModel = new ReportCardModel(context, this);
    m_reportModel->setShown(true);
    // How the practice goes is told before the anonymous summary is offered.
    m_practice = new WeeklyPracticeSection(*m_model, style, content);
    m_feedback = new PracticeFeedbackSection(*m_model, style, content);
    m_report = new PracticeReportSection(*m_reportModel, style, content);
    stack->addWidget(m_practice);
    stack->addWidget(m_feedback);
    stack->addWidget(m_report);
    // Takes up spare height, so short sections stay at the top instead of being spread over the
    // viewport.
    stack->addStretch(1);
    scroll->setWidget(content);
    // The stretch factor gives all extra height to the scroll area; the header with its close
    // button keeps its size and does not scroll away.
    column->addWidget(scroll, 1);
    // Runs however the sheet ends, by "Fermer", Escape or the window's close button, so the flag
    // in the practice model does not stay set after the dialog is gone from the screen.
    connect(
        this, &QDialog::finished, this, [&context] { context.model.practice().setPracticeReview(false); });
}
