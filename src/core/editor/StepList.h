#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QUuid>

#include "core/model/Config.h"
#include "core/model/Step.h"

/// The steps of one folder as the editors change them: read and write a folder's steps, move, drop,
/// duplicate, replace and delete one step by its id. An id the list does not hold, or a move past either
/// end, changes nothing. A night block has no steps of its own: writing to it does nothing.
class StepList
{
public:
    explicit StepList(std::vector<Step> steps);

    /// The steps of the folder `folderID` of `config` (the morning steps for "matin").
    static StepList of(const Config& config, const QString& folderID);
    /// Writes the list into the folder `folderID`; false, and nothing written, for a night block or an
    /// unknown folder.
    bool storeInto(Config& config, const QString& folderID) const;

    const std::vector<Step>& steps() const { return m_steps; }

    std::optional<std::size_t> indexOf(const QUuid& id) const;
    const Step* find(const QUuid& id) const;

    /// Swaps the step with the one `offset` places away.
    bool move(const QUuid& id, int offset);
    /// Moves the step so that it stands before the step that was at `destination` (the list's size: last),
    /// as a drag and drop puts it.
    bool drop(const QUuid& id, std::size_t destination);
    /// Inserts right after the step a copy of it with a new id; returns that id.
    std::optional<QUuid> duplicate(const QUuid& id);
    /// Replaces the step that has the same id.
    bool replace(const Step& step);
    /// Removes the step; returns it with its former position.
    std::optional<std::pair<Step, std::size_t>> remove(const QUuid& id);
    void insert(Step step, std::size_t position);
    void append(Step step);

private:
    std::vector<Step> m_steps;
};
