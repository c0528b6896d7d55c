/*
 * Checks that saving settings and setting the emergency code either reach the disk or leave the
 * stored values and the typed input as they were. `check` makes a fresh root folder and runs four
 * steps in order, each on a store and a window model of its own. A step makes writes fail by
 * putting something in the way on disk, looks at what the refused action left, clears the way and
 * tries again. Success is judged through a second store opened on the same folder, so the values
 * come from the files and not from memory.
 */
#include "app/selfcheck/SettingsActionsChecks.h"

#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include "app/selfcheck/CheckModels.h"
#include "app/viewmodels/lock/CodeBackoff.h"
#include "app/viewmodels/shared/SettingsActions.h"
#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/policy/Emergency.h"
#include "core/store/Store.h"
#include "core/store/StoreFiles.h"
#include "core/time/Calendar.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakePreferences.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Fixture codes, none of them ever used elsewhere. Only their lengths matter: the short one lies below the
// six-character minimum, every other one at or above it.
const QString fixtureCurrentCode = u"fixture-current-01"_s;
const QString fixtureWrongCode = u"fixture-wrong-current-24"_s;
const QString fixtureNewCode = u"fixture-renewed-18"_s;
const QString fixtureShortCode = u"short"_s;
const QString fixtureOtherConfirmation = u"fixture-other-confirm-24"_s;
const QString fixtureFirstCode = u"fixture-first-code20"_s;
const QString fixtureSecondFirstCode = u"fixture-second-first22"_s;
const QString fixtureSalt = u"fixture-salt-of-18"_s;

// Compares by way of the stored hash and salt, as the settings do not hold the code itself in
// plain form.
bool codeOpens(const QString& code, const Config& config)
{
    return Emergency::verify(code, {config.emergencyCodeHash, config.emergencySalt});
}

/// Moves the settings copy at `path` (when there is one) to `preserved` and puts a folder holding a file in
/// its place, which no write of the copy can replace.
bool blockSettingsCopy(const QString& path, const QString& preserved)
{
    // Having no copy yet is fine: there is nothing to set aside, and the folder alone blocks the
    // path.
    if (QFileInfo::exists(path) && !QFile::rename(path, preserved)) {
        return false;
    }
    if (!QDir().mkdir(path)) {
        return false;
    }
    QFile blocker(QDir(path).filePath(u"blocker"_s));
    // 28 is the length of the text. A short or failed write means the folder may not hold its
    // file, so the fixture counts as failed.
    return blocker.open(QIODevice::WriteOnly) && blocker.write("fixture-config-write-blocker") == 28;
}

bool restoreSettingsCopy(const QString& path, const QString& preserved)
{
    // The folder must go first, because `QFile::rename` does not replace what is already there.
    // When nothing was set aside, the path is simply left free, as it was before.
    if (!QDir(path).removeRecursively()) {
        return false;
    }
    return !QFileInfo::exists(preserved) || QFile::rename(preserved, path);
}

/// One run of the checks: the fixture root, what the stores and models are given, and the results so far.
class SettingsActionsRun
{
public:
    // The blocker is kept by reference and must outlive the run. `m_models` is built from the
    // member, since the parameter has been moved from by then; `m_root` must therefore stay
    // declared before it.
    SettingsActionsRun(QString root, const SettingsActionsChecks::Blocker& blocker)
        : m_root(std::move(root))
        , m_blocker(blocker)
        , m_models(m_root)
    {}

    // Filled as the steps go, so what was found before a broken fixture is still reported.
    std::map<QString, bool> results;

    /// Each step returns false when its fixture failed, which ends the run.
    bool committingSettings();
    // Starts from a stored code and tries one wrong input at a time, then a blocked write, then
    // the same input with the way clear.
    bool changingCode();
    // Blocks the whole store folder while a first code is set, so the progress cannot be saved
    // either.
    bool firstCodeWithoutProgress();
    // Blocks the settings file and its backup only, so the progress can be saved and the failure
    // lies with the settings alone.
    bool firstCodeWithoutSettingsFile();

private:
    QString folder(const QString& name) const { return QDir(m_root).filePath(name); }

