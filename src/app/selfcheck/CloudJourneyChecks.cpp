/*
 * Checks that what a store saves can be read back from disk, by opening further stores on the same
 * sub-folder. The entry point first checks a refused consent, then a cloud restore with its undo,
 * the connection log and the first setup, and last readies the task fixtures and the fake network.
 * Results go into the shared run under fixed names. Stores of one folder overlap in time, since a
 * function keeps its named stores until it returns; in the restore and setup checks, writes to a
 * folder move to its newest store once that is open.
 */
#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/selfcheck/CheckGroups.h"
#include "app/selfcheck/CheckRun.h"
#include "app/selfcheck/TaskFixtures.h"
#include "app/services/local/LocalDeliveries.h"
#include "core/cloud/CloudBackup.h"
#include "core/cloud/CloudRestore.h"
#include "core/journal/JournalArchive.h"
#include "core/onboarding/SetupJourney.h"
#include "platform/Clock.h"

using namespace Qt::Literals::StringLiterals;

namespace {

/// Opens stores on one sub-folder of the throw-away folder, each as the application after a restart; their
/// seal keys and service keys stay in the throw-away folder as the check store's do.
class CloudJourneyFolder
{
public:
    CloudJourneyFolder(CheckRun& run, const QString& name, std::optional<bool> sealed)
        : m_run(run)
        , m_setup(run.setup())
    {
        m_setup.directory = QDir(run.folder()).filePath(name);
        m_setup.sealed = sealed;
        // The copied setup may carry the check store's vault; dropping it keeps the stores opened
        // here from sharing it.
        m_setup.credentialVault = nullptr;
    }

    // Two calls give separate objects over one folder, so a change made in the first shows in the
    // second through what was saved, not through shared memory.
    std::unique_ptr<Store> open() const { return std::make_unique<Store>(m_setup, m_run.keychain()); }

