/*
 * Builds the journal form once in the constructor, then refills it from the model through sync()
 * as PageSync calls for it. Control flows both ways: ticks, the current row and the retry button
 * go to the model, and sync() brings back the failure notice, the rows, the writing being read,
 * the export tools and the sheets. The list is the delicate part, because filling it could look
 * like a user's action, so syncList() silences its signals while it works. Most controls belong to
 * the shared filter, reader and export helpers, and this page only lays them out.
 */
#include "app/views/classic/ClassicJournalPage.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/viewmodels/pages/journal/JournalModel.h"
#include "app/views/kit/ClassicNoticeLine.h"
#include "app/views/kit/DesktopOpen.h"
#include "app/views/kit/EmptyStateView.h"
#include "app/views/kit/PageSync.h"
#include "app/views/shared/journal/JournalDateRow.h"
#include "app/views/shared/journal/JournalExportTools.h"
#include "app/views/shared/journal/JournalFilters.h"

namespace {

/// Where a listed writing keeps its id.
constexpr int classicJournalIdRole = Qt::UserRole + 1;

}  // namespace

ClassicJournalPage::ClassicJournalPage(PageContext& context, QWidget* parent)
    : ClassicForm(parent)
    , m_model(new JournalModel(context, this))
{
    // The model opens addresses through this callback, so it needs no widget of its own; the
    // result is discarded on purpose.
    m_model->setOpener([this](const QUrl& url) { static_cast<void>(DesktopOpen::openOrTell(url, this)); });
    QWidget* content = widget();

    // A journal that cannot be read is said so above everything, with the way to read it again.
    m_failure =
        new QLabel(tr("Le journal ne peut pas être lu sur cet ordinateur. Les fichiers et la dernière "
                      "lecture disponible sont conservés. Réessaie avant d’exporter ; un journal "
                      "illisible n’est pas un journal vide."),
                   content);
    m_failure->setWordWrap(true);
    addWidget(m_failure);
    m_retry = new QPushButton(tr("Réessayer la lecture du journal"), content);
    connect(m_retry, &QPushButton::clicked, m_model, &JournalModel::reload);
    addWidget(m_retry);

    QGroupBox* writings = addSection(tr("Mes écrits"));
    QFormLayout* filters = rows(writings);
    // The filters object makes these controls; the page keeps plain pointers to them so that its
    // accessors can hand them out, and places each one in its own rows.
    m_filters = new JournalFilters(*m_model, WindowStyle::classic, nullptr, writings);
    m_search = &m_filters->search();
    m_period = &m_filters->period();
    m_count = &m_filters->count();
    m_empty = &m_filters->empty();
    m_noMatch = &m_filters->noMatch();
    filters->addRow(m_search);
    filters->addRow(JournalFilters::periodName(), &m_filters->periodRow());
    filters->addRow(&m_filters->dateRow());
    filters->addRow(&m_filters->reset());
    filters->addRow(m_empty);
    filters->addRow(m_noMatch);
    m_list = new QListWidget(writings);
    m_list->setAccessibleName(tr("Mes écrits"));
    m_list->setMinimumHeight(180);
    m_list->setWordWrap(true);
    filters->addRow(m_list);
    // Fires for a change of any item data, not just a tick. syncList() blocks the list's signals,
    // so what arrives here comes from the user, and the id stored in the row says which writing to
    // mark.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        m_model->setTicked(item->data(classicJournalIdRole).toString(), item->checkState() == Qt::Checked);
    });
    // The current item is null when the list loses its current row, and then there is nothing to
    // read.
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item != nullptr) {
            m_model->readEntry(item->data(classicJournalIdRole).toString());
        }
    });

    m_reading = addSection(tr("Lecture"));
    QFormLayout* reading = rows(m_reading);
    m_reader = new JournalReader(*m_model, WindowStyle::classic, nullptr, m_reading);
    reading->addRow(m_reader);

    QGroupBox* tools = addSection(tr("Exporter"));
    QFormLayout* toolRows = rows(tools);
    m_tools = new JournalExportTools(*m_model, WindowStyle::classic, nullptr, tools);
    m_export = &m_tools->exportButton();
    m_selectedCount = &m_tools->selectedCount();
    auto* exportRow = new QHBoxLayout;
    exportRow->addWidget(m_export);
    exportRow->addWidget(m_selectedCount);
    exportRow->addStretch(1);
    toolRows->addRow(exportRow);
    toolRows->addRow(&m_tools->exportedRow());
    auto* files = new QHBoxLayout;
    files->addWidget(&m_tools->openJournal());
    files->addWidget(&m_tools->showFolder());
    files->addStretch(1);
    toolRows->addRow(files);
    toolRows->addRow(&m_tools->clearMemory());

    // Created and started last, because sync() dereferences the controls built above without
    // checking them.
    m_sync = new PageSync(
        *m_model, *this, [this] { sync(); }, PageSync::FirstShow::trustFreshReading);
    m_sync->start();
}

