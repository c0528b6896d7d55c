/*
 * Shows the state of the local journal and of the copies in the synced folder, and drives
 * restoring a copy and undoing that restore. Slow reads (`inspectLocal`, `load`) run off the
 * window's thread and deliver their result in a callback; restore and undo are queued on the
 * window's thread because they use the store. A restore needs `choose` first, which builds the
 * proposal that the comparison, the step list and `restore` all read. `m_restoring` is shared by
 * restore and undo, so neither can start while the other is pending. Views refresh on `changed`.
 */
#include "app/viewmodels/shared/CloudRecoveryModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/viewmodels/shared/OffThread.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/shared/SettingsRestorePreview.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/journal/JournalSource.h"
#include "core/store/Store.h"
#include "core/support/RecoverySummary.h"

using namespace Qt::StringLiterals;

namespace {

// The presence of this file in the store's directory is what makes the undo available.
constexpr char cloudRestoreMarkerName[] = "cloud-restore-last.json";

}  // namespace

CloudRecoveryModel::CloudRecoveryModel(PageContext& context,
                                       std::function<void()> refreshed,
                                       std::function<void()> openJournal,
                                       QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_refreshed(std::move(refreshed))
    , m_openJournal(std::move(openJournal))
{
    Store& store = context.store;
    // Taken before the connection below, so the first `stateChanged` is compared with the real
    // count and not with a default.
    m_historySize = static_cast<int>(store.state().history.size());
    connect(&store, &Store::cloudRestoreRevisionChanged, this, &CloudRecoveryModel::inspectLocal);
    // State changes that leave the history's length alone skip the journal read; going from 12
    // entries to 13 triggers one.
    connect(&store, &Store::stateChanged, this, [this] {
        const int size = static_cast<int>(m_context.store.state().history.size());
        if (size != m_historySize) {
            m_historySize = size;
            inspectLocal();
        }
    });
    // These signals only ask the views to read again: the answers that depend on them are taken
    // from the store at each call, so no new inspection is needed.
    for (auto signal : {&Store::configChanged,
                        &Store::connectionLogChanged,
                        &Store::cloudRecoveryBlockedChanged,
                        &Store::pendingLocalWritesChanged,
                        &Store::credentialErrorChanged}) {
        connect(&store, signal, this, &CloudRecoveryModel::changed);
    }
    inspectLocal();
}

CloudRecoveryModel::~CloudRecoveryModel() = default;

CloudRecoveryModel* CloudRecoveryModel::forWindow(PageContext& context, QObject* parent)
{
    // The callbacks hold `context` by reference, so it must outlive the model. With a parent, Qt
    // deletes the model; without one, the caller owns it. The refresh callback replaces the
    // settings draft with the stored settings, so the draft doesn't keep values from before a
    // restore.
    return new CloudRecoveryModel(
        context,
        [&context] { context.model.settingsDraft().setDraft(context.store.config()); },
        [&context] { context.open(Page::journal); },
        parent);
}

QString CloudRecoveryModel::cloudFolder() const
{
    return m_context.cloudRoot.isEmpty() ? QString() : m_context.cloudRoot + u"/Zelmar"_s;
}

QString CloudRecoveryModel::syncedFolder() const
{
    const QFileInfo root(m_context.cloudRoot);
    // `exists` follows links, so a link whose target is gone yields an empty folder, just like no
    // root at all.
    if (m_context.cloudRoot.isEmpty() || !root.exists()) {
        return {};
    }
    return root.isSymLink() ? root.symLinkTarget() : root.absoluteFilePath();
}

void CloudRecoveryModel::chooseSyncedFolder(const QString& chosen)
{
    const QString root = m_context.cloudRoot;
    if (chosen.isEmpty() || root.isEmpty()) {
        return;
    }
    const QFileInfo info(root);
    // A real folder is the user's own: it is never replaced, only a link of ours is.
    if (info.exists() && !info.isSymLink()) {
        setMessage(tr("Un dossier synchronisé est déjà en place ; il est gardé tel quel."));
        return;
    }
    // A link is removed first because `QFile::link` doesn't overwrite an existing name. Removing
    // it deletes the link alone, never the folder it points to. A broken link also comes through
    // here, since `exists` is false for it while `isSymLink` is true.
    if (info.isSymLink() && !QFile::remove(root)) {
        setMessage(tr("Le dossier synchronisé n’a pas pu être changé."));
        return;
    }
    // Creating a link doesn't create its parent folders, so they are made beforehand.
    QDir().mkpath(info.absolutePath());
    if (!QFile::link(QDir(chosen).absolutePath(), root)) {
        setMessage(tr("Le dossier synchronisé n’a pas pu être changé."));
        return;
    }
    setMessage(tr("Dossier synchronisé choisi : %1").arg(QDir(chosen).dirName()));
    if (m_refreshed) {
        m_refreshed();
    }
}

void CloudRecoveryModel::inspectLocal()
{
    // The journal is read off the window's thread, as a regular file within its bound: its place may hold a
    // pipe that never answers or gigabytes.
    ++m_inspections;
    // The path is captured before the work starts, so the worker never touches the store. The
    // count rises per request and falls per result, so overlapping inspections stay counted until
    // the last one ends.
    runOffThread(
        this,
        [path = m_context.store.journalPath()] { return JournalSource::read(path).outcome; },
        [this](JournalSource::Reading::Outcome outcome) {
            --m_inspections;
            // Any outcome but `missing` counts as an existing journal; only `text` counts as
            // readable. A journal that is present but not readable text therefore gets its own
            // message.
            m_journalExists = outcome != JournalSource::Reading::Outcome::missing;
            m_journalReadable = outcome == JournalSource::Reading::Outcome::text;
            m_checkpointAvailable = m_context.store.loadRitualDraft().has_value();
            m_inspectedAt = m_context.now();
            emit changed();
        });
}

QString CloudRecoveryModel::localMessage() const
{
    // The order is the priority: a blocked recovery hides pending writes, and both hide the
    // journal's state, which matters only once the store itself has nothing waiting.
    if (m_context.store.cloudRecoveryBlocked()) {
        return tr(
            "Une restauration interrompue attend sa récupération. Les copies privées sont conservées ; aucun "
            "nouveau réglage n’est enregistré.");
    }
    if (m_context.store.pendingLocalWrites()) {
        return tr("Un enregistrement local reste à réessayer. Garde Zelmar ouvert.");
    }
    if (m_journalExists && m_journalReadable) {
        return tr("Journal lisible sur cet ordinateur. Cela ne confirme pas une copie dans le dossier "
                  "synchronisé.");
    }
    if (m_journalExists) {
        return tr("Journal illisible sur cet ordinateur : conserve les fichiers et demande de l’aide.");
    }
    return tr("Aucun journal enregistré pour le moment.");
}

QString CloudRecoveryModel::cloudMessage() const
{
    // Only the latest record among the copy and verify actions counts, so a newer failure takes
    // precedence over an older success.
    const std::optional<ConnectionRecord> record =
        m_context.store.connectionLog().latest(ConnectionKind::icloud, {u"copy"_s, u"verify"_s});
    switch (RecoverySummary::cloud(record)) {
    case RecoverySummary::Cloud::unverified:
        return tr("Aucune copie vérifiée sur cet ordinateur.");
    case RecoverySummary::Cloud::verifiedHere:
        return tr("Copie vérifiée sur cet ordinateur ; sa présence sur un autre appareil reste à vérifier.");
    case RecoverySummary::Cloud::retry:
        return tr("Dernière copie à réessayer. Une copie plus ancienne peut rester disponible : consulte les "
                  "copies avant de restaurer.");
    }
    return {};
}

void CloudRecoveryModel::load()
{
    // A second call during a listing is dropped, so two results can't compete for `m_copies`.
    if (m_loading) {
        return;
    }
    m_loading = true;
    m_message.reset();
    emit changed();
    const QString root = m_context.cloudRoot;
    const QString folder = cloudFolder();
    // The worker gets its own copies of both paths. No value means the folder couldn't be read,
    // while an empty list means it was read and held no usable copy; the callback words these
    // differently. When the folder can't be read, the copies listed earlier stay.
    runOffThread(
        this,
        [root, folder]() -> std::optional<std::vector<CloudBackup::Snapshot>> {
            // No synced folder at all is as inaccessible as an unreadable one.
            if (root.isEmpty() || !QFileInfo::exists(root)) {
                return std::nullopt;
            }
            Result<std::vector<CloudBackup::Snapshot>, CloudBackup::Error> listed =
                CloudBackup::snapshots(folder);
            if (!listed) {
                return std::nullopt;
            }
            return std::move(*listed);
        },
        [this](std::optional<std::vector<CloudBackup::Snapshot>> listed) {
            m_loading = false;
            if (listed) {
                m_copies = std::move(*listed);
                if (m_copies.empty()) {
                    m_message =
                        tr("Aucune copie vérifiée disponible. Une copie illisible n’est jamais proposée à "
                           "la restauration.");
                }
            } else {
                m_message =
                    tr("Les copies du dossier synchronisé ne sont pas accessibles sur cet ordinateur.");
            }
            emit changed();
        });
}

QString CloudRecoveryModel::inspectedText() const
{
    if (!m_inspectedAt) {
        return QString();
    }
    // The stored instant is converted to the home zone before its time is taken, so the text
    // follows that zone and not the computer's.
    return tr("Dernière lecture locale : %1")
        .arg(m_context.locale().toString(m_inspectedAt->toTimeZone(m_context.homeZone).time(),
                                         QLocale::ShortFormat));
}

QString CloudRecoveryModel::copyLabel(const CloudBackup::Snapshot& copy) const
{
    return m_context.locale().toString(copy.manifest.createdAt.toTimeZone(m_context.homeZone),
                                       QLocale::ShortFormat);
}

void CloudRecoveryModel::choose(const CloudBackup::Snapshot& copy)
{
    // The proposal is built against the settings stored at this moment. If it can't be made, an
    // earlier proposal stays as it was and only the message changes.
    Result<CloudRestore, CloudBackup::Error> made =
        CloudRestore::make(copy.path, m_context.store.config(), m_context.store.directory());
    if (!made) {
        setMessage(tr("Cette copie n’est plus disponible ou ne peut pas être vérifiée."));
        return;
    }
    m_proposal = std::move(*made);
    // A new choice clears the failure left by an earlier restore.
    m_failed = false;
    emit changed();
}

void CloudRecoveryModel::cancelPreview()
{
    m_proposal.reset();
    emit changed();
}

bool CloudRecoveryModel::ritualOn() const
{
    return m_context.store.config().enabled;
}

bool CloudRecoveryModel::canRestore() const
{
    const Store& store = m_context.store;
    // A restore needs a chosen copy, no restore or undo under way, the ritual switched off, and a
    // store with neither a credential error nor a blocked recovery.
    return m_proposal && !m_restoring && !store.config().enabled && !store.credentialError()
           && !store.cloudRecoveryBlocked();
}

void CloudRecoveryModel::restore()
{
    if (!canRestore()) {
        return;
    }
    // The store is the window thread's: the restore runs there, after the progress line has been drawn.
    m_restoring = true;
    emit changed();
    // The queued call returns to the event loop first, which lets the change emitted above be
    // drawn. `m_restoring` is already set, so a second click in between is refused.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The proposal is tested again because `cancelPreview` may have cleared it while the
            // call was queued.
            const bool done = m_proposal && m_context.store.restoreCloud(*m_proposal);
            m_restoring = false;
            if (done) {
                // The proposal is dropped only on success; after a failure it stays, so the same
                // copy can be tried again.
                m_proposal.reset();
                if (m_refreshed) {
                    m_refreshed();
                }
                QString message =
                    tr("Restauration terminée. Les données présentes ont été conservées ; un retour arrière "
                       "est disponible tant qu’elles ne changent pas.");
                // Files the restore left untouched are named in the message. Both sentences can be
                // appended, one after the other, when both files were kept.
                const QStringList& kept = m_context.store.cloudRestoreKept();
                if (kept.contains(QLatin1String(Store::journalFile))) {
                    message += u' '
                               + tr("Le journal de cet ordinateur n’est pas un texte lisible : il a été "
                                    "laissé tel quel, sans les entrées de la copie.");
                }
                if (kept.contains(QLatin1String(Store::emergencyLogFile))) {
                    message += u' '
                               + tr("Le registre des codes de secours de cet ordinateur n’est pas un texte "
                                    "lisible : il a été laissé tel quel, sans les lignes de la copie.");
                }
                m_message = message;
            } else {
                m_failed = true;
            }
            emit changed();
        },
        Qt::QueuedConnection);
}

