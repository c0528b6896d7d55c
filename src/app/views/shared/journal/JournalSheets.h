#pragma once

#include <QCoreApplication>
#include <QPointer>

class JournalComparisonSheet;
class JournalModel;
class QMessageBox;
class QWidget;

/// The two windows a journal page opens over itself from its model: the comparison of a writing's versions
/// and the alert after an export that did not write. Closing either tells the model.
class JournalSheets final
{
    Q_DECLARE_TR_FUNCTIONS(JournalSheets)

public:
    /// Opens or closes the sheets after `model`, over `parent`.
    void sync(JournalModel& model, QWidget* parent);

    JournalComparisonSheet* comparison() const;

    QMessageBox* alert() const;

private:
    QPointer<JournalComparisonSheet> m_sheet;
    QPointer<QMessageBox> m_alert;
};
