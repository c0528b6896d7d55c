#include "app/viewmodels/shared/SettingsActions.h"

#include <QCoreApplication>
#include <QJsonObject>

#include "app/viewmodels/lock/CodeBackoff.h"
#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/policy/Emergency.h"
#include "core/shell/PageRules.h"
#include "core/store/Store.h"
#include "core/text/Graphemes.h"

namespace {

class SettingsActionsTexts
{
    Q_DECLARE_TR_FUNCTIONS(SettingsActions)
};

constexpr qsizetype minimumCodeLength = 6;

/// `stored` with the settings that `draft` edited since `before` and that `committed` left as they were:
/// the user's unsaved edits, which a commit made from the stored settings must not drop.
Config storedWithPendingEdits(const Config& stored,
                              const Config& before,
                              const Config& draft,
                              const Config& committed)
{
    if (draft == before) {
        return stored;
    }
    const QJsonObject was = before.toJson();
    const QJsonObject edited = draft.toJson();
    const QJsonObject sent = committed.toJson();
    QJsonObject merged = stored.toJson();
    bool kept = false;
    for (auto key = edited.constBegin(); key != edited.constEnd(); ++key) {
        const QJsonValue earlier = was.value(key.key());
        if (key.value() != earlier && sent.value(key.key()) == earlier) {
            merged.insert(key.key(), key.value());
            kept = true;
        }
    }
    return kept ? Config::fromJson(merged).value_or(stored) : stored;
}

}  // namespace

namespace SettingsActions {

QString committedCodeText()
{
    return SettingsActionsTexts::tr(
        "Engagé : le code de secours reste celui de l’engagement jusqu’à sa fin.");
}

bool commit(const Config& config, Store& store, MainModel& model, DraftAfter after)
{
    const Config before = store.config();
    if (!store.update(config)) {
        model.settingsDraft().setSaveError(SettingsSaveFailure::text());
        return false;
    }
    model.settingsDraft().setSaveError(std::nullopt);
    // Edits kept in the draft differ from the stored settings: the window saves them again at once, and a
    // failure of that save shows its own error.
    model.settingsDraft().setDraft(
        after == DraftAfter::stored
            ? store.config()
            : storedWithPendingEdits(store.config(), before, model.settingsDraft().draft(), config));
    return true;
}

bool setEmergencyCode(
    Store& store, MainModel& model, const QDateTime& now, const Calendar& calendar, CodeBackoff& wait)
{
    const Config base = store.config();
    // The store would put the committed code back at once: saying "changed" would be false, so nothing is
    // hashed or written.
    const std::optional<Engagement> commitment = store.activeCommitment();
    if (commitment && commitment->emergencyCodeHash && !commitment->emergencyCodeHash->isEmpty()) {
        model.settingsDraft().setNotice(committedCodeText());
        return false;
    }
    const bool changing = base.hasEmergencyCode();
    if (changing) {
        // The current code is a guess like one typed on the lock: it waits the same wait and adds to it.
        if (wait.isBlocked()) {
            model.settingsDraft().setNotice(CodeBackoff::waitText());
            return false;
        }
        if (!Emergency::verify(model.codes().oldCode(), {base.emergencyCodeHash, base.emergencySalt})) {
            wait.recordFailure();
            model.settingsDraft().setNotice(SettingsActionsTexts::tr("Code actuel incorrect."));
            return false;
        }
        wait.recordSuccess();
    }
    if (Graphemes::count(model.codes().newCode()) < minimumCodeLength) {
        model.settingsDraft().setNotice(SettingsActionsTexts::tr("6 caractères minimum."));
        return false;
    }
    if (model.codes().newCode() != model.codes().confirmCode()) {
        model.settingsDraft().setNotice(SettingsActionsTexts::tr("Les deux codes ne correspondent pas."));
        return false;
    }

    Config next = base;
    next.emergencySalt = Emergency::makeSalt();
    const Result<QString, Emergency::HashError> hash =
        Emergency::hash(model.codes().newCode(), next.emergencySalt, Emergency::rounds);
    if (!hash) {
        model.settingsDraft().setSaveError(SettingsSaveFailure::text());
        model.settingsDraft().setNotice(SettingsSaveFailure::text());
        return false;
    }
    next.emergencyCodeHash = *hash;

    if (!changing) {
        // The ritual stays off until its activation is confirmed, and no lock comes the day the code is set.
        next.enabled = false;
        AppState state = store.state();
        state.lastUnlockedDay = PageRules::todayKey(now, base, std::nullopt, calendar);
        if (!store.update(state)) {
            model.settingsDraft().setSaveError(SettingsSaveFailure::text());
            model.settingsDraft().setNotice(SettingsSaveFailure::text());
            return false;
        }
    }
    if (!commit(next, store, model)) {
        model.settingsDraft().setNotice(SettingsSaveFailure::text());
        return false;
    }
    model.settingsDraft().setNotice(
        changing ? SettingsActionsTexts::tr("Code changé.")
                 : SettingsActionsTexts::tr(
                     "Code enregistré. Confirme l’activation depuis Aujourd’hui quand tu es prêt."));
    model.codes().setOldCode(QString());
    model.codes().setNewCode(QString());
    model.codes().setConfirmCode(QString());
    return true;
}

}  // namespace SettingsActions
