#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QObject>
#include <QSocketNotifier>

#include "core/model/Engagement.h"

class LockControl;
class Store;

namespace ShellExit {

/// Whether a quit asked by the user or the session may go on: never while a lock is up or a commitment runs.
bool mayQuit(bool locked, const std::optional<Engagement>& commitment, const QDateTime& now);

/// The saves made before the process ends, in order: the focus timebox (when one exists), the ritual draft,
/// the usage log. Each runs whatever the others did.
void lastWork(LockControl& lock, Store& store, const std::function<void()>& pauseFocus);

}  // namespace ShellExit

/// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the main thread, so that the last saves run before
/// the process ends. The three signals are blocked and read from a signal descriptor: call `block()` first
/// thing in `main`, before the application object starts its threads, so that every thread inherits the
/// block; make the object once the event loop exists.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    /// Blocks the three signals in the calling thread and the threads it starts later; false on failure.
    static bool block();

    /// Whether the signals are caught; false when the descriptor could not be made (the default actions
    /// then stay).
    bool isAvailable() const { return m_fd >= 0; }

signals:
    /// One of the three signals arrived; its number.
    void received(int signal);

private:
    void drain();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};