ClassicJournalPage::~ClassicJournalPage() = default;

void ClassicJournalPage::showEvent(QShowEvent* event)
{
    // Each showing reads the file again.
    m_model->reload();
    ClassicForm::showEvent(event);
}

// The failure line and its retry button show and hide together. A failed reading does not cut the
// method short: the list, the reader and the tools are still filled from whatever matches()
// returns.
void ClassicJournalPage::sync()
{
    const bool failed = m_model->readFailed();
    m_failure->setVisible(failed);
    m_retry->setVisible(failed);
    syncList();
    syncRead();
    m_tools->sync(m_model->matches());
    syncSheets();
}

void ClassicJournalPage::syncList()
{
    // Taken once, so the filters, the rows and the choice of the writing to read all work from the
    // same list.
    const std::vector<JournalEntry> matches = m_model->matches();
    m_filters->sync(matches);
    m_list->setVisible(!matches.empty());
    QStringList ids;
    for (const JournalEntry& entry : matches) {
        ids << entry.id;
    }
    // Held to the end of the method. Without it, setCheckState() and setCurrentItem() below would
    // emit the signals connected in the constructor and send the model its own state back as if
    // the user had acted.
    const QSignalBlocker blocker(m_list);
    // Rows are rebuilt only when the list changes, so that a tick never deletes the row that sent it.
    if (ids != m_listIds) {
        m_list->clear();
        for (const JournalEntry& entry : matches) {
            // The text is the day, then a dash and the title if there is one, then the version on
            // a second line if there is one. An untitled writing without a version shows just its
            // day.
            QString text = m_model->dayText(entry);
            if (!entry.title.isEmpty()) {
                text += QStringLiteral(" — ") + entry.title;
            }
            if (const std::optional<QString> version = JournalModel::versionLine(entry)) {
                text += u'\n' + *version;
            }
            auto* item = new QListWidgetItem(text, m_list);
            item->setData(classicJournalIdRole, entry.id);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        }
        m_listIds = ids;
    }
    // Runs on every sync, rebuilt or not, since ticks and the current row can change while the ids
    // stay the same. New items also get their first check state here, without which no box is
    // drawn. Row n matches m_listIds[n] because both are filled in the same order. When no writing
    // is to be read, the current row is left alone.
    const std::optional<JournalEntry> read = m_model->entryToRead(matches);
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        item->setCheckState(m_model->selected().contains(m_listIds[row]) ? Qt::Checked : Qt::Unchecked);
        if (read && read->id == m_listIds[row]) {
            m_list->setCurrentItem(item);
        }
    }
}

// The reader's own sync() returns whether the section is to be seen, so one call both fills it and
// decides its visibility.
void ClassicJournalPage::syncRead()
{
    m_reading->setVisible(m_reader->sync(m_model->matches()));
}

void ClassicJournalPage::syncSheets()
{
    m_sheets.sync(*m_model, this);
}

JournalComparisonSheet* ClassicJournalPage::comparisonSheet() const
{
    return m_sheets.comparison();
}

QMessageBox* ClassicJournalPage::alert() const
{
    return m_sheets.alert();
}
