#pragma once

#include <functional>

#include <QObject>
#include <QString>

class Clock;
class Store;

/// Copies the store into the cloud folder as a verified snapshot and keeps the fourteen newest, off the GUI
/// thread; `busy` keeps a second start from overlapping a running job. Outcomes go to the connection log
/// only.
class CloudBackupJob : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    static constexpr int kept = 14;

    /// `cloudFolder` is the backup folder; the cloud drive counts as set up when its parent exists.
    CloudBackupJob(Store& store, const Clock& clock, QString cloudFolder, QObject* parent = nullptr);

    bool busy() const { return m_busy; }

    /// Starts a backup and calls `done` when it is over; at once, doing and recording nothing, while one
    /// runs.
    void run(std::function<void()> done = {});

    /// Records whether the current snapshot reads back whole ("verify" "ok" or "storage").
    void verify();

signals:
    void busyChanged();

private:
    void setBusy(bool busy);
    void record(const QString& operation, bool success, const QString& code);

    Store& m_store;
    const Clock& m_clock;
    QString m_cloudFolder;
    bool m_busy = false;
};
