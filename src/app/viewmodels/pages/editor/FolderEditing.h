#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QUuid>

#include "core/editor/FolderOperations.h"
#include "core/editor/ProgramChange.h"
#include "core/model/RitualFolder.h"

struct PageContext;

/// The ritual editor's actions on whole folders, over the window's model: each one edits the draft, saves
/// it through the settings commit and leaves its refusal or notice in the model's folder message. The
/// film and the classic layouts both call these.
class FolderEditing
{
public:
    explicit FolderEditing(PageContext& context);

    /// The folder of the draft; nothing when the draft has no folder of that id.
    std::optional<RitualFolder> folder(const QString& id) const;
    /// The folder as stored, or the draft's while its creation is not saved yet: rules judge this one.
    std::optional<RitualFolder> reference(const QString& id) const;
    FolderState state(const QString& id) const;
    bool canDelete(const QString& id) const;

    /// Adds a folder from a template and opens it; a collision leaves the message instead.
    void add(const QString& templateID);
    /// Deletes the folder (outright, or a night block from tomorrow with its notice); silent when refused.
    void remove(const QString& id);
    void move(const QString& id, int offset);
    /// Moves the program `dragged` to the place of the program `target` (a row dropped on another).
    void drop(const QString& dragged, const QString& target);
    /// Runs the program-change rule for the program of `id`.
    void updateProgram(const QUuid& id, const ProgramChange::Edit& edit);
    /// The switch of a program folder; the morning folder's goes through the Today page's switch.
    void setEnabled(const QString& id, bool on);
    bool switchEnabled(const QString& id) const;

    QString name(const QString& id) const;
    void rename(const QString& id, const QString& name);
    void
    setLook(const QString& id, const std::optional<QString>& symbol, const std::optional<QString>& color);
    void keepCurrentSchedule(const QString& id);
    /// The morning ritual's time and days: refused, with the collision in the message, when an enabled
    /// program would then cover the morning time. False when refused (or the save failed).
    bool setMorningSchedule(qint64 hour, qint64 minute, const std::vector<qint64>& weekdays);

    /// Writes `config` as the draft and saves it when it differs from the stored settings. False when the
    /// save failed: the draft keeps the edit and `folderMessage` says the save failed.
    bool apply(const Config& config);

private:
    PageContext& m_context;
};
