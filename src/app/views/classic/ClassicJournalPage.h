#pragma once

#include <QStringList>

#include "app/views/classic/ClassicForm.h"
#include "app/views/shared/JournalReader.h"
#include "app/views/shared/journal/JournalSheets.h"

class PageSync;
class EmptyStateView;
class JournalComparisonSheet;
class JournalExportTools;
class JournalFilters;
class JournalModel;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMessageBox;
class QPushButton;
struct PageContext;

/// The journal page of the classic layout: the film page's journal browser as one grouped form, the list of
/// writings with its search and period, the writing being read, and the export and file tools. It reads the
/// journal again each time it is shown and never writes it.
class ClassicJournalPage final : public ClassicForm
{
    Q_OBJECT

public:
    explicit ClassicJournalPage(PageContext& context, QWidget* parent = nullptr);
    ~ClassicJournalPage() override;

    JournalModel& model() { return *m_model; }

    QLineEdit& search() { return *m_search; }

    QComboBox& period() { return *m_period; }

    QLabel& count() { return *m_count; }

    /// One row per listed writing, ticked when selected; the current row is the one read.
    QListWidget& list() { return *m_list; }

    EmptyStateView& emptyState() { return *m_empty; }

    QLabel& noMatch() { return *m_noMatch; }

    QLabel& failure() { return *m_failure; }

    QGroupBox& reading() { return *m_reading; }

    QLabel& readTitle() { return m_reader->title(); }

    QLabel& readBody() { return m_reader->body(); }

    QPushButton& exportButton() { return *m_export; }

    QLabel& selectedCount() { return *m_selectedCount; }

    /// The comparison sheet while it is open.
    JournalComparisonSheet* comparisonSheet() const;

    /// The export alert while it shows.
    QMessageBox* alert() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sync();
    void syncList();
    void syncRead();
    void syncSheets();

    JournalModel* m_model = nullptr;
    PageSync* m_sync = nullptr;
    QLabel* m_failure = nullptr;
    QPushButton* m_retry = nullptr;
    JournalFilters* m_filters = nullptr;
    QLineEdit* m_search = nullptr;
    QComboBox* m_period = nullptr;
    QLabel* m_count = nullptr;
    EmptyStateView* m_empty = nullptr;
    QLabel* m_noMatch = nullptr;
    QListWidget* m_list = nullptr;
    QStringList m_listIds;
    QGroupBox* m_reading = nullptr;
    JournalReader* m_reader = nullptr;
    JournalExportTools* m_tools = nullptr;
    QPushButton* m_export = nullptr;
    QLabel* m_selectedCount = nullptr;
    JournalSheets m_sheets;
};
