#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QUuid>

#include "core/model/Step.h"

struct PageContext;
class FolderEditing;

/// The steps of the folder open in the ritual editor (the morning folder when none is open), as the step
/// cards, the composer and the drag and drop of the editor change them. Every change goes to the draft and
/// is saved; a night block's steps are never written.
class StepListEditing
{
public:
    StepListEditing(PageContext& context, FolderEditing& folders);

    /// "matin" when no folder is open.
    QString folderID() const;
    std::vector<Step> steps() const;
    void setSteps(const std::vector<Step>& steps);

    /// The step of that id, or a new writing step standing in for one the folder does not hold.
    Step step(const QUuid& id) const;
    /// Replaces the step of the same id; nothing when the folder does not hold it.
    void setStep(const Step& step);

    bool canMove(const QUuid& id, int offset) const;
    void move(const QUuid& id, int offset);
    /// Drag and drop: the step goes before the one at `destination` (the count: to the end).
    void drop(const QUuid& id, std::size_t destination);
    void duplicate(const QUuid& id);
    /// False for the morning folder while a commitment holds its signed number of steps.
    bool canRemove() const;
    void remove(const QUuid& id);
    /// Appends a new step of `kind`; its id, or nothing for a night block.
    std::optional<QUuid> append(StepKind kind);

    // The step cards act on the folder they show, which they name.

    /// The last step deleted from a card, and where it stood.
    struct Deleted
    {
        Step step;
        QString folder;
        std::size_t index = 0;
    };

    /// A commitment holds the morning folder at its signed number of steps: none may go.
    bool deleteLocked(const QString& folder) const;
    /// The same for switching `step` off: only enabled steps count.
    bool switchLocked(const Step& step, const QString& folder) const;
    void setEnabled(const QUuid& id, bool enabled, const QString& folder);
    /// Deletes the step and keeps it, with its place, for one undo (replacing any earlier one).
    void deleteStep(const QUuid& id, const QString& folder);

    const std::optional<Deleted>& deleted() const { return m_deleted; }

    /// Puts the kept step back at its place, or last when the list has become shorter; forgets it either way.
    void restoreDeleted();
    /// A card dropped on another: the dragged step (its id as text) takes the target's place. False when
    /// refused: no id, its own card, or a step of another folder.
    bool dropOn(const QString& dragged, const QUuid& target, const QString& folder);

private:
    template <typename Change>
    void change(Change&& change);
    template <typename Change>
    void changeIn(const QString& folder, Change&& change);

    PageContext& m_context;
    FolderEditing& m_folders;
    std::optional<Deleted> m_deleted;
};
