/*
 * Each edit starts from the settings draft, has a rule build a changed configuration from it, then
 * goes through apply, which writes the draft and saves in the same call. Only the morning switch
 * takes another way, through MorningSwitch. State and deletion are judged on the stored folder
 * instead, so an edit that sits unsaved in the draft does not change the verdict. Refusals and
 * notices go to the ritual editor's folder message. A notice is set only after a save that worked,
 * because a failed save leaves a message of its own.
 */
#include "app/viewmodels/pages/editor/FolderEditing.h"

#include <algorithm>

#include "app/viewmodels/pages/MorningSwitch.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/DraftSave.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/policy/Blocks.h"
#include "core/policy/RitualConflicts.h"
#include "core/policy/RitualStates.h"
#include "core/policy/Rituals.h"
#include "core/store/Store.h"

FolderEditing::FolderEditing(PageContext& context)
    : m_context(context)
{}

std::optional<RitualFolder> FolderEditing::folder(const QString& id) const
{
    return Rituals::folder(m_context.model.settingsDraft().draft(), id);
}

std::optional<RitualFolder> FolderEditing::reference(const QString& id) const
{
    // A new folder whose save failed exists only in the draft. Without the fallback its state
    // would read as off and it could not be deleted.
    std::optional<RitualFolder> stored = Rituals::folder(m_context.store.config(), id);
    return stored ? stored : folder(id);
}

FolderState FolderEditing::state(const QString& id) const
{
    // An id found neither in the store nor in the draft reads as off, so callers need no check of
    // their own.
    const std::optional<RitualFolder> found = reference(id);
    if (!found) {
        return FolderState::of(FolderState::Kind::off);
    }
    return Rituals::state(*found,
                          m_context.now(),
                          m_context.store.config(),
                          m_context.store.state(),
                          m_context.model.commitment().engagement(),
                          m_context.calendar());
}

bool FolderEditing::canDelete(const QString& id) const
{
    const std::optional<RitualFolder> found = reference(id);
    // The test on found comes first: it refuses an unknown id and keeps the dereference after it
    // valid.
    return found
           && Rituals::canDelete(*found,
                                 m_context.now(),
                                 m_context.store.config(),
                                 m_context.store.state(),
                                 m_context.engaged(),
                                 m_context.calendar());
}

void FolderEditing::add(const QString& templateID)
{
    MainModel& model = m_context.model;
    // The operation returns a new configuration and leaves the draft alone, so a refusal only has
    // to set the message.
    const Result<FolderOperations::Added, QString> added =
        FolderOperations::add(model.settingsDraft().draft(), templateID);
    if (!added) {
        model.ritualEditor().setFolderMessage(added.error());
        return;
    }
    // Cleared before apply, not after: clearing later would wipe the message of a failed save.
    model.ritualEditor().setFolderMessage(std::nullopt);
    if (added->program.isBlock()) {
        // The block is noted under today's key; remove asks with the key of its own day whether
        // the block is still new.
        model.newBlocks().add(added->program.id, Blocks::dayKey(m_context.now(), m_context.calendar()));
    }
    apply(added->config);
    // The folder opens even when the save failed, since the draft holds it by then.
    model.ritualEditor().setFolderID(added->folderID);
}

void FolderEditing::remove(const QString& id)
{
    MainModel& model = m_context.model;
    // Read before the draft changes: once the deletion is applied the folder can no longer be
    // looked up, and its program id is still needed below.
    const std::optional<RitualFolder> found = folder(id);
    const bool createdToday =
        found && found->program
        && model.newBlocks().isNew(found->program->id, Blocks::dayKey(m_context.now(), m_context.calendar()));
    const FolderOperations::Deletion deletion = FolderOperations::remove(model.settingsDraft().draft(),
                                                                         id,
                                                                         m_context.now(),
                                                                         m_context.store.config(),
                                                                         m_context.store.state(),
                                                                         m_context.engaged(),
                                                                         createdToday,
                                                                         m_context.calendar());
    // The confirmation question closes whatever the outcome, a refusal included.
    model.ritualEditor().setAskDeleteFolder(std::nullopt);
    switch (deletion.kind) {
    case FolderOperations::Deletion::Kind::refused:
        return;
    case FolderOperations::Deletion::Kind::pending:
        // A failed save leaves its own message: the deletion was not recorded.
        if (apply(deletion.config)) {
            model.ritualEditor().setFolderMessage(deletion.notice);
        }
        return;
    case FolderOperations::Deletion::Kind::removed:
        if (found && found->program) {
            model.newBlocks().forget(found->program->id);
        }
        apply(deletion.config);
        // Only the open folder's own deletion closes the editor; removing another folder leaves
        // the open one in place.
        if (model.ritualEditor().folderID() == id) {
            model.ritualEditor().setFolderID(std::nullopt);
        }
        return;
    }
}

