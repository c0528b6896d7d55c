/*
 * Joins a finished session to the task service, the notes and partner scripts and the backup job,
 * and writes the handoff outcomes of notes and partner to the connection log. Task deliveries go
 * in two steps: `prepareDeliveries` returns identifiers as text, and `flushDeliveries` later turns
 * such text back into the selection to send. Answers that arrive late are checked against the
 * store's configuration of that moment, not the one the handoff began with. Callbacks hold a
 * pointer to the store rather than to this object, so the store must outlive them.
 */
#include "app/services/local/LocalOutlets.h"

#include <QPointer>

#include "app/services/local/CloudBackupJob.h"
#include "app/services/local/LocalDeliveries.h"
#include "app/services/tasks/TaskConnections.h"
#include "app/services/tasks/TaskDeliveryFile.h"
#include "core/store/Store.h"
#include "platform/NotificationPoster.h"

LocalOutlets::LocalOutlets(Store& store,
                           TaskConnections& tasks,
                           LocalDeliveries& local,
                           CloudBackupJob& backup,
                           NotificationPoster* poster)
    : m_store(store)
    , m_tasks(tasks)
    , m_local(local)
    , m_backup(backup)
{
    if (poster == nullptr) {
        return;
    }
    // The service only ever says something when a delivery could not be prepared or sent.
    m_failures = QObject::connect(&tasks, &TaskConnections::messageChanged, &tasks, [&tasks, poster] {
        // An emptied message also counts as a change, and there is nothing to tell then.
        if (!tasks.message().isEmpty()) {
            poster->post(failureNotice, QStringLiteral("Zelmar"), tasks.message(), QDateTime());
        }
    });
}

LocalOutlets::~LocalOutlets()
{
    // The connection's context is the task service, which outlives this object, so it has to be
    // cut by hand. Without a poster the handle is empty and this does nothing.
    QObject::disconnect(m_failures);
}

std::optional<QStringList> LocalOutlets::prepareDeliveries(const RitualResult& result,
                                                           const QString& folderID,
                                                           const QString& occurrenceID,
                                                           const QString& day)
{
    // The identifiers are read only after preparation succeeded. A null result therefore means
    // preparation failed, while an empty list means it succeeded and no identifier was found.
    if (!m_tasks.prepare(result, m_store.config(), m_store.directory(), folderID, occurrenceID)) {
        return std::nullopt;
    }
    QStringList ids;
    for (const QUuid& id : TaskDeliveryFile::preparedIDs(folderID, occurrenceID, day, m_store.directory())) {
        // Upper case without braces, a form `QUuid::fromString` reads back in `flushDeliveries`.
        ids << id.toString(QUuid::WithoutBraces).toUpper();
    }
    ids.sort();
    return ids;
}

void LocalOutlets::reportUnprepared(const QString& message)
{
    // Setting the service's message sends this text down the same path as its own failures, which
    // the constructor's connection listens to.
    m_tasks.setMessage(message);
}

void LocalOutlets::flushDeliveries(const QStringList& ids)
{
    QSet<QUuid> selected;
    for (const QString& id : ids) {
        // Duplicates collapse in the set; text that is no identifier becomes the null `QUuid`.
        selected.insert(QUuid::fromString(id));
    }
    Store* store = &m_store;
    // The service gets the configuration as it stands now and, besides, a way to ask for the
    // current one later.
    m_tasks.flush(m_store.config(), m_store.directory(), selected, [store] { return store->config(); });
}

void LocalOutlets::notifyPartner(const Config& config, int remaining)
{
    // Copied because the answer may come after `config` is gone, and needed then to tell whether
    // the partner is still the same.
    const QString handle = config.partnerHandle;
    Store* store = &m_store;
    m_local.notifyPartner(handle, remaining, [store, handle](bool sent) {
        // An answer about a partner who is no longer the one set up is not this partner's outcome.
        if (!store->config().partnerEnabled || store->config().partnerHandle != handle) {
            return;
        }
        (void)store->recordConnection(ConnectionKind::partner,
                                      QStringLiteral("handoff"),
                                      sent,
                                      sent ? QStringLiteral("ok") : QStringLiteral("permission"));
    });
}

void LocalOutlets::backup()
{
    m_backup.run();
}

void LocalOutlets::appendToNotes(const RitualResult& result)
{
    Store* store = &m_store;
    m_local.appendToNotes(result, [store](bool sent) {
        // An answer that comes after notes were switched off is dropped without an entry.
        if (!store->config().notesEnabled) {
            return;
        }
        (void)store->recordConnection(ConnectionKind::notes,
                                      QStringLiteral("handoff"),
                                      sent,
                                      sent ? QStringLiteral("ok") : QStringLiteral("permission"));
    });
}
