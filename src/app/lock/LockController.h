#pragma once

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include "app/lock/LockServices.h"
#include "app/lock/RitualProgress.h"
#include "app/lock/SessionRecord.h"
#include "app/viewmodels/lock/LockKey.h"
#include "app/viewmodels/lock/LockModel.h"
#include "core/model/Engagement.h"
#include "core/model/LockLook.h"
#include "core/model/Program.h"
#include "core/policy/Policy.h"
#include "core/records/MorningMemory.h"
#include "core/records/RitualDraft.h"
#include "core/records/RitualResult.h"
#include "core/time/Calendar.h"
#include "platform/LockWindowHost.h"

class Clock;
class DisplayAwake;
class IdleTime;
class SoundPlayer;
class Store;
class Timer;
class UserAccount;

/// Owns the lock session: decides when to lock, raises the lock on every screen, keeps the ritual in
/// progress saved, polls while the lock is up and records each session's outcome.
class LockController final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isLocked READ isLocked NOTIFY isLockedChanged)

public:
    /// How a session ends.
    using Outcome = SessionOutcome;

    /// The parts built around the session; a null pointer keeps the do-nothing default. Each must outlive
    /// the controller.
    struct Hooks
    {
        LockStepRunner* steps = nullptr;
        LockOutsideSteps* outside = nullptr;
        LockUnlockPrompt* prompt = nullptr;
        LockNightPauses* pauses = nullptr;
        LockMediaPause* media = nullptr;
        LocationSource* location = nullptr;
        SessionOutlets* outlets = nullptr;
    };

    /// `homeZone` is the owner's, kept up to date by it; every calendar computation follows it.
    LockController(Store& store,
                   Clock& clock,
                   IdleTime& idle,
                   DisplayAwake& displayAwake,
                   UserAccount& account,
                   SoundPlayer& sound,
                   LockWindowHost& windows,
                   const QTimeZone& homeZone,
                   QObject* parent = nullptr);
    ~LockController() override;

    void setHooks(const Hooks& hooks);

    /// The content of the lock window of each screen; used from the next build of the windows.
    void setContent(LockWindowHost::ContentFactory content);

    LockModel& model() { return *m_model; }

    const LockModel& model() const { return *m_model; }

    bool isLocked() const { return m_isLocked; }

    // The decision.

    /// Re-raises the windows of a session that is up, or raises the session that is due now, if any.
    void checkAndLock();
    /// A new location fix: ends a real session when it puts the machine away from the vacation zone.
    void locationChanged();
    /// The outside signal that the current signal step is done.
    void handleSignal(const std::optional<QString>& key);

    // Raising and holding the lock.

    /// Raises a session: the morning ritual without a program, a timed ritual with one, or a test run.
    /// Does nothing while a session is up.
    void lock(bool test, const std::optional<Program>& program);
    /// Raises a night-block session that ends at `end`.
    void lockBlock(const Program& program, const QDateTime& end);
    /// Shows the first night block of the settings (or a default one) for two minutes as a test run; does
    /// nothing while a session is up.
    void lockBlockTrial();
    /// Ends a test run without recording anything; a real session cannot be ended this way.
    void endTest();
    /// The user asks for a pause of the night block that is up; the pauses hook decides.
    void requestPause();
    /// Shows the lock windows, building them when none are up or the look changed, and raises them.
    void showWindows();
    /// Fills the look, colour scheme, streak and the rituals coming later today.
    void applyLook(const std::optional<Program>& program);
    /// The day key of the session: the running commitment's reset time, else the settings'.
    QString todayKey() const;
    /// Handles a key of a checklist step; true when the key was used and goes no further.
    bool checklistKey(const LockKey& key);

    /// Saves the ritual in progress in the background; values given take precedence over the model's own.
    /// `checkpointFailed` follows once the write is done.
    void persistProgress(const std::optional<QString>& text,
                         const std::optional<QStringList>& lines,
                         const std::optional<std::set<qint64>>& checked);
    /// Saves the ritual in progress as it stands and returns once it is written: before the process ends or
    /// the machine sleeps.
    void saveNow();

    // The poll and the end.

    void tick();
    /// Starts an auto-start step by itself shortly after it is shown.
    void autoStartIfNeeded();
    /// Shows the celebration, then ends the session.
    void celebrateThenUnlock();
    /// A test run that nobody has touched for ten minutes.
    bool trialAbandoned() const;
    /// Ends the session with `outcome`: records it, hands it to the outlets and takes the lock down. When
    /// lifting the lock may open a session another program locked, the account's password is asked first
    /// and the session ends once it is given; with no password check the session ends without lifting it.
    void unlock(Outcome outcome);
    /// The account's password was accepted at the lock; true when that ended the session that waited for
    /// it.
    bool passwordConfirmed();

    // What the step runner reads and fills.

    std::vector<RitualResult::Entry>& entries() { return m_progress->entries(); }

    std::vector<MorningMemory::Entry>& memoryEntries() { return m_progress->memoryEntries(); }

    std::vector<DraftJournalPiece>& journalPieces() { return m_progress->journalPieces(); }

    const std::optional<RitualDraft>& draft() const { return m_progress->draft(); }

    RitualProgress& progress() { return *m_progress; }

    const std::optional<Program>& currentProgram() const { return m_currentProgram; }

    const QDateTime& lockedAt() const { return m_lockedAt; }

    const std::optional<QDateTime>& stepShownAt() const { return m_stepShownAt; }

    void setStepShownAt(const std::optional<QDateTime>& moment) { m_stepShownAt = moment; }

    /// The draft scope of the program's run at `moment`; nothing when no run covers it.
    std::optional<QString> programScope(const Program& program, const QDateTime& moment) const;