std::vector<std::pair<QString, QString>> CloudRecoveryModel::comparison() const
{
    if (!m_proposal) {
        return {};
    }
    // Both sides come from the proposal, so the table compares the same pair of settings for as
    // long as the preview is open.
    const Config& here = m_proposal->current;
    const Config& copy = m_proposal->settings;
    const QLocale locale = m_context.locale();
    const auto arrow = [](const QString& a, const QString& b) -> QString {
        return a + u" → "_s + b;
    };
    return {
        {tr("Étapes"), arrow(QString::number(here.steps.size()), QString::number(copy.steps.size()))},
        {tr("Heure"),
         u"%1:%2 → %3:%4"_s.arg(static_cast<int>(here.resetHour), 2, 10, QChar(u'0'))
             .arg(static_cast<int>(here.resetMinute), 2, 10, QChar(u'0'))
             .arg(static_cast<int>(copy.resetHour), 2, 10, QChar(u'0'))
             .arg(static_cast<int>(copy.resetMinute), 2, 10, QChar(u'0'))},
        {tr("Jours actifs"),
         arrow(SettingsRestorePreview::days(here, locale), SettingsRestorePreview::days(copy, locale))},
        {tr("Programmes"),
         arrow(QString::number(here.programs.size()), QString::number(copy.programs.size()))},
    };
}

