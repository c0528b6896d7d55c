#pragma once

#include <vector>

#include <QWidget>

#include "app/viewmodels/window/WindowStyle.h"

class AccessibilityPrefs;
class JournalModel;
class QLabel;
class QPushButton;
struct JournalEntry;

/// The writing being read in the journal, in the look of its window layout: its day, title and text, the
/// line of a kept version, and the buttons that compare or list the versions of a writing kept in several.
class JournalReader final : public QWidget
{
    Q_OBJECT

public:
    JournalReader(JournalModel& model,
                  WindowStyle look,
                  const AccessibilityPrefs* prefs,
                  QWidget* parent = nullptr);

    QLabel& title() const { return *m_title; }

    QLabel& body() const { return *m_body; }

    /// The line of a kept version.
    QLabel& version() const { return *m_versionText; }

    QPushButton& compareButton() const { return *m_compare; }

    QPushButton& versionsButton() const { return *m_versions; }

    /// Shows the writing read among `matches`; false when none is read (what holds the reader hides it).
    bool sync(const std::vector<JournalEntry>& matches);

private:
    JournalModel& m_model;
    QLabel* m_day = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_body = nullptr;
    /// The whole version line (the film look puts a symbol before its text).
    QWidget* m_version = nullptr;
    QLabel* m_versionText = nullptr;
    QPushButton* m_compare = nullptr;
    QPushButton* m_versions = nullptr;
};
