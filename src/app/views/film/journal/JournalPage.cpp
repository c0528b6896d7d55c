/*
 * Shows the journal in three stages and keeps them in step with one JournalModel. The flow gets
 * each stage from buildStage(); the stage builders create the filters, the reader and the export
 * tools, lay their widgets out in a column and keep plain pointers to them. Input goes to the
 * model, and sync() brings the state back: it takes the list of matches once and hands that same
 * list to the filters, the rows, the reader and the tools, so that they agree. sync() uses handles
 * from all three stages, so each must be built before it runs.
 */
#include "app/views/film/journal/JournalPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/views/kit/DesktopOpen.h"
#include "app/views/kit/EmptyStateView.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/RitualPageFlow.h"
#include "app/views/shared/journal/JournalComparisonSheet.h"
#include "app/views/shared/journal/JournalDateRow.h"
#include "app/views/shared/journal/JournalExportTools.h"
#include "app/views/shared/journal/JournalFilters.h"

namespace {

/// The stages' column: at most this wide, centred.
constexpr int columnWidth = 900;

}  // namespace

// The new model has no owner until the constructor below adopts it.
JournalPage::JournalPage(PageContext& context, QWidget* parent)
    : JournalPage(new JournalModel(context), parent)
{}

// The model must not be null: the base class gets it by reference before the body runs.
JournalPage::JournalPage(JournalModel* model, QWidget* parent)
    : PageWidget(*model, parent)
    , m_model(model)
{
    // The page becomes the Qt parent, so the model is deleted with it, whichever constructor was
    // used.
    m_model->setParent(this);
    // The model opens addresses through this callback, which gives the page as the widget to tell
    // from. The callback holds `this`, which fits a model owned by the page.
    m_model->setOpener([this](const QUrl& url) { static_cast<void>(DesktopOpen::openOrTell(url, this)); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_flow = new RitualPageFlow(m_model->flow(), m_model->context().accessibility, this);
    // exportAndRecover is the last stage number, so adding one gives the count. The numbers also
    // index m_failure, which has three slots: a further stage needs a larger array.
    m_flow->addStages(
        JournalModel::exportAndRecover + 1,
        [this](int stage) { return buildStage(stage); },
        [this] { sync(); });
    column->addWidget(m_flow);
    // Last, once the flow and its stage callbacks are in place.
    start();
}

JournalPage::~JournalPage() = default;

JournalComparisonSheet* JournalPage::comparisonSheet() const
{
    return m_sheets.comparison();
}

QMessageBox* JournalPage::alert() const
{
    return m_sheets.alert();
}

void JournalPage::showEvent(QShowEvent* event)
{
    // Each showing reads the file again.
    m_model->reload();
    PageWidget::showEvent(event);
}

QWidget* JournalPage::buildStage(int stage)
{
    switch (stage) {
    case JournalModel::choose:
        return stageChoose();
    case JournalModel::readOne:
        return stageRead();
    // exportAndRecover lands here, and so would a number that is no stage, so that the caller gets
    // a widget in every case.
    default:
        return stageExport();
    }
}

// Makes the frame the three stages share: a centred column that starts with the failure card. The
// page is returned and the column comes back through the reference; a builder appends its own
// widgets to it and takes column->parentWidget() as their parent. `index` must be a valid slot of
// m_failure.
QWidget* JournalPage::stage(QVBoxLayout*& column, int index)
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    // Made without a parent, so whoever receives the page has to take it over.
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* inner = new QWidget(page);
    inner->setMaximumWidth(columnWidth);
    // Centred by the spacers, not by an alignment, so that wrapped texts get their height for the width.
    outer->addStretch(1);
    // The large factor gives the column nearly all the width until its maximum stops it. On a page
    // 600 wide it gets about 599; on one 1100 wide it stops at 900 and the spacers share the other
    // 200, about 100 on each side.
    outer->addWidget(inner, 1000);
    outer->addStretch(1);
    column = new QVBoxLayout(inner);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);

    auto* card = new FilmCard(12, 16, prefs, inner);
    // The cast is unchecked: it relies on the card being laid out by a QVBoxLayout, as row() does
    // too.
    auto* body = static_cast<QVBoxLayout*>(card->layout());
    body->setSpacing(10);
    auto* headline = new SymbolLine(QStringLiteral("exclamationmark.triangle"),
                                    tr("Le journal ne peut pas être lu sur cet ordinateur."),
                                    PageKit::font(15, QFont::DemiBold),
                                    FilmTone::primary,
                                    prefs,
                                    card);
    headline->label().setInk(PageKit::Ink::warning);
    headline->symbol().setColor(PageKit::ink(PageKit::Ink::warning, Appearance::light));
    body->addWidget(headline);
    body->addWidget(
        PageKit::wrapped(tr("Les fichiers et la dernière lecture disponible sont conservés. Réessaie avant "
                            "d’exporter ; un journal illisible n’est pas un journal vide."),
                         13,
                         FilmTone::muted,
                         prefs,
                         card));
    auto* retry = new RitualBoldButton(tr("Réessayer la lecture du journal"), true, prefs, card);
    connect(retry, &QPushButton::clicked, m_model, &JournalModel::reload);
    body->addWidget(retry, 0, Qt::AlignLeft);
    column->addWidget(card);
    // Kept by stage number for sync(). Building a stage again overwrites its slot with the new
    // card.
    m_failure[index] = card;
    return page;
}

