/*
 * Takes a snapshot of the store into the cloud folder and then thins out the old ones, all as a
 * chain of two pool-thread steps with the bookkeeping done in between on the job's own thread.
 * `run` checks the setup, copies what the worker needs, and starts the copy; only a successful
 * copy leads to the prune. `m_busy` stays set from the start until the last step of the chain has
 * answered, and every way out of a started run passes through `end`. `verify` stands apart: it
 * reads the snapshot on the calling thread and ignores `m_busy`.
 */
#include "app/services/local/CloudBackupJob.h"

#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>

#include "core/cloud/CloudBackup.h"
#include "core/store/Store.h"
#include "platform/Clock.h"

namespace {

/// Runs `work` on a pool thread and hands its result to `then` on the thread of `context`.
template <typename Work, typename Then>
void offThread(QObject* context, Work work, Then then)
{
    QPointer<QObject> guard(context);
    QThreadPool::globalInstance()->start([guard, work = std::move(work), then = std::move(then)]() mutable {
        auto result = work();
        if (guard) {
            // Queued, so `then` runs from the context's event loop, where it may touch `m_busy`
            // and `m_store` without a lock. Qt drops the call if the context is deleted before it
            // is delivered.
            QMetaObject::invokeMethod(
                guard.data(),
                [then = std::move(then), result = std::move(result)]() mutable { then(std::move(result)); },
                Qt::QueuedConnection);
        }
    });
}

}  // namespace

CloudBackupJob::CloudBackupJob(Store& store, const Clock& clock, QString cloudFolder, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_clock(clock)
    , m_cloudFolder(std::move(cloudFolder))
{}

void CloudBackupJob::setBusy(bool busy)
{
    if (m_busy != busy) {
        m_busy = busy;
        emit busyChanged();
    }
}

void CloudBackupJob::record(const QString& operation, bool success, const QString& code)
{
    // A failed write of the log is the store's to flag; the job has nothing else to tell.
    (void)m_store.recordConnection(ConnectionKind::icloud, operation, success, code);
}

void CloudBackupJob::run(std::function<void()> done)
{
    if (m_busy) {
        if (done) {
            done();
        }
        return;
    }
    setBusy(true);
    // Busy is cleared before `done` is called, so that `done` may itself start the next run.
    auto end = [this, done] {
        setBusy(false);
        if (done) {
            done();
        }
    };
    // For "/a/Cloud/Backups" the root is "/a/Cloud": the backup folder itself need not exist yet,
    // its parent must.
    const QString root = QFileInfo(m_cloudFolder).absolutePath();
    if (!QFileInfo(root).isDir() || !m_store.config().iCloudBackup) {
        record(QStringLiteral("copy"), false, QStringLiteral("unconfigured"));
        end();
        return;
    }
    // The worker gets its own copies, taken here, and so never reads the store from the pool
    // thread.
    const QString directory = m_store.directory();
    const Config config = m_store.config();
    const QString cloud = m_cloudFolder;
    const QDateTime now = m_clock.now();
    offThread(
        this,
        [directory, config, cloud, now] {
            return CloudBackup::create(directory, config, cloud, now).has_value();
        },
        [this, cloud, end](bool copied) {
            if (!copied) {
                record(QStringLiteral("copy"), false, QStringLiteral("storage"));
                end();
                return;
            }
            record(QStringLiteral("copy"), true, QStringLiteral("ok"));
            // Pruning waits for a successful copy, so a failed backup never costs an older
            // snapshot.
            offThread(
                this,
                [cloud] { return CloudBackup::prune(cloud, kept).has_value(); },
                [this, end](bool pruned) {
                    if (!pruned) {
                        // The copy is already logged as "ok" by now; a failed cleanup adds its own
                        // entry and does not take that back.
                        record(QStringLiteral("cleanup"), false, QStringLiteral("storage"));
                    }
                    end();
                });
        });
}

void CloudBackupJob::verify()
{
    const bool readable = CloudBackup::current(m_cloudFolder).has_value();
    record(QStringLiteral("verify"), readable, readable ? QStringLiteral("ok") : QStringLiteral("storage"));
}
