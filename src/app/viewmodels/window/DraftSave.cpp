/*
 * Moves the window's draft into the store. `storable` works out whether a commitment is active and
 * lets `guarded` put the protected fields back; `saveShowingBanner` commits that result and
 * reports a failure, while `save` leaves the manner to the window's policy. `isDirty` compares the
 * raw draft, not the guarded one, with the stored settings.
 */
#include "app/viewmodels/window/DraftSave.h"

#include <QCoreApplication>
#include <QLocale>

#include "app/viewmodels/shared/SettingsActions.h"
#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/WindowPolicy.h"
#include "core/store/Store.h"

namespace DraftSave {

Config guarded(Config draft, const Config& stored, bool engaged)
{
    draft.enabled = stored.enabled;
    draft.emergencyCodeHash = stored.emergencyCodeHash;
    draft.emergencySalt = stored.emergencySalt;
    // Without an active commitment these four rules keep the draft's values, and an empty list of
    // steps goes through as it is.
    if (engaged) {
        draft.emergencyPerMonth = stored.emergencyPerMonth;
        draft.resetHour = stored.resetHour;
        draft.resetMinute = stored.resetMinute;
        draft.activeWeekdays = stored.activeWeekdays;
        // Only an empty list is replaced: with 4 stored steps, a draft of 1 step stays at 1, and a
        // draft of 0 gets the 4 back.
        if (draft.steps.empty()) {
            draft.steps = stored.steps;
        }
    }
    return draft;
}

Config storable(const MainModel& model, const Store& store, const QDateTime& now)
{
    // Both tests are needed: the model may still hold a commitment whose end has passed, and that
    // one freezes nothing.
    const bool engaged = model.commitment().engagement() && model.commitment().engagement()->isActive(now);
    return guarded(model.settingsDraft().draft(), store.config(), engaged);
}

bool save(MainModel& model, Store& store, const QDateTime& now)
{
    return WindowPolicy::current(model).save(model, store, now);
}

bool saveChange(MainModel& model, Store& store, const QDateTime& now)
{
    if (model.windowStyle()) {
        // Saving again would write a second time and say a failure twice.
        return !isDirty(model, store);
    }
    // A draft equal to the stored settings counts as saved and causes no write.
    return !isDirty(model, store) || save(model, store, now);
}

bool saveShowingBanner(MainModel& model, Store& store, const QDateTime& now)
{
    if (SettingsActions::commit(
            storable(model, store, now), store, model, SettingsActions::DraftAfter::stored)) {
        // Clears the folder message only when it is the save failure, so a message about something
        // else survives a successful save.
        if (model.ritualEditor().folderMessage() == SettingsSaveFailure::text()) {
            model.ritualEditor().setFolderMessage(std::nullopt);
        }
        return true;
    }
    model.ritualEditor().setFolderMessage(SettingsSaveFailure::text());
    return false;
}

bool isDirty(const MainModel& model, const Store& store)
{
    return model.settingsDraft().draft() != store.config();
}

void revert(MainModel& model, const Store& store)
{
    model.settingsDraft().setDraft(store.config());
    model.settingsDraft().setSaveError(std::nullopt);
}

QString savedLabel(const std::optional<QDateTime>& savedAt, const QTimeZone& zone)
{
    if (!savedAt) {
        return {};
    }
    // The instant is converted before its time is taken: saved at 12:30 UTC, it reads as 14:30 in
    // a zone two hours ahead.
    return QCoreApplication::translate("DraftSave", "Enregistré à %1")
        .arg(QLocale().toString(savedAt->toTimeZone(zone).time(), QLocale::ShortFormat));
}

}  // namespace DraftSave
