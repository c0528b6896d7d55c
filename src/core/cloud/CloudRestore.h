#pragma once

#include <map>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/Result.h"
#include "core/cloud/CloudBackup.h"
#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/records/UsageLog.h"
#include "core/store/RestoreTransaction.h"

/// A restore offered from one cloud snapshot: the snapshot's files as verified, the settings the restore
/// would store, and the local files' fingerprint when it was built, so that the store can refuse it once
/// anything changed since the preview. Its merges keep everything recorded locally since the snapshot.
struct CloudRestore
{
    /// Fresh for every proposal.
    QUuid id = QUuid::createUuid();
    /// When the snapshot was made.
    QDateTime date;
    /// The settings in force when the proposal was built.
    Config current;
    /// What the restore stores: the snapshot's settings merged into `current` as a settings import is.
    Config settings;
    /// Every file the snapshot's manifest lists, with its verified bytes.
    std::map<QString, QByteArray> files;
    RestoreTransaction::Fingerprint localFingerprint;

    bool operator==(const CloudRestore&) const = default;

    /// Verifies the snapshot folder `snapshot` again, loads and checks its files and fingerprints the store
    /// directory `directory`. Fails with `invalid` for a refused snapshot, settings that are not a settings
    /// export, a progress or usage file that does not decode or a text file that is not UTF-8; with
    /// `changed` when a file changed since the verification; with `unsafePath` for a local file that leads
    /// outside the store; with a file-system error for a file that cannot be read. Writes nothing.
    [[nodiscard]] static Result<CloudRestore, CloudBackup::Error>
    make(const QString& snapshot, const Config& current, const QString& directory);

    /// The number of sections of the snapshot's journal; 0 without one.
    int journalEntries() const;

    /// The local progress with the snapshot's days, day records, step days and emergency passes added.
    /// Fails with `invalid` when the snapshot's progress no longer decodes.
    [[nodiscard]] Result<AppState, CloudBackup::Error> mergedState(const AppState& local) const;

    /// The local usage log with, per day and application, the larger of the two times, and the names it
    /// lacks. Fails with `invalid` when the snapshot's log no longer decodes.
    [[nodiscard]] Result<UsageLog, CloudBackup::Error> mergedUsage(const UsageLog& local) const;

    /// The local journal with the snapshot's preamble put in front when it lacks it, and the snapshot's
    /// sections it lacks added at its end, oldest first.
    QString mergedJournal(const QString& local) const;

    /// The local emergency log with the snapshot's non-empty lines it lacks added at its end, in the
    /// snapshot's order; nothing when the snapshot has no emergency log that reads as UTF-8.
    std::optional<QString> mergedEmergencyLog(const QString& local) const;

    /// The snapshot's file `name` as UTF-8 text; nothing when it has none or its bytes are not UTF-8.
    std::optional<QString> text(const QString& name) const;
};