    // Each call reads the folder afresh, which is how the steps see what was really saved. The
    // store's clock goes through this run, so no store may outlive it.
    std::unique_ptr<Store> open(const QString& name)
    {
        Store::Setup setup;
        setup.paths = m_models.paths();
        setup.directory = folder(name);
        setup.sealed = false;
        setup.ignoreEngagementFile = true;
        setup.now = [this] {
            return m_models.clock().now();
        };
        return std::make_unique<Store>(setup, m_keychain);
    }

    // The model is given the settings as they stand at this moment, so a fixture must update its
    // store before asking for one.
    std::unique_ptr<MainModel> model(const Store& store) { return m_models.make(store.config()); }

    bool setCode(Store& store, MainModel& model)
    {
        // Each attempt with a wait of its own: these checks are about the action's refusals, and the clock
        // here stands still, so a shared wait after the wrong current code would refuse every later attempt.
        FakePreferences attemptPreferences;
        CodeBackoff wait(m_models.clock(), attemptPreferences);
        return SettingsActions::setEmergencyCode(
            store, model, m_models.clock().now(), Calendar(QTimeZone::utc()), wait);
    }

    // Parks the folder beside itself: "config" becomes "config-parked". `restore` has to use the
    // same pair of names to bring it back.
    bool block(const QString& name) { return m_blocker.block(folder(name), folder(name + u"-parked"_s)); }

    bool restore(const QString& name) { return m_blocker.restore(folder(name), folder(name + u"-parked"_s)); }

    QString m_root;
    const SettingsActionsChecks::Blocker& m_blocker;
    CheckModels m_models;
    FakeKeychain m_keychain;
};

bool SettingsActionsRun::committingSettings()
{
    const std::unique_ptr<Store> store = open(u"config"_s);
    const std::unique_ptr<MainModel> model = this->model(*store);
    // Saved while writes still work, so that the refused commit has an earlier, different value to
    // preserve.
    Config named = store->config();
    named.morningName = u"Horaire initial fictif"_s;
    if (!store->update(named)) {
        return false;
    }
    Config requested = store->config();
    requested.morningName = u"Horaire demandé fictif"_s;
    requested.resetHour = 9;
    requested.resetMinute = 35;
    model->settingsDraft().setDraft(requested);
    // Taken after the draft is set and before the block: the store has to equal this copy once the
    // commit has failed.
    const Config stored = store->config();

    if (!block(u"config"_s)) {
        return false;
    }
    bool committed = SettingsActions::commit(requested, *store, *model);
    // The values in memory count here: a store that took over the new settings before its write
    // failed would differ from the copy.
    results[u"settings_action_failed_write_preserves_store"_s] = !committed && store->config() == stored;
    results[u"settings_action_failed_write_keeps_draft_and_error"_s] =
        !committed && model->settingsDraft().draft() == requested
        && model->settingsDraft().saveError().has_value();

    if (!restore(u"config"_s)) {
        return false;
    }
    // Commits the draft the model kept, not `requested`, so the retry also proves that the user's
    // input survived the failure.
    committed = SettingsActions::commit(model->settingsDraft().draft(), *store, *model);
    const Config onDisk = open(u"config"_s)->config();
    // The reopened store must show the new name and 9:35, and the earlier error must be gone from
    // the draft.
    results[u"settings_action_retry_persists_before_return"_s] =
        committed && !model->settingsDraft().saveError() && onDisk.morningName == u"Horaire demandé fictif"_s
        && onDisk.resetHour == 9 && onDisk.resetMinute == 35
        && model->settingsDraft().draft() == store->config();
    return true;
}

