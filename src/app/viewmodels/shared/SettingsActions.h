#pragma once

#include <QDateTime>
#include <QString>

#include "core/model/Config.h"
#include "core/time/Calendar.h"

class CodeBackoff;
class MainModel;
class Store;

/// The two roads by which the main window's pages write settings. `commit` is the only one for an edited
/// `Config`: the draft's save, the switch of the morning ritual and its disable confirmation, the activation
/// review and every later page go through it, so the draft always comes back as the settings were stored.
/// `setEmergencyCode` sets or changes the emergency code from the code fields of the model.
namespace SettingsActions {

/// What changing the code is answered while a commitment holds the code in force.
QString committedCodeText();

/// What the draft becomes after a successful commit.
enum class DraftAfter
{
    /// The settings as stored: the commit was the draft's own save.
    stored,
    /// The settings as stored, with the draft's edits that were not saved yet and that the commit did not
    /// carry (a switch or a code written over the stored settings after a failed save of other edits).
    keepingEdits,
};

/// Stores `config` (the store hardens it against a running commitment). Saved: the draft becomes the settings
/// as stored (see `DraftAfter`) and the save error goes; returns true. Not saved: the save error is set, the
/// draft keeps the user's edits; returns false.
[[nodiscard]] bool
commit(const Config& config, Store& store, MainModel& model, DraftAfter after = DraftAfter::keepingEdits);

/// Sets the first emergency code, or changes the code in force, from `oldCode`, `newCode` and
/// `confirmCode`. In this order, the first that fails decides the notice and nothing is written: a running
/// commitment holds the code; a code exists and `wait` still runs after wrong codes (the lock's wait, so
/// that the code fields are no way around it); a code exists and `oldCode` is not it, which `wait` counts;
/// the new code has fewer than 6 characters; it differs from its confirmation. The new code gets a fresh salt
/// and a PBKDF2 hash. The first code also switches the morning ritual off and marks today (`now`'s ritual day
/// in `calendar`) as unlocked, progress first. Returns true when the code was stored; the three fields are
/// then emptied and the notice says so. Every failure keeps what was typed.
[[nodiscard]] bool setEmergencyCode(
    Store& store, MainModel& model, const QDateTime& now, const Calendar& calendar, CodeBackoff& wait);

}  // namespace SettingsActions
