#pragma once

#include <vector>

#include <QWidget>

#include "core/model/Step.h"
#include "core/records/MorningMemory.h"

class LockModel;
class QPushButton;
class QToolButton;

/// What the user answered to the same step on a previous morning, in a group that opens on demand. Taking
/// the text or an item over only fills the editor or a free line: nothing is validated without the step's own
/// button.
class PreviousMorningCard final : public QWidget
{
    Q_OBJECT

public:
    PreviousMorningCard(
        LockModel& model, Step step, MorningMemory memory, MorningMemory::Entry previous, QWidget* parent);

    bool expanded() const;
    void setExpanded(bool expanded);

    /// "Reprendre ce texte"; null when the entry has no text.
    QPushButton* textButton() const { return m_textButton; }

    /// One "Reprendre : …" button per remembered item, in order.
    const std::vector<QPushButton*>& itemButtons() const { return m_itemButtons; }

private:
    void sync();
    int lineCount() const;

    LockModel& m_model;
    Step m_step;
    MorningMemory m_memory;
    MorningMemory::Entry m_previous;
    QToolButton* m_toggle = nullptr;
    QWidget* m_content = nullptr;
    QPushButton* m_textButton = nullptr;
    std::vector<QPushButton*> m_itemButtons;
};
