#pragma once

#include <vector>

#include <QObject>

#include "app/viewmodels/window/WindowStyle.h"

class AccessibilityPrefs;
class JournalModel;
class QLabel;
class QPushButton;
class QWidget;
struct JournalEntry;

/// What the journal offers to do with its writings, as both layouts show it, in the look of the page's
/// layout: the export of the writings chosen with their count, the line of the last export with the way to
/// open it, and the buttons that open the journal, show its folder and clear the previous morning's resume.
/// Built in `parent` and bound to the model; the page places them and calls `sync` at each reading.
class JournalExportTools final : public QObject
{
    Q_OBJECT

public:
    JournalExportTools(JournalModel& model,
                       WindowStyle look,
                       const AccessibilityPrefs* prefs,
                       QWidget* parent);

    QPushButton& exportButton() const { return *m_export; }

    QLabel& selectedCount() const { return *m_selectedCount; }

    /// "Export enregistré." with the button that opens the file, shown once an export is made.
    QWidget& exportedRow() const { return *m_exportedRow; }

    QPushButton& openExport() const { return *m_openExport; }

    QPushButton& openJournal() const { return *m_openJournal; }

    QPushButton& showFolder() const { return *m_showFolder; }

    QPushButton& clearMemory() const { return *m_clearMemory; }

    /// Shows what can be done with `matches`, the writings listed.
    void sync(const std::vector<JournalEntry>& matches);

private:
    JournalModel& m_model;
    QPushButton* m_export = nullptr;
    QLabel* m_selectedCount = nullptr;
    QWidget* m_exportedRow = nullptr;
    QPushButton* m_openExport = nullptr;
    QPushButton* m_openJournal = nullptr;
    QPushButton* m_showFolder = nullptr;
    QPushButton* m_clearMemory = nullptr;
};
