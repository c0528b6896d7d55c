#pragma once

#include <QWidget>

#include "app/viewmodels/window/WindowStyle.h"

class AccessibilityPrefs;
class FolderEditorModel;
class QComboBox;
class SectionGroup;

/// The section "Pour débloquer" of a morning folder, in the look of its window layout: how many steps unlock
/// (when the folder lets the person choose), how long until the lock comes back, the note of a running
/// commitment and the rules' footer. Its rows are kept and shown again by `sync`, so a choice being made
/// keeps the keyboard.
class FolderUnlockSection final : public QWidget
{
    Q_OBJECT

public:
    FolderUnlockSection(WindowStyle look,
                        FolderEditorModel& folder,
                        const AccessibilityPrefs* prefs,
                        QWidget* parent = nullptr);

    /// Shows the folder's rules as they are now.
    void sync();

private:
    FolderEditorModel& m_folder;
    SectionGroup* m_group = nullptr;
    QComboBox* m_needed = nullptr;
    QComboBox* m_relock = nullptr;
    /// The commitment's note: a warning line of the layout's look.
    QWidget* m_note = nullptr;
};
