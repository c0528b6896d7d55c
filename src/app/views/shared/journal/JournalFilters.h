#pragma once

#include <vector>

#include <QObject>
#include <QString>

#include "app/viewmodels/window/WindowStyle.h"

class AccessibilityPrefs;
class EmptyStateView;
class JournalDateRow;
class JournalModel;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
struct JournalEntry;

/// The journal's filters and what stands in for an empty list, as both layouts show them, in the look of the
/// page's layout: the search, the period picker with the count of writings, the two dates of a chosen period,
/// the reset button, the empty state and the line for filters that match nothing. Built in `parent` and bound
/// to the model; the page places them and calls `sync` at each reading.
class JournalFilters final : public QObject
{
    Q_OBJECT

public:
    JournalFilters(JournalModel& model, WindowStyle look, const AccessibilityPrefs* prefs, QWidget* parent);

    /// The name of the period picker, the label of its row.
    static QString periodName();

    QLineEdit& search() const { return *m_search; }

    QComboBox& period() const { return *m_period; }

    /// The period picker and the count of writings at the end of its row; in the film look with its label.
    QHBoxLayout& periodRow() const { return *m_periodRow; }

    QLabel& count() const { return *m_count; }

    JournalDateRow& dateRow() const { return *m_dateRow; }

    QPushButton& reset() const { return *m_reset; }

    EmptyStateView& empty() const { return *m_empty; }

    QLabel& noMatch() const { return *m_noMatch; }

    /// Shows the filters the model holds, without sending them back, and what `matches` leaves to say.
    void sync(const std::vector<JournalEntry>& matches);

private:
    JournalModel& m_model;
    QLineEdit* m_search = nullptr;
    QComboBox* m_period = nullptr;
    QHBoxLayout* m_periodRow = nullptr;
    QLabel* m_count = nullptr;
    JournalDateRow* m_dateRow = nullptr;
    QPushButton* m_reset = nullptr;
    EmptyStateView* m_empty = nullptr;
    QLabel* m_noMatch = nullptr;
};