bool SettingsActionsRun::changingCode()
{
    const std::unique_ptr<Store> store = open(u"existing-code"_s);
    Config coded = store->config();
    // The same salt goes into the settings and into the hash below; with two different ones the
    // current code would not open.
    coded.emergencySalt = fixtureSalt;
    const Result<QString, Emergency::HashError> hash =
        Emergency::hash(fixtureCurrentCode, fixtureSalt, 600000);
    if (!hash) {
        return false;
    }
    coded.emergencyCodeHash = *hash;
    if (!store->update(coded)) {
        return false;
    }
    // Made only now, so that the model knows of the stored code.
    const std::unique_ptr<MainModel> model = this->model(*store);

    // The new code is long enough and its confirmation matches, which leaves the wrong current
    // code as the only ground for refusal.
    model->codes().setOldCode(fixtureWrongCode);
    model->codes().setNewCode(fixtureNewCode);
    model->codes().setConfirmCode(fixtureNewCode);
    bool changed = setCode(*store, *model);
    results[u"settings_code_wrong_current_refused"_s] =
        !changed && codeOpens(fixtureCurrentCode, store->config()) && !model->codes().newCode().isEmpty();

    // Now the current code is right and both new entries agree, so only the length of five
    // characters, below the minimum of six, can be refused.
    model->codes().setOldCode(fixtureCurrentCode);
    model->codes().setNewCode(fixtureShortCode);
    model->codes().setConfirmCode(fixtureShortCode);
    changed = setCode(*store, *model);
    results[u"settings_code_short_value_refused"_s] =
        !changed && codeOpens(fixtureCurrentCode, store->config());

    // The right current code is still in its field from the attempt before; only the confirmation
    // differs.
    model->codes().setNewCode(fixtureNewCode);
    model->codes().setConfirmCode(fixtureOtherConfirmation);
    changed = setCode(*store, *model);
    results[u"settings_code_mismatch_refused"_s] = !changed && codeOpens(fixtureCurrentCode, store->config());

    // With this the input has no fault left, so the next refusal can only come from the blocked
    // write.
    model->codes().setConfirmCode(model->codes().newCode());
    const Config stored = store->config();
    if (!block(u"existing-code"_s)) {
        return false;
    }
    changed = setCode(*store, *model);
    // Both directions are tested: the old code must still open and the new one must not, in the
    // settings held in memory.
    results[u"settings_code_failed_write_preserves_old_code"_s] =
        !changed && store->config() == stored && codeOpens(fixtureCurrentCode, store->config())
        && !codeOpens(fixtureNewCode, store->config());
    // All three fields must keep their text, so that the user can retry without typing again, and
    // the notice must carry the save failure's text.
    results[u"settings_code_failed_write_keeps_inputs"_s] =
        !changed && model->codes().oldCode() == fixtureCurrentCode
        && model->codes().newCode() == fixtureNewCode && model->codes().confirmCode() == fixtureNewCode
        && model->settingsDraft().saveError().has_value()
        && model->settingsDraft().notice() == SettingsSaveFailure::text();

    if (!restore(u"existing-code"_s)) {
        return false;
    }
    // Nothing is entered again: the retry uses the fields as the failure left them.
    changed = setCode(*store, *model);
    const Config onDisk = open(u"existing-code"_s)->config();
    // On disk the new code must have replaced the old one, and success, unlike failure, empties
    // all three fields.
    results[u"settings_code_retry_reloads_new_code"_s] =
        changed && codeOpens(fixtureNewCode, onDisk) && !codeOpens(fixtureCurrentCode, onDisk)
        && model->codes().oldCode().isEmpty() && model->codes().newCode().isEmpty()
        && model->codes().confirmCode().isEmpty() && !model->settingsDraft().saveError();
    return true;
}

bool SettingsActionsRun::firstCodeWithoutProgress()
{
    const std::unique_ptr<Store> store = open(u"first-code"_s);
    const std::unique_ptr<MainModel> model = this->model(*store);
    // No current code is entered, as this fresh store has none.
    model->codes().setNewCode(fixtureFirstCode);
    model->codes().setConfirmCode(fixtureFirstCode);
    if (!block(u"first-code"_s)) {
        return false;
    }
    bool set = setCode(*store, *model);
    // The progress write must be the one reported as failed, and neither a code hash nor the
    // enabled flag may appear in the settings.
    results[u"settings_first_code_requires_state_write"_s] =
        !set && store->stateWriteFailed() && store->config().emergencyCodeHash.isEmpty()
        && !store->config().enabled && model->codes().newCode() == fixtureFirstCode
        && model->settingsDraft().saveError().has_value();

    if (!restore(u"first-code"_s)) {
        return false;
    }
    set = setCode(*store, *model);
    const std::unique_ptr<Store> reopened = open(u"first-code"_s);
    // Both files count after reopening: the settings hold the code, and the progress holds a last
    // unlocked day. The lock must still be off, since setting a code alone does not enable it.
    results[u"settings_first_code_retry_is_durable_and_inactive"_s] =
        set && !reopened->config().enabled && codeOpens(fixtureFirstCode, reopened->config())
        && !reopened->state().lastUnlockedDay.isEmpty() && model->codes().newCode().isEmpty()
        && model->codes().confirmCode().isEmpty();
    return true;
}

