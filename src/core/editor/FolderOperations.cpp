/*
 * Computes edits to the folder list on copies of the draft settings and hands the changed copy
 * back, so the caller's draft stays as it was until it adopts the result. Programs are found by
 * their upper-case id text through programIndex, directly or by way of programOf. The morning
 * ritual is not in that list, so name, rename and setLook test its id first. Adding and deleting
 * also ask the ritual and block rules, which can refuse.
 */
#include "core/editor/FolderOperations.h"

#include <algorithm>

#include <QCoreApplication>

#include "core/policy/BlockChanges.h"
#include "core/policy/Blocks.h"
#include "core/policy/RitualConflicts.h"
#include "core/policy/Rituals.h"

namespace {

class FolderOperationsTexts
{
    Q_DECLARE_TR_FUNCTIONS(RitualEditor)
};

// The pointer leads into draft.programs, so it must not be kept once that vector grows, shrinks or
// is reordered. It is null for the morning ritual or an unknown id.
Program* programOf(Config& draft, const QString& folderID)
{
    const std::optional<std::size_t> index = FolderOperations::programIndex(draft, folderID);
    return index ? &draft.programs[*index] : nullptr;
}

}  // namespace

Result<FolderOperations::Added, QString> FolderOperations::add(const Config& draft, const QString& templateID)
{
    Program program = Rituals::make(templateID);
    // The collision is checked against the draft before the new program joins it.
    if (const std::optional<QString> other = Rituals::conflict(program, draft, false)) {
        return make_unexpected(Rituals::conflictMessage(*other));
    }
    Config changed = draft;
    changed.programs.push_back(program);
    // Same text form as programIndex compares with, so the returned id finds the new folder. It is
    // taken before program is moved from.
    const QString id = program.id.toString(QUuid::WithoutBraces).toUpper();
    return Added{std::move(changed), std::move(program), id};
}

FolderOperations::Deletion FolderOperations::remove(const Config& draft,
                                                    const QString& folderID,
                                                    const QDateTime& now,
                                                    const Config& stored,
                                                    const AppState& state,
                                                    bool engaged,
                                                    bool createdToday,
                                                    const Calendar& calendar)
{
    const std::optional<RitualFolder> folder = Rituals::folder(draft, folderID);
    // The folder is looked up in the draft, while the right to delete it is judged on the stored
    // settings, so an unsaved edit does not count there.
    if (!folder || !Rituals::canDelete(*folder, now, stored, state, engaged, calendar)) {
        return {Deletion::Kind::refused, draft, {}};
    }
    const Program& program = *folder->program;
    // A block created today skips this branch and is erased at once, like an ordinary program.
    if (program.isBlock() && !createdToday) {
        const std::optional<Program> removal = Blocks::proposeDelete(program, now, state, calendar);
        if (!removal) {
            return {Deletion::Kind::refused, draft, {}};
        }
        // The entry is replaced in place, so the block keeps its position in the list while its
        // removal is pending.
        Config changed = draft;
        *programOf(changed, folderID) = *removal;
        return {
            Deletion::Kind::pending,
            std::move(changed),
            FolderOperationsTexts::tr("Suppression enregistrée : le blocage s'arrête à partir de demain.")};
    }
    Config changed = draft;
    std::erase_if(changed.programs, [&](const Program& p) {
        return p.id.toString(QUuid::WithoutBraces).toUpper() == folderID;
    });
    return {Deletion::Kind::removed, std::move(changed), {}};
}

std::optional<std::size_t> FolderOperations::programIndex(const Config& draft, const QString& folderID)
{
    for (std::size_t i = 0; i < draft.programs.size(); ++i) {
        if (draft.programs[i].id.toString(QUuid::WithoutBraces).toUpper() == folderID) {
            return i;
        }
    }
    return std::nullopt;
}