void FolderEditing::move(const QString& id, int offset)
{
    apply(FolderOperations::move(m_context.model.settingsDraft().draft(), id, offset));
}

void FolderEditing::drop(const QString& dragged, const QString& target)
{
    apply(FolderOperations::drop(m_context.model.settingsDraft().draft(), dragged, target));
}

void FolderEditing::updateProgram(const QUuid& id, const ProgramChange::Edit& edit)
{
    MainModel& model = m_context.model;
    const Calendar calendar = m_context.calendar();
    // The rule sees the stored state, the current time and the blocks created today, and the draft
    // stays untouched until its outcome is known.
    const ProgramChange change(
        m_context.store.state(), m_context.now(), calendar, model.newBlocks(), m_context.locale());
    const ProgramChange::Outcome outcome = change.apply(model.settingsDraft().draft(), id, edit);
    switch (outcome.kind) {
    case ProgramChange::Outcome::Kind::unknown:
        return;
    case ProgramChange::Outcome::Kind::refused:
        model.ritualEditor().setFolderMessage(outcome.message);
        return;
    case ProgramChange::Outcome::Kind::applied:
        // An applied change drops any older refusal first, so that a save failure reported by
        // apply stays visible.
        model.ritualEditor().setFolderMessage(std::nullopt);
        apply(outcome.config);
        return;
    case ProgramChange::Outcome::Kind::deferred:
        // The message says the change waits, which is true only once it has been saved.
        if (apply(outcome.config)) {
            model.ritualEditor().setFolderMessage(outcome.message);
        }
        return;
    }
}

bool FolderEditing::switchEnabled(const QString& id) const
{
    // An engagement freezes every switch, the morning's included. Without one, the morning can be
    // switched even while due, but a program that is due cannot.
    if (m_context.engaged()) {
        return false;
    }
    return id == QLatin1String(RitualFolder::morningID) || state(id).kind != FolderState::Kind::due;
}

void FolderEditing::setEnabled(const QString& id, bool on)
{
    // Checked again here because the folder may have become due, or an engagement begun, since the
    // switch was drawn.
    if (!switchEnabled(id)) {
        return;
    }
    if (id == QLatin1String(RitualFolder::morningID)) {
        // The disable panel with its code lives on the Today page.
        if (MorningSwitch::set(m_context, on) == MorningSwitch::Outcome::askedForCode) {
            m_context.open(Page::today);
        }
        return;
    }
    if (const std::optional<RitualFolder> found = folder(id); found && found->program) {
        updateProgram(found->program->id, ProgramChange::setEnabled(on));
    }
}

QString FolderEditing::name(const QString& id) const
{
    return FolderOperations::name(m_context.model.settingsDraft().draft(), id);
}

void FolderEditing::rename(const QString& id, const QString& name)
{
    apply(FolderOperations::rename(m_context.model.settingsDraft().draft(), id, name));
}

void FolderEditing::setLook(const QString& id,
                            const std::optional<QString>& symbol,
                            const std::optional<QString>& color)
{
    apply(FolderOperations::setLook(m_context.model.settingsDraft().draft(), id, symbol, color));
}

void FolderEditing::keepCurrentSchedule(const QString& id)
{
    // An id with no program in the draft leaves here, before anything is saved or the message is
    // cleared.
    if (!FolderOperations::programIndex(m_context.model.settingsDraft().draft(), id)) {
        return;
    }
    if (apply(FolderOperations::keepCurrentSchedule(m_context.model.settingsDraft().draft(), id))) {
        m_context.model.ritualEditor().setFolderMessage(std::nullopt);
    }
}

bool FolderEditing::setMorningSchedule(qint64 hour, qint64 minute, const std::vector<qint64>& weekdays)
{
    MainModel& model = m_context.model;
    Config copy = model.settingsDraft().draft();
    copy.resetHour = hour;
    copy.resetMinute = minute;
    copy.activeWeekdays = weekdays;
    // The test runs on the copy because coversMorning takes the morning time from the
    // configuration it is given: a move from 7:00 to 23:00 must be judged at 23:00. Disabled
    // programs are passed over, and the first enabled one that collides is named in the message.
    const auto covering = std::ranges::find_if(copy.programs, [&copy](const Program& program) {
        return program.enabled && Rituals::coversMorning(program, copy);
    });
    if (covering != copy.programs.end()) {
        model.ritualEditor().setFolderMessage(Rituals::conflictMessage(covering->name));
        // Leaving before apply keeps the former time and days in the draft.
        return false;
    }
    model.ritualEditor().setFolderMessage(std::nullopt);
    return apply(copy);
}

bool FolderEditing::apply(const Config& config)
{
    MainModel& model = m_context.model;
    // The draft must be set first: saveChange is given no configuration and finds the edit in the
    // model. Nothing is rolled back when the save fails.
    model.settingsDraft().setDraft(config);
    return DraftSave::saveChange(model, m_context.store, m_context.now());
}