    QString path() const { return m_setup.directory; }

private:
    // Held by reference for its keychain: the run must outlive this object.
    CheckRun& m_run;
    Store::Setup m_setup;
};

/// The automation consent of the notes, asked of a question that refuses without asking anything of the
/// system.
std::optional<LocalDeliveries::Permission> refusedNotesPermission(CheckRun& run)
{
    LocalDeliveries local;
    std::optional<LocalDeliveries::Permission> result;
    // The second argument stands in for the real question. It ignores the command and answers with
    // a fixed code within the same call, so the outcome does not depend on the machine's own
    // consent settings.
    local.checkPermission(
        ConnectionKind::notes,
        [](const QStringList&, QObject*, std::function<void(std::optional<int>)> answer) { answer(-1743); },
        [&result](LocalDeliveries::Permission permission) { result = std::move(permission); });
    // The wait covers an answer that comes through the event loop as well as one already given.
    // Its verdict can be dropped because an empty `result` says the same, and the caller's check
    // fails on it.
    static_cast<void>(run.waitUntil([&result] { return result.has_value(); }));
    return result;
}

// Carries one recognisable step from an archive store through a backup into a sealed store, then
// undoes the restore from a store opened afterwards.
void checkSealedRestore(CheckRun& run)
{
    const CloudJourneyFolder sealed(run, u"sealed-recovery"_s, true);
    const CloudJourneyFolder source(run, u"archive-source"_s, std::nullopt);
    const QString cloud = QDir(run.folder()).filePath(u"fixture-cloud"_s);

    const std::unique_ptr<Store> target = sealed.open();
    Config off = target->config();
    off.enabled = false;
    static_cast<void>(target->update(off));
    static_cast<void>(target->update(AppState()));
    // Taken after both updates and before the restore, so its steps are the ones the undo has to
    // bring back.
    const Config before = target->config();

    const std::unique_ptr<Store> archive = source.open();
    Config archived = archive->config();
    archived.enabled = false;
    Step step;
    step.kind = StepKind::write;
    // The title is the marker that is followed: it goes into the archive here and must be the
    // first step's title in the sealed store after the restore.
    step.title = u"Étape archivée"_s;
    archived.steps = {step};
    static_cast<void>(archive->update(archived));

    const Result<QString, CloudBackup::Error> snapshot =
        CloudBackup::create(source.path(), archive->config(), cloud, run.clock().now());
    // Stays empty in two cases: the backup could not be created, or no restore could be made from
    // it for the target's configuration and folder.
    std::optional<CloudRestore> proposal;
    if (snapshot) {
        Result<CloudRestore, CloudBackup::Error> made =
            CloudRestore::make(*snapshot, target->config(), sealed.path());
        if (made) {
            proposal = std::move(*made);
        }
    }
    if (!proposal) {
        // Without a snapshot there is nothing to undo: that check is left out.
        run.set(u"cloud_restore_sealed_files_survive_native_restart"_s, false);
        return;
    }
    const bool restored = target->restoreCloud(*proposal);
    const std::unique_ptr<Store> restarted = sealed.open();
    const std::vector<Step>& steps = restarted->config().steps;
    // A true return from the restore is not enough: the signature file must exist, the reopened
    // store must report no tampering, and its first step must be the archived one. The emptiness
    // test comes before `front()`, which is undefined on an empty list.
    run.set(u"cloud_restore_sealed_files_survive_native_restart"_s,
            restored && QFileInfo::exists(QDir(sealed.path()).filePath(u"config.json.sig"_s))
                && restarted->tampered().isEmpty() && !steps.empty() && steps.front().title == step.title);

    const bool undone = restarted->undoCloudRestore();
    // Null when the undo failed. `undone` is therefore tested first below, before `again` is
    // dereferenced.
    const std::unique_ptr<Store> again = undone ? sealed.open() : nullptr;
    run.set(u"cloud_restore_sealed_undo_survives_native_restart"_s,
            undone && again->tampered().isEmpty() && restarted->config().steps == before.steps);
}

// Follows the log through three situations in one folder: two stages of one service, a permission
// without a delivery, and a change of key.
void checkConnectionEvidence(CheckRun& run)
{
    const CloudJourneyFolder folder(run, u"connection-evidence"_s, std::nullopt);
    const std::unique_ptr<Store> store = folder.open();
    const auto saveKey = [&store](const QString& key) {
        Config config = store->config();
        config.lifeOSKey = key;
        return store->update(config);
    };
    // Opens a new store for each question, so the answer comes from the saved log and not from the
    // memory of the store that recorded it.
    const auto latest = [&folder](ConnectionKind kind, const std::set<QString>& operations) {
        return folder.open()->connectionLog().latest(kind, operations);
    };

    bool recorded = saveKey(u"evidence-key-aaaa"_s);
    // The call stands before `&& recorded`, so it runs even when an earlier step failed, and one
    // failure still keeps the total false.
    recorded = store->recordConnection(ConnectionKind::lifeos, u"send"_s, false, u"network"_s) && recorded;
    recorded =
        store->recordConnection(ConnectionKind::lifeos, u"authentication"_s, true, u"ok"_s) && recorded;
    // The failed send and the later successful authentication are asked for separately: the newer
    // success must not hide the older failure.
    const auto send = latest(ConnectionKind::lifeos, {u"send"_s});
    const auto authentication = latest(ConnectionKind::lifeos, {u"authentication"_s});
    run.set(u"connection_stages_survive_native_restart"_s,
            recorded && send && send->outcome == ConnectionRecord::Outcome::failure && authentication
                && authentication->outcome == ConnectionRecord::Outcome::success);

    // Assigned afresh, so a failure above does not carry over. Only the permission stage is logged
    // for the notes, and asking for a handoff must then find nothing.
    recorded = store->recordConnection(ConnectionKind::notes, u"permission"_s, true, u"ok"_s);
    run.set(u"permission_does_not_confirm_delivery"_s,
            recorded && !latest(ConnectionKind::notes, {u"handoff"_s}));

    // The key goes from the "aaaa" value to the "bbbb" one. Both operations recorded under the
    // first key are asked for together, so one surviving record of either fails the check.
    recorded = saveKey(u"evidence-key-bbbb"_s);
    run.set(u"changed_key_forgets_all_operation_evidence"_s,
            recorded && !latest(ConnectionKind::lifeos, {u"authentication"_s, u"send"_s}));
}

// Walks one folder through the setup: fresh, saved half-way, code without trial, trial passed,
// then an interrupted writing. Later steps build on what the earlier ones saved, so their order
// matters.
void checkSetupJourney(CheckRun& run)
{
    const CloudJourneyFolder folder(run, u"setup-journey"_s, std::nullopt);
    const std::unique_ptr<Store> fresh = folder.open();
    run.set(u"journey_fresh_install_starts_disabled"_s,
            !fresh->config().enabled && !fresh->state().onboarded);

    Config proposed = SetupJourney::proposingFirstHour(fresh->config(), fresh->state());
    proposed.steps = {Step::defaultWrite()};
    proposed.resetHour = 8;
    bool saved = fresh->update(proposed);
    // Configuration and progress are saved by two separate updates; stage 2 from the one and hour
    // 8 from the other must both be found on reopening.
    AppState progress = fresh->state();
    progress.onboardingStage = 2;
    progress.onboardingTemplate = u"premier-matin"_s;
    saved = fresh->update(progress) && saved;
    const std::unique_ptr<Store> reopened = folder.open();
    run.set(u"journey_setup_reopens_at_saved_stage_and_hour"_s,
            saved && reopened->state().onboardingStage == 2 && reopened->config().resetHour == 8
                && !reopened->config().enabled);

    // A placeholder, never checked against any code.
    Config coded = reopened->config();
    coded.emergencyCodeHash = u"substitut"_s;
    coded.emergencySalt = u"substitut"_s;
    saved = reopened->update(coded);
    run.set(u"journey_code_without_trial_cannot_finish"_s,
            saved && !SetupJourney::canFinish(reopened->config(), reopened->state()));

    // The code saved above stays as it is. The trial and onboarding marks are what turn
    // `canFinish` from false to true, while the program must remain disabled and no day may count
    // as completed.
    AppState tried = reopened->state();
    tried.trialPassed = true;
    tried.onboarded = true;
    saved = reopened->update(tried);
    const std::unique_ptr<Store> finished = folder.open();
    run.set(u"journey_finished_setup_remains_disabled_after_restart"_s,
            saved && SetupJourney::canFinish(finished->config(), finished->state())
                && !finished->config().enabled && finished->state().completedDays.isEmpty());

    // An interrupted writing reaches the journal of the store opened after the restart.
    const std::unique_ptr<Store> interrupted = folder.open();
    // The draft takes its steps from the configuration saved during the setup, and its text is the
    // marker looked for in the journal.
    RitualDraft draft = RitualDraft::make(
        u"2026-10-26"_s, u"morning.2026-10-26"_s, interrupted->config().steps, 1, run.clock().now());
    draft.text = u"Écrit fictif à retrouver après interruption"_s;
    saved = interrupted->saveRitualDraft(draft);
    const std::unique_ptr<Store> resumed = folder.open();
    const bool archived = resumed->journalDraft(draft, true);
    QFile journal(resumed->journalPath());
    // A journal that cannot be opened leaves the text empty instead of ending the function, so the
    // result is still recorded under its name.
    const QString text = journal.open(QIODevice::ReadOnly) ? QString::fromUtf8(journal.readAll()) : QString();
    const std::vector<JournalEntry> entries = JournalArchive::entries(text);
    run.set(u"journey_recovered_input_is_archived_before_restart"_s,
            saved && archived
                && std::any_of(entries.begin(), entries.end(), [&draft](const JournalEntry& entry) {
                       return entry.body == draft.text;
                   }));
}

}  // namespace

void CheckGroups::cloudRestoreAndJourney(CheckRun& run)
{
    const std::optional<LocalDeliveries::Permission> permission = refusedNotesPermission(run);
    run.set(u"apple_permission_denial_uses_injected_preflight_without_events"_s,
            permission && !permission->success && permission->code == u"permission"_s);
    checkSealedRestore(run);
    checkConnectionEvidence(run);
    checkSetupJourney(run);
    prepareTaskChecks(run);
}

void CheckGroups::prepareTaskChecks(CheckRun& run)
{
    run.prepareTasks();
    run.network().setReply(ReliabilityNetwork::Reply::withStatus(200, R"({"id":"fictional-user"})"));
    // Cleared last, so that nothing recorded by the network up to here is counted by the task
    // checks.
    run.network().clearRecorded();
}
