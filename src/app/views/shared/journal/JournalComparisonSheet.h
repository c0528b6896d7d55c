#pragma once

#include <vector>

#include <QDialog>
#include <QSize>

#include "core/journal/JournalEntry.h"

class AccessibilityPrefs;
class QBoxLayout;
class QComboBox;
class QLabel;
class QScrollArea;

/// The read-only sheet that puts two kept versions of one interrupted writing side by side, each picked
/// freely; it starts on the oldest version at the left and the latest at the right. It never edits the
/// journal. Closing it in any way is `finished`.
class JournalComparisonSheet final : public QDialog
{
    Q_OBJECT

public:
    /// The panels stand side by side from this width of the scroll area on, one above the other below it.
    static constexpr int sideBySideWidth = 660;

    JournalComparisonSheet(std::vector<JournalEntry> entries,
                           const AccessibilityPrefs* prefs,
                           QWidget* parent = nullptr);

    /// The sheet's size for a screen whose free area is `available` (none: no screen).
    static QSize sizeFor(const QSize& available);

    QComboBox& leftPicker() { return *m_panels[0].picker; }

    QComboBox& rightPicker() { return *m_panels[1].picker; }

    QLabel& leftBody() { return *m_panels[0].body; }

    QLabel& rightBody() { return *m_panels[1].body; }

    bool sideBySide() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Panel
    {
        QComboBox* picker = nullptr;
        QLabel* heading = nullptr;
        QLabel* body = nullptr;
    };

    QWidget* makePanel(Panel& panel, const QString& label, int initial, const AccessibilityPrefs* prefs);
    void showPanel(Panel& panel);
    void arrange();

    std::vector<JournalEntry> m_entries;
    Panel m_panels[2];
    QScrollArea* m_scroll = nullptr;
    QBoxLayout* m_row = nullptr;
};
