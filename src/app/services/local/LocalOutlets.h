#pragma once

#include "app/lock/LockServices.h"

class CloudBackupJob;
class LocalDeliveries;
class Store;
class TaskConnections;

/// What a finished session hands to the task tools, the notes, the partner and the cloud backup: the
/// outcomes go to the delivery log and the connection log. The publishing outlets pass these on to it.
class LocalOutlets final : public SessionOutlets
{
public:
    /// Every argument must outlive this object.
    LocalOutlets(Store& store, TaskConnections& tasks, LocalDeliveries& local, CloudBackupJob& backup);

    std::optional<QStringList> prepareDeliveries(const RitualResult& result,
                                                 const QString& folderID,
                                                 const QString& occurrenceID,
                                                 const QString& day) override;
    void reportUnprepared(const QString& message) override;
    void flushDeliveries(const QStringList& ids) override;
    void notifyPartner(const Config& config, int remaining) override;
    void backup() override;
    void appendToNotes(const RitualResult& result) override;

private:
    Store& m_store;
    TaskConnections& m_tasks;
    LocalDeliveries& m_local;
    CloudBackupJob& m_backup;
};
