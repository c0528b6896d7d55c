#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QObject>
#include <QString>

#include "core/cloud/CloudBackup.h"
#include "core/cloud/CloudRestore.h"

struct PageContext;

/// The recovery of the synced folder's copies, shown by the General page and the connections page alike:
/// where the local writings stand, the verified copies of the folder, the restore preview of one of them, the
/// undo of the last restore, and the retries the store needs after an interrupted restore or a failed local
/// write. Listing the copies and restoring run off the window's thread; the model says so while they run.
class CloudRecoveryModel final : public QObject
{
    Q_OBJECT

public:
    /// `refreshed` runs after the stored settings may have been replaced; `openJournal` shows the journal.
    CloudRecoveryModel(PageContext& context,
                       std::function<void()> refreshed,
                       std::function<void()> openJournal,
                       QObject* parent = nullptr);
    ~CloudRecoveryModel() override;

    /// The recovery as every page of the window hosts it: the draft becomes the stored settings again after a
    /// retry or a restore, and the journal opens on its page.
    static CloudRecoveryModel* forWindow(PageContext& context, QObject* parent);

    /// The folder of the copies: "Zelmar" inside the synced folder.
    QString cloudFolder() const;
    /// Links the folder the user chose as the synced folder, unless a real folder is already there; the
    /// result goes to `message`.
    void chooseSyncedFolder(const QString& chosen);
    /// Where the synced folder leads, empty when there is none.
    QString syncedFolder() const;

    /// Looks at the journal again, off the window's thread; the answer comes through `changed`.
    void inspectLocal();

    /// A look asked for has not come back yet.
    bool inspecting() const { return m_inspections > 0; }

    QString localMessage() const;

    bool checkpointAvailable() const { return m_checkpointAvailable; }

    QString cloudMessage() const;

    const std::optional<QDateTime>& inspectedAt() const { return m_inspectedAt; }

    /// "Dernière lecture locale : HH:MM" in the home zone; empty before the first reading.
    QString inspectedText() const;

    /// Lists the verified copies off the window's thread; nothing while a listing runs.
    void load();

    bool loading() const { return m_loading; }

    const std::vector<CloudBackup::Snapshot>& copies() const { return m_copies; }

    /// The label of a copy's button: its moment.
    QString copyLabel(const CloudBackup::Snapshot& copy) const;
    /// Builds the restore proposal of a listed copy; the preview shows while it is set.
    void choose(const CloudBackup::Snapshot& copy);

    const std::optional<CloudRestore>& proposal() const { return m_proposal; }

    void cancelPreview();

    // The preview.
    /// "Sauvegarder puis restaurer" may be pressed.
    bool canRestore() const;
    /// The restore through the store; `restoring` while it runs, `failed` when the store refused.
    void restore();

    bool restoring() const { return m_restoring; }

    bool failed() const { return m_failed; }

    bool ritualOn() const;
    /// "Étapes", "Heure", "Jours actifs", "Programmes": the line of this computer, then the copy's.
    std::vector<std::pair<QString, QString>> comparison() const;
    /// Every step of the copy, enabled or not: its kind's symbol and its title (its kind's label when it
    /// has none).
    std::vector<std::pair<QString, QString>> copySteps() const;
    /// The entries of the copy's journal; 0 without a proposal.
    int copyJournalEntries() const;
    QString weekdays(const Config& config) const;

    bool undoAvailable() const;
    bool undoEnabled() const;
    void undo();
    bool recoveryBlocked() const;
    void retryRecovery();
    bool pendingLocalWrites() const;
    void retryLocalWrites();
    void openJournal();

    const std::optional<QString>& message() const { return m_message; }

signals:
    void changed();

private:
    void setMessage(std::optional<QString> message);

    PageContext& m_context;
    std::function<void()> m_refreshed;
    std::function<void()> m_openJournal;
    std::vector<CloudBackup::Snapshot> m_copies;
    bool m_loading = false;
    std::optional<QString> m_message;
    std::optional<CloudRestore> m_proposal;
    bool m_journalExists = false;
    bool m_journalReadable = false;
    int m_inspections = 0;
    bool m_checkpointAvailable = false;
    std::optional<QDateTime> m_inspectedAt;
    bool m_restoring = false;
    bool m_failed = false;
    int m_historySize = 0;
};