signals:
    void isLockedChanged();
    /// The lock windows kept being covered and the input was given back; the anomaly is already recorded.
    void raisingFailed();

private:
    // The step runner and the resume offer work on the session's own fields.
    friend class StepRunner;
    friend class RitualRecovery;

    /// Carries the morning's unlock over when the reset time in force changed since it was last seen (a
    /// settings change, a commitment starting or ending), so that the change never makes a lock due at once.
    void followResetTime();
    /// Keeps a `lockCovered` anomaly in the progress, then tells the owner.
    void recordCoveredLock();
    Calendar calendar() const;
    std::optional<Engagement> commitment() const;
    bool outsideRunning() const;
    void setLocked(bool locked);
    /// Shows the account's picture on the password prompt when it has none yet.
    void loadAvatar();
    /// Keeps the session up until the account's password lets it end with `outcome`.
    void holdEndForPassword(Outcome outcome);
    void startDraft();
    void onDraftFieldChanged();
    void tearDown();

    Store& m_store;
    Clock& m_clock;
    IdleTime& m_idle;
    DisplayAwake& m_displayAwake;
    UserAccount& m_account;
    SoundPlayer& m_sound;
    LockWindowHost& m_windows;
    const QTimeZone& m_homeZone;
    LockWindowHost::ContentFactory m_content;

    LockStepRunner m_noSteps;
    LockOutsideSteps m_noOutside;
    LockUnlockPrompt m_noPrompt;
    LockNightPauses m_noPauses;
    LockMediaPause m_noMedia;
    LocationSource m_noLocation;
    SessionOutlets m_noOutlets;
    Hooks m_hooks;

    std::unique_ptr<LockModel> m_model;
    std::unique_ptr<RitualProgress> m_progress;
    /// The morning's schedule in force when the controller last looked.
    Policy::Schedule m_schedule;
    bool m_isLocked = false;
    /// Counts the sessions raised, so that a delayed action can tell its own session from a later one.
    quint64 m_session = 0;
    /// True while `lock` fills the model: the draft watch waits for the raise's own save.
    bool m_raising = false;
    std::unique_ptr<Timer> m_poll;
    std::optional<LockLook> m_builtLook;
    QDateTime m_lockedAt;
    std::optional<Program> m_currentProgram;
    std::optional<QDateTime> m_stepShownAt;
    /// The end that waits for the account's password.
    std::optional<Outcome> m_endAwaitingPassword;
    /// The end goes on without the password, leaving the session locked for the program that held it.
    bool m_leavingLocked = false;
};