// JournalFilters makes the controls and the page only places them, keeping their addresses for its
// accessors. The list of rows starts empty here and is filled by syncRows().
QWidget* JournalPage::stageChoose()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = stage(column, JournalModel::choose);
    QWidget* parent = column->parentWidget();

    m_filters = new JournalFilters(*m_model, WindowStyle::film, prefs, parent);
    m_search = &m_filters->search();
    m_period = &m_filters->period();
    m_count = static_cast<ToneLabel*>(&m_filters->count());
    m_dateRow = &m_filters->dateRow();
    m_from = &m_filters->dateRow().from();
    m_until = &m_filters->dateRow().until();
    m_reset = &m_filters->reset();
    m_empty = &m_filters->empty();
    m_noMatch = static_cast<ToneLabel*>(&m_filters->noMatch());
    column->addWidget(m_search);
    column->addLayout(&m_filters->periodRow());
    column->addWidget(m_dateRow);
    column->addWidget(m_reset, 0, Qt::AlignLeft);
    column->addWidget(m_empty);
    column->addWidget(m_noMatch);

    m_rows = new QVBoxLayout;
    m_rows->setSpacing(10);
    // The old handles would point into a former stage. Emptying the ids also makes the next
    // syncRows() see a difference from any list that has matches, and so fill the new layout.
    m_rowIds.clear();
    m_rowChecks.clear();
    m_rowReads.clear();
    column->addLayout(m_rows);
    column->addStretch(1);
    return page;
}

// Makes the card of one entry and appends its box and button to m_rowChecks and m_rowReads. It
// must therefore be called in the order of the matches, after both lists were cleared, or a box
// would no longer stand at the index of its id.
QWidget* JournalPage::row(const JournalEntry& entry)
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    auto* card = new FilmCard(12, 14, prefs);
    auto* line = new QHBoxLayout;
    static_cast<QVBoxLayout*>(card->layout())->addLayout(line);
    auto* check = new QCheckBox(card);
    const QString day = m_model->dayText(entry);
    // The box has no text of its own, so a screen reader gets the day, followed by the title when
    // there is one.
    check->setAccessibleName(entry.title.isEmpty() ? day : day + QStringLiteral(" — ") + entry.title);
    line->addWidget(check, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new ToneLabel(day, PageKit::font(12), FilmTone::muted, prefs, card));
    if (!entry.title.isEmpty()) {
        auto* title =
            new ToneLabel(entry.title, PageKit::font(15, QFont::DemiBold), FilmTone::primary, prefs, card);
        title->setWordWrap(true);
        texts->addWidget(title);
    }
    if (const std::optional<QString> version = JournalModel::versionLine(entry)) {
        texts->addWidget(new ToneLabel(*version, PageKit::font(12), FilmTone::muted, prefs, card));
    }
    line->addLayout(texts, 1);
    auto* read = new RitualBoldButton(tr("Lire"), false, prefs, card);
    line->addWidget(read, 0, Qt::AlignVCenter);
    // Copied, because the entry belongs to a list that is gone by the time a button is pressed.
    const QString id = entry.id;
    connect(check, &QCheckBox::toggled, this, [this, id](bool ticked) { m_model->setTicked(id, ticked); });
    connect(read, &QPushButton::clicked, this, [this, id] { m_model->readEntry(id); });
    m_rowChecks << check;
    m_rowReads << read;
    return card;
}

