#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>

#include "core/Result.h"
#include "core/nextaction/NextActionDocument.h"
#include "core/nextaction/NextActionStorage.h"

class Clock;
class SystemEvents;
class Timer;

/// One phrase of the journal offered to prefill the next action.
struct NextActionCandidate
{
    /// The entry's id, ":", the line's index among the kept lines of the entry.
    QString id;
    QString day;
    /// The line as it stands, cut to 500 characters.
    QString text;

    bool operator==(const NextActionCandidate&) const = default;
};

/// The next action being edited, the saved document with its focus timebox, and the one status line. Every
/// change of the timebox is written before the call returns; a running timebox counts time on a clock that
/// stands still during sleep and is paused and written before every interruption. It opens nothing.
class NextActionModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString action READ action WRITE setAction NOTIFY actionChanged)
    Q_PROPERTY(QString destination READ destination WRITE setDestination NOTIFY destinationChanged)
    Q_PROPERTY(int minutes READ minutes WRITE setMinutes NOTIFY minutesChanged)
    Q_PROPERTY(bool storageUnavailable READ storageUnavailable CONSTANT)
    Q_PROPERTY(
        bool journalPresented READ journalPresented WRITE setJournalPresented NOTIFY journalPresentedChanged)
    Q_PROPERTY(bool hasUnsavedCheckpoint READ hasUnsavedCheckpoint NOTIFY hasUnsavedCheckpointChanged)

public:
    using Writer =
        std::function<Result<void, NextActionStorage::SaveError>(const NextActionDocument&, const QString&)>;

    /// Loads the file in `directory`. `canStart` is asked before a start, a resume and each heartbeat; it
    /// answers false while the lock is up. `clock` gives the wall-clock moment and runs the heartbeat. An
    /// empty monotonic clock or writer takes the monotonic clock that stops during suspend and the storage's
    /// save.
    NextActionModel(QString directory,
                    QString journalPath,
                    std::function<bool()> canStart,
                    Clock& clock,
                    std::function<double()> monotonicTime = {},
                    Writer write = {},
                    QObject* parent = nullptr);
    ~NextActionModel() override;

    /// Seconds since an arbitrary start, not advancing while the machine is suspended.
    static double systemMonotonicTime();

    const QString& action() const { return m_action; }

    void setAction(const QString& action);

    const QString& destination() const { return m_destination; }

    void setDestination(const QString& destination);

    int minutes() const { return m_minutes; }

    void setMinutes(int minutes);

    const NextActionDocument& document() const { return m_document; }

    const std::optional<QString>& message() const { return m_message; }

    bool storageUnavailable() const { return m_storageUnavailable; }

    bool journalPresented() const { return m_journalPresented; }

    void setJournalPresented(bool presented);

    const std::vector<NextActionCandidate>& candidates() const { return m_candidates; }

    bool hasUnsavedCheckpoint() const { return m_hasUnsavedCheckpoint; }

    const QString& directory() const { return m_directory; }

    const QString& journalPath() const { return m_journalPath; }

    bool canStart() const { return m_canStart ? m_canStart() : false; }

    bool isRunning() const;
    bool hasPausedSession() const;
    bool draftIsValid() const;
    /// Whether the 15-second heartbeat is scheduled (exactly while a timebox runs).
    bool heartbeatActive() const;

    /// Time left of `timebox` at the sleep-safe now, never below 0.
    double remaining(const FocusTimebox& timebox) const;

    void save();
    void start();
    void pause();
    void resume();
    void stop();
    void clear();
    void retryCheckpoint();
    /// Pauses a running timebox and writes it before returning: called before sleep, session lock or
    /// switch, and at exit.
    void pauseForInterruption();
    /// Folds running time into the saved timebox; run by the heartbeat, and pauses when the lock is up.
    void checkpoint();

    /// Asks the chooser given with `setDestinationChooser` for a file or folder; a choice replaces the
    /// typed destination (written at the next save or start).
    void chooseDestination();
    /// Shows the dialog that picks a file or folder and returns its address, nothing when cancelled.
    void setDestinationChooser(std::function<std::optional<QUrl>()> chooser);
    static QString chooseDestinationTitle();

    void loadJournal();
    void use(const NextActionCandidate& candidate);

    /// Pauses the timebox on sleep, session lock, session switch and screen blanking.
    void watch(SystemEvents& events);

signals:
    void actionChanged();
    void destinationChanged();
    void minutesChanged();
    void documentChanged();
    void messageChanged();
    void journalPresentedChanged();
    void candidatesChanged();
    void hasUnsavedCheckpointChanged();

private:
    struct ClockAnchor
    {
        QDateTime date;
        double uptime = 0;
    };

    QDateTime sleepSafeNow() const;
    ClockAnchor takeAnchor() const;
    NextActionPlan draft() const;
    bool timerBusy() const;
    bool persist(const NextActionDocument& document, bool freezeOnFailure);
    void setDocument(const NextActionDocument& document);
    void setMessage(const std::optional<QString>& message);
    void setUnsaved(bool unsaved);
    void updateHeartbeat();
    /// Pause (or stop) at the sleep-safe now, drop the anchor and write with freezing.
    bool haltTimebox(bool stopIt);

    QString m_directory;
    QString m_journalPath;
    std::function<bool()> m_canStart;
    Clock& m_clock;
    std::function<double()> m_monotonicTime;
    Writer m_write;
    std::function<std::optional<QUrl>()> m_chooser;

    QString m_action;
    QString m_destination;
    int m_minutes = NextActionPlan::defaultMinutes;
    NextActionDocument m_document;
    std::optional<QString> m_message;
    bool m_storageUnavailable = false;
    bool m_journalPresented = false;
    std::vector<NextActionCandidate> m_candidates;
    bool m_hasUnsavedCheckpoint = false;
    std::optional<ClockAnchor> m_clockAnchor;
    std::optional<NextActionDocument> m_pendingSnapshot;
    std::unique_ptr<Timer> m_heartbeat;
};