bool FolderOperations::canMove(const Config& draft, const QString& folderID, int offset)
{
    const std::optional<std::size_t> index = programIndex(draft, folderID);
    if (!index) {
        return false;
    }
    // Computed as signed: index 0 with offset -1 gives -1 and is refused, where an unsigned sum
    // would wrap to a huge index.
    const auto target = static_cast<qint64>(*index) + offset;
    return target >= 0 && target < static_cast<qint64>(draft.programs.size());
}

Config FolderOperations::move(Config draft, const QString& folderID, int offset)
{
    if (canMove(draft, folderID, offset)) {
        const std::size_t index = *programIndex(draft, folderID);
        // A negative offset wraps when cast, and the unsigned sum wraps back: index 2 with offset
        // -1 gives 1. canMove has already proved the target in range. This is an exchange, not a
        // shift: offset 2 from the first place turns A, B, C into C, B, A.
        std::swap(draft.programs[index], draft.programs[index + static_cast<std::size_t>(offset)]);
    }
    return draft;
}

Config FolderOperations::drop(Config draft, const QString& draggedID, const QString& targetID)
{
    const std::optional<std::size_t> from = programIndex(draft, draggedID);
    const std::optional<std::size_t> to = programIndex(draft, targetID);
    if (!from || !to || *from == *to) {
        return draft;
    }
    // In A, B, C, D, dragging A (0) onto C (2) leaves B, C, D and inserts at 2, giving B, C, A, D.
    // Dragging D (3) onto B (1) gives A, D, B, C. When the target is last, its index equals the
    // shortened size, which is still a valid insertion point.
    Program dragged = std::move(draft.programs[*from]);
    draft.programs.erase(draft.programs.begin() + static_cast<std::ptrdiff_t>(*from));
    // With the dragged program out of the list, the target's index is its place either way.
    draft.programs.insert(draft.programs.begin() + static_cast<std::ptrdiff_t>(*to), std::move(dragged));
    return draft;
}

QString FolderOperations::name(const Config& draft, const QString& folderID)
{
    if (folderID == QLatin1String(RitualFolder::morningID)) {
        return draft.morningName;
    }
    const std::optional<std::size_t> index = programIndex(draft, folderID);
    return index ? draft.programs[*index].name : QString();
}

Config FolderOperations::rename(Config draft, const QString& folderID, const QString& name)
{
    if (folderID == QLatin1String(RitualFolder::morningID)) {
        draft.morningName = name;
    } else if (Program* program = programOf(draft, folderID)) {
        program->name = name;
    }
    return draft;
}

Config FolderOperations::setLook(Config draft,
                                 const QString& folderID,
                                 const std::optional<QString>& symbol,
                                 const std::optional<QString>& color)
{
    // Both pointers lead into the by-value draft, so the writes below land in the copy that is
    // returned.
    QString* symbolField = nullptr;
    QString* colorField = nullptr;
    if (folderID == QLatin1String(RitualFolder::morningID)) {
        symbolField = &draft.morningSymbol;
        colorField = &draft.morningColor;
    } else if (Program* program = programOf(draft, folderID)) {
        symbolField = &program->symbol;
        colorField = &program->color;
    } else {
        return draft;
    }
    // Presence decides, not content: an empty string that is given does overwrite the field.
    if (symbol) {
        *symbolField = *symbol;
    }
    if (color) {
        *colorField = *color;
    }
    return draft;
}

Config FolderOperations::keepCurrentSchedule(Config draft, const QString& folderID)
{
    if (Program* program = programOf(draft, folderID)) {
        // The change and its start day are cleared together, so no day is left behind without a
        // change to apply.
        program->pending.reset();
        program->pendingFrom.clear();
    }
    return draft;
}

std::optional<QString> FolderOperations::conflictName(const RitualFolder& folder, const Config& draft)
{
    // A disabled program reports no collision, whatever its window.
    if (!folder.program || !folder.program->enabled) {
        return std::nullopt;
    }
    return Rituals::conflict(*folder.program, draft, false);
}
