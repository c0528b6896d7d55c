#pragma once

#include <QPointer>
#include <QStringList>

#include "app/viewmodels/pages/journal/JournalModel.h"
#include "app/views/kit/PageWidget.h"
#include "app/views/shared/JournalReader.h"
#include "app/views/shared/journal/JournalSheets.h"

class EmptyStateView;
class FilmCard;
class JournalComparisonSheet;
class JournalExportTools;
class JournalFilters;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMessageBox;
class QPushButton;
class QVBoxLayout;
class RitualBoldButton;
class RitualPageFlow;
class SymbolLine;
class ToneLabel;

/// The journal page: the staged flow of `JournalModel` with its three stages, the comparison sheet and the
/// export alerts. It shows the model and forwards to it.
class JournalPage final : public PageWidget
{
    Q_OBJECT

public:
    explicit JournalPage(PageContext& context, QWidget* parent = nullptr);
    /// Takes `model` over.
    explicit JournalPage(JournalModel* model, QWidget* parent = nullptr);
    ~JournalPage() override;

    JournalModel& model() { return *m_model; }

    RitualPageFlow& flow() { return *m_flow; }

    /// The failure card of `stage`.
    FilmCard& failureCard(int stage) { return *m_failure[stage]; }

    QLineEdit& search() { return *m_search; }

    QComboBox& period() { return *m_period; }

    ToneLabel& count() { return *m_count; }

    QWidget& dateRow() { return *m_dateRow; }

    QDateEdit& fromPicker() { return *m_from; }

    QDateEdit& untilPicker() { return *m_until; }

    QPushButton& resetFilters() { return *m_reset; }

    EmptyStateView& emptyState() { return *m_empty; }

    ToneLabel& noMatch() { return *m_noMatch; }

    /// The rows of the list, in its order: their check box and their "Lire" button.
    const QList<QCheckBox*>& rowChecks() const { return m_rowChecks; }

    const QList<QPushButton*>& rowReads() const { return m_rowReads; }

    QLabel& readTitle() { return m_reader->title(); }

    QLabel& readBody() { return m_reader->body(); }

    /// The line of a kept version.
    QLabel& readVersion() { return m_reader->version(); }

    QPushButton& compareButton() { return m_reader->compareButton(); }

    QPushButton& versionsButton() { return m_reader->versionsButton(); }

    ToneLabel& readNothing() { return *m_readNothing; }

    RitualBoldButton& exportButton() { return *m_export; }

    ToneLabel& selectedCount() { return *m_selectedCount; }

    QWidget& exportedRow() { return *m_exportedRow; }

    QPushButton& openExport() { return *m_openExport; }

    QPushButton& openJournal() { return *m_openJournal; }

    QPushButton& showFolder() { return *m_showFolder; }

    QPushButton& clearMemory() { return *m_clearMemory; }

    /// The comparison sheet while it is open.
    JournalComparisonSheet* comparisonSheet() const;

    /// The export alert while it shows.
    QMessageBox* alert() const;

protected:
    void sync() override;
    void showEvent(QShowEvent* event) override;

private:
    /// Makes the content of `stage` anew; the page's handles then point into it.
    QWidget* buildStage(int stage);
    QWidget* stage(QVBoxLayout*& column, int index);
    QWidget* stageChoose();
    QWidget* stageRead();
    QWidget* stageExport();
    QWidget* row(const JournalEntry& entry);
    void syncRows(const std::vector<JournalEntry>& matches);
    void syncRead(const std::vector<JournalEntry>& matches);
    void syncSheets();

    JournalModel* m_model;
    RitualPageFlow* m_flow = nullptr;
    FilmCard* m_failure[3] = {};
    JournalFilters* m_filters = nullptr;
    QLineEdit* m_search = nullptr;
    QComboBox* m_period = nullptr;
    ToneLabel* m_count = nullptr;
    QWidget* m_dateRow = nullptr;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_until = nullptr;
    QPushButton* m_reset = nullptr;
    EmptyStateView* m_empty = nullptr;
    ToneLabel* m_noMatch = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QStringList m_rowIds;
    QList<QCheckBox*> m_rowChecks;
    QList<QPushButton*> m_rowReads;
    JournalReader* m_reader = nullptr;
    ToneLabel* m_readNothing = nullptr;
    JournalExportTools* m_tools = nullptr;
    RitualBoldButton* m_export = nullptr;
    ToneLabel* m_selectedCount = nullptr;
    QWidget* m_exportedRow = nullptr;
    QPushButton* m_openExport = nullptr;
    QPushButton* m_openJournal = nullptr;
    QPushButton* m_showFolder = nullptr;
    QPushButton* m_clearMemory = nullptr;
    JournalSheets m_sheets;
};