std::vector<std::pair<QString, QString>> CloudRecoveryModel::copySteps() const
{
    std::vector<std::pair<QString, QString>> steps;
    if (m_proposal) {
        for (const Step& step : m_proposal->settings.steps) {
            // A step without a title shows its kind's label, so no row is blank.
            steps.emplace_back(StepKinds::symbol(step.kind),
                               step.title.isEmpty() ? StepKinds::label(step.kind) : step.title);
        }
    }
    return steps;
}

int CloudRecoveryModel::copyJournalEntries() const
{
    return m_proposal ? m_proposal->journalEntries() : 0;
}

bool CloudRecoveryModel::undoAvailable() const
{
    // The disk is asked at each call, so the answer follows the marker without any cached flag.
    return QFileInfo::exists(
        QDir(m_context.store.directory()).filePath(QString::fromLatin1(cloudRestoreMarkerName)));
}

bool CloudRecoveryModel::undoEnabled() const
{
    // Unlike a restore, an undo needs no proposal and ignores credential errors, but the ritual
    // must be off here too.
    return undoAvailable() && !m_restoring && !m_context.store.config().enabled
           && !m_context.store.cloudRecoveryBlocked();
}

void CloudRecoveryModel::undo()
{
    if (!undoEnabled()) {
        return;
    }
    // Set before queuing, as in `restore`, so that both actions are refused until the queued call
    // has run.
    m_restoring = true;
    m_message = tr("Retour arrière en cours…");
    emit changed();
    QMetaObject::invokeMethod(
        this,
        [this] {
            const bool done = m_context.store.undoCloudRestore();
            m_restoring = false;
            if (done) {
                if (m_refreshed) {
                    m_refreshed();
                }
                m_message = tr("Les données précédant la restauration sont retrouvées.");
            } else {
                m_message = tr("Retour arrière impossible : des données ont changé ou le dossier n’est pas "
                               "accessible.");
            }
            emit changed();
        },
        Qt::QueuedConnection);
}

bool CloudRecoveryModel::recoveryBlocked() const
{
    return m_context.store.cloudRecoveryBlocked();
}

void CloudRecoveryModel::retryRecovery()
{
    // The outcome isn't used here: `recoveryBlocked` and `localMessage` read the store's own flag.
    // The refresh runs either way, and `inspectLocal` emits `changed` when its read ends.
    [[maybe_unused]] const bool recovered = m_context.store.retryCloudRecovery();
    if (m_refreshed) {
        m_refreshed();
    }
    inspectLocal();
}

bool CloudRecoveryModel::pendingLocalWrites() const
{
    return m_context.store.pendingLocalWrites();
}

void CloudRecoveryModel::retryLocalWrites()
{
    // As above, the store's pending flag tells whether the writes went through. The settings draft
    // isn't refreshed, so edits in progress are kept.
    [[maybe_unused]] const bool written = m_context.store.retryLocalWrites();
    inspectLocal();
}

void CloudRecoveryModel::openJournal()
{
    if (m_openJournal) {
        m_openJournal();
    }
}

void CloudRecoveryModel::setMessage(std::optional<QString> message)
{
    m_message = std::move(message);
    emit changed();
}