// Holds the reader and the note that takes its place; syncRead() chooses which of them shows.
QWidget* JournalPage::stageRead()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = stage(column, JournalModel::readOne);
    QWidget* parent = column->parentWidget();

    m_reader = new JournalReader(*m_model, WindowStyle::film, prefs, parent);
    column->addWidget(m_reader);
    m_readNothing =
        PageKit::wrapped(tr("Aucun écrit ne correspond à ces filtres."), 14, FilmTone::muted, prefs, parent);
    column->addWidget(m_readNothing);
    column->addStretch(1);

    return page;
}

// Lays out what JournalExportTools makes: the export with its count and result first, then the
// other tools in a group set apart by margins.
QWidget* JournalPage::stageExport()
{
    const AccessibilityPrefs* prefs = m_model->context().accessibility;
    QVBoxLayout* column = nullptr;
    QWidget* page = stage(column, JournalModel::exportAndRecover);
    QWidget* parent = column->parentWidget();

    m_tools = new JournalExportTools(*m_model, WindowStyle::film, prefs, parent);
    m_export = static_cast<RitualBoldButton*>(&m_tools->exportButton());
    m_selectedCount = static_cast<ToneLabel*>(&m_tools->selectedCount());
    m_exportedRow = &m_tools->exportedRow();
    m_openExport = &m_tools->openExport();
    m_openJournal = &m_tools->openJournal();
    m_showFolder = &m_tools->showFolder();
    m_clearMemory = &m_tools->clearMemory();
    column->addWidget(m_export, 0, Qt::AlignLeft);
    column->addWidget(m_selectedCount);
    column->addWidget(m_exportedRow);
    auto* tools = new QVBoxLayout;
    tools->setContentsMargins(0, 12, 0, 12);
    tools->setSpacing(12);
    for (QPushButton* button : {m_openJournal, m_showFolder, m_clearMemory}) {
        tools->addWidget(button, 0, Qt::AlignLeft);
    }
    column->addLayout(tools);
    column->addStretch(1);
    return page;
}

void JournalPage::sync()
{
    const std::vector<JournalEntry> matches = m_model->matches();
    const bool failed = m_model->readFailed();
    // The cards follow one flag, so the failure is told on whichever stage is open.
    for (FilmCard* card : m_failure) {
        card->setVisible(failed);
    }

    m_filters->sync(matches);
    syncRows(matches);
    syncRead(matches);

    m_tools->sync(matches);
    syncSheets();
}

void JournalPage::syncRows(const std::vector<JournalEntry>& matches)
{
    QStringList ids;
    for (const JournalEntry& entry : matches) {
        ids << entry.id;
    }
    // Rows are rebuilt only when the list changes, so that a tick never deletes the box that sent it.
    if (ids != m_rowIds) {
        PageKit::clear(*m_rows);
        // These point to the boxes and buttons of the rows just removed, and row() appends the new
        // ones.
        m_rowChecks.clear();
        m_rowReads.clear();
        for (const JournalEntry& entry : matches) {
            m_rows->addWidget(row(entry));
        }
        m_rowIds = ids;
    }
    // m_rowIds has the same length, since row() adds one box for each match.
    for (qsizetype i = 0; i < m_rowChecks.size(); ++i) {
        // setChecked() emits toggled when the state changes. Unblocked, it would send the model's
        // own selection back to it through setTicked().
        const QSignalBlocker blocker(m_rowChecks[i]);
        m_rowChecks[i]->setChecked(m_model->selected().contains(m_rowIds[i]));
    }
}

void JournalPage::syncRead(const std::vector<JournalEntry>& matches)
{
    const bool reading = m_reader->sync(matches);
    m_reader->setVisible(reading);
    // With no entry to read, the note shows only if the file was read; after a failed reading both
    // stay hidden and the failure card speaks alone.
    m_readNothing->setVisible(!reading && !m_model->readFailed());
}

void JournalPage::syncSheets()
{
    m_sheets.sync(*m_model, this);
}
