#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include "core/Result.h"
#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/model/RitualFolder.h"
#include "core/time/Calendar.h"

/// What the ritual editor does to whole folders: add one from a template, delete one, move a program up or
/// down, rename it, give it a colour and an icon, drop a block's pending change, and the one-line summary
/// of a folder. Pure operations on a copy of the settings being edited; both window layouts call them.
class FolderOperations
{
public:
    struct Added
    {
        Config config;
        Program program;
        /// The new folder's id, to open it in the editor.
        QString folderID;
    };

    struct Deletion
    {
        enum class Kind
        {
            /// Not now (or no such folder): nothing changes and nothing is said.
            refused,
            /// A night block stays until tonight's end: its removal is pending from tomorrow.
            pending,
            removed,
        };

        Kind kind = Kind::refused;
        Config config;
        /// The notice of a pending removal.
        QString notice;
    };

    /// The program of `templateID` appended to `draft`; the collision message when its window overlaps
    /// another folder (the morning ritual included).
    static Result<Added, QString> add(const Config& draft, const QString& templateID);

    /// Deletes the folder `folderID` of `draft`. Whether it may go now is judged with the stored settings
    /// and progress; a night block that is not `createdToday` gets a pending removal instead.
    static Deletion remove(const Config& draft,
                           const QString& folderID,
                           const QDateTime& now,
                           const Config& stored,
                           const AppState& state,
                           bool engaged,
                           bool createdToday,
                           const Calendar& calendar);

    /// The position of the folder's program in `draft.programs`; nothing for the morning folder or an
    /// unknown id.
    static std::optional<std::size_t> programIndex(const Config& draft, const QString& folderID);
    /// The program can move by `offset` places and stay in the list.
    static bool canMove(const Config& draft, const QString& folderID, int offset);
    /// Swaps the program with its neighbour `offset` places away; unchanged when that is impossible.
    static Config move(Config draft, const QString& folderID, int offset);
    /// Moves the program `draggedID` to the place of the program `targetID`: after it when dragged down,
    /// before it when dragged up. Unchanged when either is not a program of `draft`, or both are one.
    static Config drop(Config draft, const QString& draggedID, const QString& targetID);

    /// The name as typed: the morning name or the program's; empty for an unknown id.
    static QString name(const Config& draft, const QString& folderID);
    /// Writes the name as typed, night blocks included; an unknown id changes nothing.
    static Config rename(Config draft, const QString& folderID, const QString& name);
    /// Writes a given symbol, then a given colour; an absent argument leaves that field.
    static Config setLook(Config draft,
                          const QString& folderID,
                          const std::optional<QString>& symbol,
                          const std::optional<QString>& color);
    /// Drops a block's pending change (a removal too): the block keeps its schedule and stays.
    static Config keepCurrentSchedule(Config draft, const QString& folderID);

    /// The folder an enabled program's window collides with; nothing for the morning folder.
    static std::optional<QString> conflictName(const RitualFolder& folder, const Config& draft);
};