bool SettingsActionsRun::firstCodeWithoutSettingsFile()
{
    // Opened before the block, so the store loads normally and only its later writes meet the
    // obstacle.
    const std::unique_ptr<Store> store = open(u"first-config-refusal"_s);
    const std::unique_ptr<MainModel> model = this->model(*store);
    model->codes().setNewCode(fixtureSecondFirstCode);
    model->codes().setConfirmCode(fixtureSecondFirstCode);

    // A folder in place of the settings file and of its backup copy, which a reading would take when the main
    // file fails: the progress can still be written, the settings cannot.
    const QDir dir(folder(u"first-config-refusal"_s));
    const QString settings = dir.filePath(QString::fromLatin1(Store::configFile));
    const QString preserved = dir.filePath(u"config-preserved.json"_s);
    // The parked backup takes its name from the parked settings file, which keeps the two copies
    // from landing on one path.
    const std::vector<std::pair<QString, QString>> settingsCopies{
        {settings, preserved},
        {StoreFiles::backupPath(settings), StoreFiles::backupPath(preserved)},
    };
    for (const auto& [copy, kept] : settingsCopies) {
        if (!blockSettingsCopy(copy, kept)) {
            return false;
        }
    }

    bool set = setCode(*store, *model);
    // The progress write must not be reported as failed here; that sets this case apart from the
    // blocked folder, where it must be.
    results[u"settings_first_code_config_failure_keeps_inputs"_s] =
        !set && !store->stateWriteFailed() && store->config().emergencyCodeHash.isEmpty()
        && !model->codes().newCode().isEmpty() && model->settingsDraft().saveError().has_value()
        && model->settingsDraft().notice() == SettingsSaveFailure::text();

    // Both paths are cleared before the retry, as either folder left in place could still stand in
    // the way of the save.
    for (const auto& [copy, kept] : settingsCopies) {
        if (!restoreSettingsCopy(copy, kept)) {
            return false;
        }
    }
    set = setCode(*store, *model);
    const Config onDisk = open(u"first-config-refusal"_s)->config();
    results[u"settings_first_code_config_retry_reloads"_s] = set && codeOpens(fixtureSecondFirstCode, onDisk)
                                                             && !onDisk.enabled
                                                             && model->codes().newCode().isEmpty();
    return true;
}

}  // namespace

namespace SettingsActionsChecks {

// Leaves a plain file where the folder was, so no path below it can be opened or created. The
// folder's contents wait untouched under `parking`, which must be a free name.
bool blockDirectory(const QString& folder, const QString& parking)
{
    if (!QDir().rename(folder, parking)) {
        return false;
    }
    QFile blocker(folder);
    // 26 is the length of the text; any other count means the blocker was not written in full.
    return blocker.open(QIODevice::WriteOnly) && blocker.write("fixture-only-write-blocker") == 26;
}

bool restoreDirectory(const QString& folder, const QString& parking)
{
    // The file has to go before the folder can take its name back. If the removal fails, the
    // rename is not tried and the folder stays parked.
    return QFile::remove(folder) && QDir().rename(parking, folder);
}

std::map<QString, bool> check(const QString& temporaryRoot, const Blocker& blocker)
{
    const QString root = QDir(temporaryRoot)
                             .filePath(QLatin1String(folderPrefix)
                                       + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    std::map<QString, bool> results;
    if (!QDir().mkpath(root)) {
        // Without a root folder no step can run, so this one false entry is the whole result.
        return {{u"settings_actions_fixture_completed"_s, false}};
    }
    {
        // The inner scope destroys the run, with its models and keychain, before the root folder
        // is removed.
        SettingsActionsRun run(root, blocker);
        // Stops at the first step whose fixture fails. If `changingCode` returns false, the two
        // first-code steps do not run and their names are missing from the map; the false
        // completion entry shows why.
        const bool completed = run.committingSettings() && run.changingCode()
                               && run.firstCodeWithoutProgress() && run.firstCodeWithoutSettingsFile();
        results = std::move(run.results);
        results[u"settings_actions_fixture_completed"_s] = completed;
    }
    QDir(root).removeRecursively();
    return results;
}

}  // namespace SettingsActionsChecks
