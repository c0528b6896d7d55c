#pragma once

#include <optional>

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include "core/model/Config.h"

class MainModel;
class Store;

/// Turns the main window's draft into stored settings, and what the window says about it.
namespace DraftSave {

/// The draft as it may be stored: the fields that only their own actions change (the activation switch,
/// the emergency code) come back from `stored`; while a commitment runs, so do its frozen rules, and the
/// stored steps when the draft has none left.
Config guarded(Config draft, const Config& stored, bool engaged);

/// The model's draft as it may be stored at `now` (see `guarded`).
Config storable(const MainModel& model, const Store& store, const QDateTime& now);

/// Saves the model's draft the way the layout on show saves it (its `WindowPolicy`): one write, and one
/// message where that layout says a failure. Returns whether the settings were written.
[[nodiscard]] bool save(MainModel& model, Store& store, const QDateTime& now);

/// After a change of the model's draft: a window saves it at once, so only whether that worked is told;
/// without a window the draft is saved here. Returns whether the draft is stored.
[[nodiscard]] bool saveChange(MainModel& model, Store& store, const QDateTime& now);

/// Saves the model's draft through the settings commit. On success the draft becomes the settings as stored
/// and the error goes; on failure the draft keeps the user's edits and the error is shown in the window's
/// banner and in the ritual editor.
[[nodiscard]] bool saveShowingBanner(MainModel& model, Store& store, const QDateTime& now);

/// Whether the window should save now: only a draft that differs from the stored settings is written.
bool isDirty(const MainModel& model, const Store& store);

/// Drops the draft's unsaved edits and the error with them.
void revert(MainModel& model, const Store& store);

/// The window's subtitle: empty before the first save, then the time of the last one.
QString savedLabel(const std::optional<QDateTime>& savedAt, const QTimeZone& zone);

}  // namespace DraftSave
