#pragma once

#include <QMetaObject>

#include "app/lock/LockServices.h"

class CloudBackupJob;
class LocalDeliveries;
class NotificationPoster;
class Store;
class TaskConnections;

/// What a finished session hands to the task tools, the notes, the partner and the cloud backup: the
/// outcomes go to the delivery log and the connection log. The publishing outlets pass these on to it.
class LocalOutlets final : public SessionOutlets
{
public:
    /// Every argument must outlive this object. The task deliveries' failures are posted as notifications
    /// through `poster` when one is given: no window of the program may be open to show them.
    LocalOutlets(Store& store,
                 TaskConnections& tasks,
                 LocalDeliveries& local,
                 CloudBackupJob& backup,
                 NotificationPoster* poster = nullptr);
    ~LocalOutlets() override;
    LocalOutlets(const LocalOutlets&) = delete;
    LocalOutlets& operator=(const LocalOutlets&) = delete;

    /// The identifier of the notification that tells a failure of the task deliveries.
    static inline const QString failureNotice = QStringLiteral("zelmar.envois");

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
    QMetaObject::Connection m_failures;
};
