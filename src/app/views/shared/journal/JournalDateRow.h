#pragma once

#include <QWidget>

#include "app/viewmodels/window/WindowStyle.h"

class AccessibilityPrefs;
class JournalModel;
class QDateEdit;

/// The two dates of the journal's chosen period, "Du" and "Au", each with its label in the look of its
/// window layout. It starts at the model's dates; `JournalFilters` binds and shows them.
class JournalDateRow final : public QWidget
{
    Q_OBJECT

public:
    JournalDateRow(WindowStyle look,
                   const JournalModel& model,
                   const AccessibilityPrefs* prefs,
                   QWidget* parent = nullptr);

    QDateEdit& from() const { return *m_from; }

    QDateEdit& until() const { return *m_until; }

private:
    QDateEdit* m_from = nullptr;
    QDateEdit* m_until = nullptr;
};
