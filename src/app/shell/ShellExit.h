#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>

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

/// A restart asked from the window (a new language): `ask` runs the program's last saves and ends its event
/// loop; the new process starts only when this object goes, once everything made after it is gone and has
/// let go of the store and the single-instance channel. The program is started by its path, without a shell.
class RelaunchAtExit
{
public:
    /// Starts `program` with `arguments` detached; false when it could not.
    using Start = std::function<bool(const QString& program, const QStringList& arguments)>;

    /// `program` is what starts again, `start` how (a detached process by default).
    explicit RelaunchAtExit(QString program, Start start = {});
    ~RelaunchAtExit();
    RelaunchAtExit(const RelaunchAtExit&) = delete;
    RelaunchAtExit& operator=(const RelaunchAtExit&) = delete;

    /// `finish` makes the last saves and ends the event loop; the restart is then due at exit.
    void ask(const std::function<void()>& finish);

    bool asked() const { return m_asked; }

private:
    QString m_program;
    Start m_start;
    bool m_asked = false;
};

/// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the main thread, so that the last saves run before
/// the process ends. A handler writes each signal's number into a pipe that the object reads: nothing is
/// blocked, so the programs Zelmar starts keep the usual signals (a caught signal goes back to its default
/// in a new program). Call `install()` first thing in `main`, so that a signal arriving during start-up
/// waits in the pipe; make the object once the event loop exists.
class TerminationSignals : public QObject
{
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    /// Gives the three signals their default action back.
    ~TerminationSignals() override;

    /// Catches the three signals from now on; false when the pipe or a handler could not be made (the
    /// default actions then stay).
    static bool install();

    /// Whether the signals are caught.
    bool isAvailable() const { return m_notifier != nullptr; }

signals:
    /// One of the three signals arrived; its number.
    void received(int signal);

private:
    void drain();

    QSocketNotifier* m_notifier = nullptr;
};
