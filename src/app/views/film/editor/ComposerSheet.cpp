/*
 * Draws the modal sheet in which a schedule or a step is edited, or a new step's kind is picked.
 * ComposerSheet follows the model's signals: a queued sync() compares the open panel with the one
 * it shows and, when they differ, swaps in a new content widget. An editor view takes over its
 * editor object and turns input into calls on it; the editor's changed signal then brings the view
 * back to its own sync(). ScheduleEditorView rebuilds its whole body there, while StepComposerView
 * rebuilds only when the stage moves, which keeps a field alive during typing.
 */
#include "app/views/film/editor/ComposerSheet.h"

#include <algorithm>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/theme/FilmTheme.h"
#include "app/theme/StepIcons.h"
#include "app/theme/StepPalette.h"
#include "app/viewmodels/pages/editor/StepComposer.h"
#include "app/viewmodels/pages/editor/StepRowsModel.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/film/FilmDashboard.h"
#include "app/views/film/editor/StepRowsView.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/shared/RitualPageFlow.h"
#include "app/views/shared/StepBadges.h"

namespace {

/// A scroll area over a column padded 22, spaced 18; the column is returned through `column`.
QScrollArea* scrolled(QVBoxLayout*& column, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Off the keyboard's path: Tab goes from field to field, and a click on a button that takes no focus
    // leaves the focus where it was.
    scroll->setFocusPolicy(Qt::NoFocus);
    // The column's margins and spacing are only a starting point: a caller may set its own once
    // the column is handed back. Both backgrounds, the inner widget's and the viewport's, are left
    // unfilled, which lets the sheet's surface show through.
    auto* inner = new QWidget(scroll);
    inner->setAutoFillBackground(false);
    column = new QVBoxLayout(inner);
    column->setContentsMargins(22, 22, 22, 22);
    column->setSpacing(18);
    scroll->setWidget(inner);
    scroll->viewport()->setAutoFillBackground(false);
    return scroll;
}

/// The bar at the foot of a sheet: the dismiss button, a space, back and forward.
QHBoxLayout* bar(QPushButton* dismiss, RitualBoldButton* back, RitualBoldButton* forward)
{
    // Made without a parent: the caller has to add the row to a layout, which then owns it. The
    // buttons keep the parent they were built with.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(10);
    row->addWidget(dismiss);
    row->addStretch(1);
    row->addWidget(back);
    row->addWidget(forward);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (QPushButton* button :
         {dismiss, static_cast<QPushButton*>(back), static_cast<QPushButton*>(forward)}) {
        // Return belongs to the fields: no button of the sheet is its default.
        button->setAutoDefault(false);
    }
    return row;
}

// Empties a layout down to its nested rows, leaving the layout itself ready to be filled again.
// Taking index 0 until null comes back works because the remaining items move down after each
// take; an empty layout ends at once.
void clearLayout(QLayout& layout)
{
    while (QLayoutItem* item = layout.takeAt(0)) {
        if (QWidget* old = item->widget()) {
            // A rebuild can start from a signal of one of these widgets, such as a click on a
            // preset card, so the widget must outlive the call. It is hidden at once, since it
            // would otherwise stay on screen beside its replacement until the event loop deletes
            // it.
            old->hide();
            old->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            // The last stage of the step composer puts its badge and title in such a nested row:
            // both are released here, then the row goes with the delete below.
            clearLayout(*inner);
        }
        // For a widget this frees only the layout's wrapper, not the widget; for a nested layout
        // the item is the layout itself, by now empty.
        delete item;
    }
}

// A symbol and a wrapping text in one ink, for problems and errors. The line is built in the
// primary tone, then both halves are recoloured: the label takes the ink as such, the symbol a
// colour resolved from the parent's palette at this moment. The parent must therefore not be null.
SymbolLine* inkLine(const QString& symbol, const QString& text, PageKit::Ink ink, QWidget* parent)
{
    auto* line = new SymbolLine(symbol, text, PageKit::font(14), FilmTone::primary, nullptr, parent);
    line->label().setInk(ink);
    line->label().setWordWrap(true);
    line->symbol().setColor(PageKit::ink(ink, FilmTheme::appearanceOf(parent->palette())));
    return line;
}

/// One cell of the icon grid.
class ComposerIconCell final : public QToolButton
{
public:
    // The fixed side of 44 matches the cell width given to the grid in StepComposerView::build().
    // The button has no text, so the symbol's name serves as tooltip and as the name read by
    // assistive tools.
    ComposerIconCell(const StepIcons::Cell& cell, const QColor& color, bool selected, QWidget* parent)
        : QToolButton(parent)
    {
        setFixedSize(44, 44);
        setCheckable(true);
        setChecked(selected);
        setAutoRaise(true);
        setIcon(Symbols::icon(cell.symbol, color));
        setIconSize(QSize(20, 20));
        setToolTip(cell.symbol);
        setAccessibleName(cell.symbol);
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Schedule editor.

ScheduleEditorView::ScheduleEditorView(ScheduleEditor& editor,
                                       const AccessibilityPrefs* prefs,
                                       QWidget* parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_prefs(prefs)
{
    // The order of this setup matters at its end: the first sync() fills m_body and writes to the
    // header and both bold buttons, so all of them must exist by then.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new RitualFlowHeader(prefs, this);
    column->addWidget(m_header);
    column->addWidget(scrolled(m_body, this), 1);
    auto* cancel = new QPushButton(tr("Annuler"), this);
    m_back = new RitualBoldButton(tr("Précédent"), false, prefs, this);
    m_forward = new RitualBoldButton(tr("Suivant"), true, prefs, this);
    column->addLayout(bar(cancel, m_back, m_forward));
    connect(cancel, &QPushButton::clicked, &m_editor, &ScheduleEditor::cancel);
    connect(m_back, &QPushButton::clicked, &m_editor, &ScheduleEditor::back);
    connect(m_forward, &QPushButton::clicked, &m_editor, &ScheduleEditor::advance);
    connect(&m_editor, &ScheduleEditor::changed, this, &ScheduleEditorView::sync);
    connect(&m_editor, &ScheduleEditor::focusRequested, this, [this](ScheduleEditor::Field wanted) {
        // A field may be asked for that the present stage does not hold, or none at all. Both give
        // null here, and the focus is then dropped from whichever child has it.
        if (QLineEdit* target = field(wanted)) {
            target->setFocus();
        } else if (QWidget* focused = focusWidget()) {
            focused->clearFocus();
        }
    });
    sync();
}

// Maps the editor's field to the input now on screen. The answer is null for `none`, outside stage
// 0, and for `end` when the schedule has no end, because sync() resets both pointers and sets only
// what it builds.
QLineEdit* ScheduleEditorView::field(ScheduleEditor::Field field) const
{
    switch (field) {
    case ScheduleEditor::Field::start:
        return m_start;
    case ScheduleEditor::Field::end:
        return m_end;
    case ScheduleEditor::Field::none:
        break;
    }
    return nullptr;
}

// Adds a titled time input to the column and returns it for sync() to remember. The column must
// already sit on a widget, since that widget becomes the parent of both the title and the input.
QLineEdit*
ScheduleEditorView::clockField(QVBoxLayout& column, const QString& title, ScheduleEditor::Field field)
{
    QWidget* parent = column.parentWidget();
    column.addWidget(
        new ToneLabel(title, PageKit::font(15, QFont::DemiBold), FilmTone::primary, m_prefs, parent));
    auto* edit =
        new QLineEdit(field == ScheduleEditor::Field::start ? m_editor.start() : m_editor.end(), parent);
    edit->setPlaceholderText(QStringLiteral("HH:mm"));
    edit->setAccessibleName(title);
    edit->setFont(PageKit::font(22, QFont::Medium));
    edit->setMinimumHeight(52);
    // textEdited reports typing only, not text set by code, so filling the field never counts as
    // an edit. The text goes to the editor as typed; no check is made on this side.
    connect(edit, &QLineEdit::textEdited, &m_editor, [this, field](const QString& text) {
        field == ScheduleEditor::Field::start ? m_editor.setStart(text) : m_editor.setEnd(text);
    });
    // The editor is told which field Return came from and decides what follows; any move of the
    // focus comes back through focusRequested.
    connect(edit, &QLineEdit::returnPressed, &m_editor, [this, field] { m_editor.returnPressed(field); });
    column.addWidget(edit);
    return edit;
}

// Rebuilds the body from the editor's state at each change: lock line, stage content, error, then
// a stretch that keeps them at the top. Nothing typed is kept in the widgets alone, since the
// inputs are refilled from the editor. Stage 0 holds the times, stage 1 the days, and any other
// stage the summary.
void ScheduleEditorView::sync()
{
    const int stage = m_editor.contentStage();
    m_header->setStage(stage, ScheduleEditor::stageLabels(), tr("Horaires du zelmar"), QString());
    m_back->setEnabled(m_editor.backEnabled());
    m_forward->setText(m_editor.forwardTitle());
    m_forward->setEnabled(m_editor.forwardEnabled());
    clearLayout(*m_body);
    QWidget* parent = m_body->parentWidget();
    if (const std::optional<QString> lock = m_editor.lockText()) {
        auto* line = new SymbolLine(
            QStringLiteral("lock.fill"), *lock, PageKit::font(14), FilmTone::muted, m_prefs, parent);
        line->label().setWordWrap(true);
        m_body->addWidget(line);
    }
    // The stage sits in a container of its own so that one setEnabled() locks all its controls.
    // The lock line above and the error below are outside it and keep their normal look when
    // editing is barred.
    auto* content = new QWidget(parent);
    content->setEnabled(m_editor.canEdit());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    // The old inputs are already on their way to deletion. Clearing the pointers keeps field()
    // from handing them out on a stage that builds no inputs, or for an end that is no longer
    // there.
    m_start = nullptr;
    m_end = nullptr;
    if (stage == 0) {
        m_start = clockField(*column, m_editor.startTitle(), ScheduleEditor::Field::start);
        if (m_editor.hasEnd()) {
            m_end = clockField(*column, tr("Fin"), ScheduleEditor::Field::end);
        }
        column->addWidget(PageKit::wrapped(
            tr("Format 24 heures : 07:00 ou 22:30."), 14, FilmTone::muted, m_prefs, content));
    } else if (stage == 1) {
        for (const ScheduleEditor::Preset& preset : ScheduleEditor::presets()) {
            auto* card = new RitualChoiceCard(preset.title, preset.detail, preset.symbol, m_prefs, content);
            card->setSelected(m_editor.marked(preset));
            // The preset is captured by value: the loop's reference is gone by the time the card
            // is clicked.
            connect(card, &QAbstractButton::clicked, &m_editor, [this, preset] { m_editor.choose(preset); });
            column->addWidget(card);
        }
        auto* custom = new QPushButton(tr("Choisir mes jours un par un"), content);
        custom->setAutoDefault(false);
        connect(custom, &QPushButton::clicked, &m_editor, &ScheduleEditor::chooseCustom);
        column->addWidget(custom, 0, Qt::AlignLeft);
        if (m_editor.custom()) {
            std::vector<RitualCardToggle*> toggles;
            // The floor for a column's width, raised by any toggle that needs more. With hints of
            // 110, 140 and 120 it goes 128, 140, 140, and the grid gets 140. The toggles wait in a
            // vector because the grid needs this width before it is built.
            int widest = 128;
            for (const auto& [day, label] : ScheduleEditor::dayLabels()) {
                auto* toggle = new RitualCardToggle(label, QStringLiteral("calendar"), m_prefs, content);
                toggle->setMinimumHeight(44);
                // Set before the connection below: restoring a chosen day would otherwise fire
                // toggled and send the day back to the editor in the middle of the rebuild.
                toggle->setChecked(m_editor.selectedDays().contains(day));
                connect(toggle, &QAbstractButton::toggled, &m_editor, [this, day = day](bool on) {
                    m_editor.setDay(day, on);
                });
                widest = std::max(widest, toggle->minimumSizeHint().width());
                toggles.push_back(toggle);
            }
            // As many columns as the widest day fits: no day is ever cut.
            auto* grid = new AdaptiveGrid(widest, 8, content);
            for (RitualCardToggle* toggle : toggles) {
                grid->add(toggle);
            }
            column->addWidget(grid);
        }
    } else {
        auto* card = new FormSection(QString(), m_prefs, content);
        auto* times = new SymbolLine(QStringLiteral("clock"),
                                     m_editor.timesSummary(),
                                     PageKit::font(22, QFont::Medium),
                                     FilmTone::primary,
                                     m_prefs,
                                     card);
        card->body().setSpacing(16);
        card->body().addWidget(times);
        card->body().addWidget(
            PageKit::wrapped(m_editor.daysSummary(), 15, FilmTone::primary, m_prefs, card));
        card->body().addWidget(
            PageKit::wrapped(tr("Rien ne change avant d’enregistrer."), 14, FilmTone::muted, m_prefs, card));
        column->addWidget(card);
    }
    m_body->addWidget(content);
    if (const std::optional<QString>& error = m_editor.error()) {
        m_body->addWidget(
            inkLine(QStringLiteral("exclamationmark.circle.fill"), *error, PageKit::Ink::danger, parent));
    }
    m_body->addStretch(1);
    // The rebuild has replaced the input that held the focus, so the focus is given to its
    // successor. This comes last, when the new input is in place; with no field to focus, nothing
    // is touched.
    if (QLineEdit* focused = field(m_editor.focused())) {
        focused->setFocus();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Step composer.

StepComposerView::StepComposerView(StepComposer& composer, PageContext& context, QWidget* parent)
    : QWidget(parent)
    , m_composer(composer)
    , m_context(context)
{
    const AccessibilityPrefs* prefs = context.accessibility;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new RitualFlowHeader(prefs, this);
    column->addWidget(m_header);
    // Two nested columns: m_body holds the stage and is emptied by build(), while the problem line
    // lies in the outer one and survives each change of stage. This is why sync() can go on
    // updating m_issue without building it again.
    QVBoxLayout* outer = nullptr;
    column->addWidget(scrolled(outer, this), 1);
    m_body = new QVBoxLayout;
    m_body->setSpacing(18);
    outer->addLayout(m_body);
    m_issue = inkLine(
        QStringLiteral("exclamationmark.triangle"), QString(), PageKit::Ink::warning, outer->parentWidget());
    outer->addWidget(m_issue);
    outer->addStretch(1);
    auto* note = PageKit::wrapped(tr("Les modifications de cette étape s’enregistrent au fur et à mesure."),
                                  12,
                                  FilmTone::muted,
                                  prefs,
                                  this);
    note->setContentsMargins(20, 0, 20, 8);
    column->addWidget(note);
    auto* close = new QPushButton(tr("Fermer"), this);
    m_back = new RitualBoldButton(tr("Précédent"), false, prefs, this);
    m_forward = new RitualBoldButton(tr("Suivant"), true, prefs, this);
    column->addLayout(bar(close, m_back, m_forward));
    connect(close, &QPushButton::clicked, &m_composer, &StepComposer::done);
    connect(m_back, &QPushButton::clicked, &m_composer, &StepComposer::back);
    connect(m_forward, &QPushButton::clicked, &m_composer, &StepComposer::forward);
    connect(&m_composer, &StepComposer::changed, this, &StepComposerView::sync);
    // Edits made by the rows reach the draft; the header and the problem follow it.
    connect(&m_context.model.settingsDraft(), &SettingsDraft::draftChanged, this, &StepComposerView::sync);
    sync();
}

// Refreshes what surrounds the stage and leaves the stage alone unless its number has changed. It
// runs for edits made in the stage's own fields too, and a rebuild there would take the input away
// under the cursor. The first call, from the constructor, relies on m_built differing from the
// opening stage.
void StepComposerView::sync()
{
    const int stage = m_composer.contentStage();
    m_header->setStage(stage, StepComposer::stageLabels(), m_composer.headerContext(), QString());
    m_back->setEnabled(m_composer.backEnabled());
    m_forward->setText(m_composer.forwardTitle());
    const std::optional<QString> issue = m_composer.issue();
    m_issue->setText(issue.value_or(QString()));
    m_issue->setVisible(issue.has_value());
    if (stage != m_built) {
        build();
    }
}

// Replaces the content with that of the current stage: 0 for the name and the rows, 1 for options,
// appearance and organisation, anything else for the summary. `step` is read once, so the widgets
// start from the values at this moment; later changes show only where a connection carries them.
void StepComposerView::build()
{
    m_built = m_composer.contentStage();
    clearLayout(*m_body);
    QWidget* parent = m_body->parentWidget();
    const AccessibilityPrefs* prefs = m_context.accessibility;
    const Step step = m_composer.step();
    StepComposer& composer = m_composer;
    // Makes a rows view that reads and writes the step through the composer. The inner lambdas
    // capture a reference to the composer itself, not to a local copy, so they stay valid after
    // build() returns, for as long as the composer lives.
    const auto rows = [&](bool optionsOnly) {
        auto* model = new StepRowsModel(m_context,
                                        {[&composer] { return composer.step(); },
                                         [&composer](const Step& s) {
                                             composer.setStep(s);
                                         }},
                                        parent);
        auto* view = new StepRowsView(*model, optionsOnly, parent);
        // The model's parent is the scrolled widget, which outlasts the stage. Without this link,
        // each visit to a stage would leave another model behind, still attached to the page.
        connect(view, &QObject::destroyed, model, &QObject::deleteLater);
        return view;
    };
    if (m_built == 0) {
        m_body->addWidget(
            new ToneLabel(tr("Nom"), PageKit::font(15, QFont::DemiBold), FilmTone::primary, prefs, parent));
        // The stored title is shown as it is, even when empty; the label of the step's kind then
        // appears as the placeholder.
        auto* name = new QLineEdit(step.title, parent);
        name->setPlaceholderText(StepKinds::label(step.kind));
        // The stock placeholder is too faint on the film surfaces: the muted tone reads.
        QPalette muted = name->palette();
        muted.setColor(QPalette::PlaceholderText,
                       FilmTheme::resolvedColor(FilmTone::muted, FilmTheme::appearanceOf(palette()), false));
        name->setPalette(muted);
        name->setAccessibleName(tr("Nom"));
        name->setFont(PageKit::font(20, QFont::Medium));
        name->setMinimumHeight(48);
        connect(name, &QLineEdit::textEdited, &m_composer, &StepComposer::setTitle);
        m_body->addWidget(name);
        m_body->addWidget(rows(false));
    } else if (m_built == 1) {
        m_body->addWidget(rows(true));
        auto* look = new Disclosure(tr("Apparence de l’étape"), prefs, parent);
        auto* colors = new PaletteRow(StepPalette{}, step.color, look);
        connect(colors, &PaletteRow::selectionChanged, &m_composer, [this, colors] {
            m_composer.setColor(colors->selection());
        });
        look->body().addWidget(colors);
        auto* grid = new AdaptiveGrid(44, 8, look);
        const QColor tint = StepPalette{}.color(step.color);
        const std::vector<StepIcons::Cell> icons = StepIcons::cells(step.kind);
        // The cells are all made before any is connected, because each click handler keeps its own
        // copy of the full list. Position i in `cells` matches position i in `icons`.
        std::vector<ComposerIconCell*> cells;
        for (const StepIcons::Cell& cell : icons) {
            cells.push_back(new ComposerIconCell(cell, tint, step.icon == cell.value, grid));
            grid->add(cells.back());
        }
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const QString value = icons[i].value;
            ComposerIconCell* button = cells[i];
            connect(button, &QToolButton::clicked, &m_composer, [this, cells, value, button] {
                m_composer.setIcon(value);
                // Makes the checkable cells behave as a single choice. A click on the cell already
                // chosen has just unchecked it, and this loop checks it again; with B chosen, a
                // click on C leaves C checked and clears B.
                for (ComposerIconCell* other : cells) {
                    other->setChecked(other == button);
                }
            });
        }
        look->body().addWidget(grid);
        m_body->addWidget(look);

        auto* organise = new Disclosure(tr("Organiser cette étape"), prefs, parent);
        // Builds one button of the section, bound directly to a method of the composer. The button
        // is returned for the two moves, whose enabled state has to be followed afterwards.
        const auto action = [&](const QString& title, bool enabled, void (StepComposer::*run)()) {
            auto* button = new QPushButton(title, organise);
            button->setAutoDefault(false);
            button->setEnabled(enabled);
            connect(button, &QPushButton::clicked, &m_composer, run);
            organise->body().addWidget(button, 0, Qt::AlignLeft);
            return button;
        };
        QPushButton* up = action(tr("Monter"), m_composer.canMoveUp(), &StepComposer::moveUp);
        QPushButton* down = action(tr("Descendre"), m_composer.canMoveDown(), &StepComposer::moveDown);
        action(tr("Dupliquer"), true, &StepComposer::duplicate);
        action(tr("Supprimer"), m_composer.canDelete(), &StepComposer::remove);
        // A move can bring the step to the first or last place while the stage stays as built, so
        // sync() alone would not refresh these two. `up` is the connection's context: the handler
        // goes with the button when the stage is cleared.
        connect(&m_composer, &StepComposer::changed, up, [this, up, down] {
            up->setEnabled(m_composer.canMoveUp());
            down->setEnabled(m_composer.canMoveDown());
        });
        m_body->addWidget(organise);
    } else {
        auto* head = new QHBoxLayout;
        head->setSpacing(12);
        head->addWidget(new StepBadge(step.symbolName(), StepPalette{}.color(step.color), 36, parent));
        head->addWidget(
            PageKit::wrapped(m_composer.displayTitle(), 20, FilmTone::primary, prefs, parent, QFont::Medium),
            1);
        m_body->addLayout(head);
        m_body->addWidget(
            PageKit::wrapped(StepComposer::contentSummary(step), 14, FilmTone::muted, prefs, parent));
        m_body->addWidget(new SymbolLine(m_composer.proofSymbol(),
                                         m_composer.proofLabel(),
                                         PageKit::font(15, QFont::DemiBold),
                                         FilmTone::primary,
                                         prefs,
                                         parent));
        m_body->addWidget(PageKit::wrapped(m_composer.proofReason(), 14, FilmTone::muted, prefs, parent));
        m_body->addWidget(PageKit::wrapped(m_composer.minutesText(), 14, FilmTone::primary, prefs, parent));
    }
}

// ---------------------------------------------------------------------------------------------------------
// The sheet.

ComposerSheet::ComposerSheet(ComposerModel& model, PageContext& context, Page page, QWidget* parent)
    : QDialog(parent)
    , m_model(model)
    , m_context(context)
    , m_page(page)
{
    setWindowModality(Qt::WindowModal);
    setMinimumSize(480, 430);
    resize(600, 580);
    m_box = new QVBoxLayout(this);
    m_box->setContentsMargins(0, 0, 0, 0);
    m_box->setSpacing(0);
    // Escape and the window's close button close the composer, as its own buttons do.
    connect(this, &QDialog::rejected, &m_model, &ComposerModel::close);
    connect(&m_model, &ComposerModel::panelChanged, this, &ComposerSheet::schedule);
    connect(&m_model, &ComposerModel::changed, this, &ComposerSheet::schedule);
    connect(&context.model.navigation(), &Navigation::pageChanged, this, &ComposerSheet::schedule);
    // Picks up a panel that is already open when the sheet is made, for which no signal would
    // come. It is queued like the others, so the sheet stays empty until the event loop runs.
    schedule();
}

void ComposerSheet::schedule()
{
    // After the press that changed the panel has returned: its editor may still be on the stack.
    if (!m_pending) {
        m_pending = true;
        QTimer::singleShot(0, this, &ComposerSheet::sync);
    }
}

// Keeps the step for editors opened later, since sync() passes m_capture to each new one, and
// hands it to the editor on show, if any. The kind choice and the empty sheet match neither cast
// and ignore it.
void ComposerSheet::setCaptureStep(std::optional<int> step)
{
    m_capture = step;
    if (auto* view = qobject_cast<ScheduleEditorView*>(m_content.data())) {
        view->editor().setCaptureStep(step);
    } else if (auto* composer = qobject_cast<StepComposerView*>(m_content.data())) {
        composer->composer().setCaptureStep(step);
    }
}

// Brings the sheet in line with the model: hidden when another page is on show or no panel is
// open, otherwise holding the content for that panel.
void ComposerSheet::sync()
{
    m_pending = false;
    const bool here = m_context.model.navigation().page() == m_page;
    const ComposerModel::Panel panel = here ? m_model.panel() : ComposerModel::Panel::none;
    const std::optional<RitualComposerPanel>& value = m_context.model.ritualEditor().composerPanel();
    if (!here || !value) {
        // Forgetting what was shown makes the next panel count as new, even the same one found
        // again on returning to the page. hide() does not emit rejected, so leaving the page does
        // not close the composer in the model.
        m_shown = ComposerModel::Panel::none;
        m_panel.reset();
        if (m_content) {
            m_content->hide();
            m_content->deleteLater();
        }
        if (isVisible()) {
            hide();
        }
        return;
    }
    // Both parts count: the kind of content and the panel's own value. Going from one step to
    // another keeps the kind but changes the value, and still needs a new view. When both match,
    // the content stays, with its focus and scroll position.
    if (panel == m_shown && value == m_panel) {
        return;
    }
    m_shown = panel;
    m_panel = value;
    // The old content is still in m_box until it is deleted, but a hidden widget takes no room
    // there, so the new one can be added straight away.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
    }
    switch (panel) {
    case ComposerModel::Panel::none:
        // A folder or step gone from the draft: an empty sheet until it is dismissed.
        m_content = new QWidget(this);
        setWindowTitle(QString());
        break;
    case ComposerModel::Panel::schedule: {
        // The ownership passes from the model's result to the view: released here, used by the
        // view through a reference, then parented to it and destroyed with it. A schedule panel
        // must come with an editor, as the pointer is dereferenced at once. The step panel below
        // follows the same order.
        ScheduleEditor* editor = m_model.scheduleEditor().release();
        auto* view = new ScheduleEditorView(*editor, m_context.accessibility, this);
        editor->setParent(view);
        editor->setCaptureStep(m_capture);
        m_content = view;
        setWindowTitle(tr("Horaires du zelmar"));
        break;
    }
    case ComposerModel::Panel::step: {
        StepComposer* composer = m_model.stepComposer().release();
        auto* view = new StepComposerView(*composer, m_context, this);
        composer->setParent(view);
        composer->setCaptureStep(m_capture);
        m_content = view;
        setWindowTitle(composer->headerContext());
        break;
    }
    case ComposerModel::Panel::add:
        m_content = kindChoice();
        setWindowTitle(tr("Ajouter une étape"));
        break;
    }
    m_box->addWidget(m_content);
    if (!isVisible()) {
        // Shows the dialog without blocking, unlike exec(), so sync() returns to the event loop. A
        // sheet already visible only has its content exchanged.
        open();
    }
}

// Builds the list of kinds for the add panel. A click only tells the model; the sheet itself
// changes later, when the model's signals lead to another sync().
QWidget* ComposerSheet::kindChoice()
{
    const AccessibilityPrefs* prefs = m_context.accessibility;
    auto* choice = new QWidget(this);
    auto* column = new QVBoxLayout(choice);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QVBoxLayout* inner = nullptr;
    QScrollArea* scroll = scrolled(inner, choice);
    // Wider than the margins and spacing given by scrolled(), which the editors keep.
    inner->setContentsMargins(28, 28, 28, 28);
    inner->setSpacing(20);
    inner->addWidget(new FilmDashboardIntro(tr("Quel geste pour toi ?"),
                                            tr("Choisis une étape. Tu pourras ensuite l’adapter."),
                                            tr("AJOUTER"),
                                            QStringLiteral("plus"),
                                            prefs,
                                            inner->parentWidget()));
    for (const ComposerModel::KindChoice& kind : ComposerModel::kinds()) {
        auto* card = new RitualChoiceCard(kind.title, kind.detail, kind.symbol, prefs, inner->parentWidget());
        // The kind's id makes a card findable by name, whatever the language of its title.
        card->setObjectName(StepKinds::id(kind.kind));
        const StepKind chosen = kind.kind;
        connect(card, &QAbstractButton::clicked, &m_model, [this, chosen] { m_model.add(chosen); });
        inner->addWidget(card);
    }
    inner->addStretch(1);
    column->addWidget(scroll, 1);
    auto* cancel = new RitualBoldButton(tr("Annuler"), false, prefs, choice);
    cancel->setAutoDefault(false);
    // Goes to the model rather than to the dialog: the sheet hides once sync() finds no open
    // panel.
    connect(cancel, &QPushButton::clicked, &m_model, &ComposerModel::close);
    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(20, 20, 20, 20);
    foot->addWidget(cancel, 0, Qt::AlignHCenter);
    column->addLayout(foot);
    return choice;
}
