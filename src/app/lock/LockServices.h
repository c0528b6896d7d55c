#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "core/model/Config.h"
#include "core/model/LocationFix.h"
#include "core/model/Step.h"
#include "core/net/HttpRequest.h"
#include "core/records/RitualResult.h"

/// What the lock session asks of the parts built around it. Each interface does nothing by default, so that a
/// session runs, is saved and ends correctly before those parts exist; their owners replace the defaults.

/// Starts, answers and closes the steps of a session.
class LockStepRunner
{
public:
    virtual ~LockStepRunner() = default;

    /// Starts the current step (a timer, an application, a page…).
    virtual void startCurrent() {}

    /// Moves past the current step; `completed` counts it towards the required steps, `record` keeps it.
    virtual void advance(bool completed, bool record)
    {
        (void)completed;
        (void)record;
    }

    /// Validates the ticked items of the current checklist step.
    virtual void submitChecklist() {}

    /// Replaces the current step, which cannot run, by the default writing step and shows `message`.
    virtual void skipBroken(const QString& message) { (void)message; }

    /// The session ends: stops a running timer step.
    virtual void stop() {}
};

/// Steps that run in another application, and the processes they start.
class LockOutsideSteps
{
public:
    virtual ~LockOutsideSteps() = default;

    /// A step runs in another application now; while it does, the lock windows stay lowered.
    virtual bool running() const { return false; }

    /// When the running step began; nothing when none runs.
    virtual std::optional<QDateTime> startedAt() const { return std::nullopt; }

    /// A program started by a step still runs.
    virtual bool processRunning() const { return false; }

    /// Ends the running step, done or not, with a line for the user.
    virtual void finish(bool done, const std::optional<QString>& message)
    {
        (void)done;
        (void)message;
    }

    /// The session ends: stops the step, its process and its panel.
    virtual void stop() {}

    /// One cycle of the lock's poll while a step runs in another application.
    virtual void tick() {}
};

/// Password and fingerprint checks at the lock.
class LockUnlockPrompt
{
public:
    virtual ~LockUnlockPrompt() = default;

    /// Called on each poll: tries the fingerprint check again after a refusal.
    virtual void retryBiometryIfRefused() {}

    virtual void stopBiometry() {}

    /// Opens the users' settings, once the session is over, to change the password.
    virtual void openUserSettings() {}

    /// Whether the account's password can be checked on this system.
    virtual bool canCheckPassword() const { return false; }
};

/// Night-block pauses.
class LockNightPauses
{
public:
    virtual ~LockNightPauses() = default;

    /// The wait before a strict pause is over: the pause begins.
    virtual void startPause() {}

    /// The user asks for a pause of the night block that is up.
    virtual void requestPause() {}
};

/// The media players and the sound output, silenced while a real session is up.
class LockMediaPause
{
public:
    virtual ~LockMediaPause() = default;

    virtual void stopAll() {}

    virtual void restoreSound() {}
};

/// The last location fix and the means to ask for a new one.
class LocationSource
{
public:
    virtual ~LocationSource() = default;

    virtual std::optional<LocationFix> fix() const { return std::nullopt; }

    /// The user allowed location fixes (decided and not refused).
    virtual bool permitted() const { return false; }

    /// Asks for one new fix; it arrives later, and its owner then tells the lock controller.
    virtual void requestLocation() {}
};

/// Where a finished session's result goes besides the store: task deliveries, notes, webhooks, backups,
/// messages and the LifeOS requests. Every call starts its work and returns; none can keep the lock up.
class SessionOutlets
{
public:
    virtual ~SessionOutlets() = default;

    /// Queues the result's list lines for the folder's task connectors and returns the deliveries to send;
    /// nothing when the preparation failed.
    virtual std::optional<QStringList> prepareDeliveries(const RitualResult& result,
                                                         const QString& folderID,
                                                         const QString& occurrenceID,
                                                         const QString& day)
    {
        (void)result;
        (void)folderID;
        (void)occurrenceID;
        (void)day;
        return QStringList();
    }

    /// Tells the user that nothing will be delivered for this session.
    virtual void reportUnprepared(const QString& message) { (void)message; }

    /// Sends the prepared deliveries.
    virtual void flushDeliveries(const QStringList& ids) { (void)ids; }

    /// The daily note and the webhook of a finished morning ritual, each when set up.
    virtual void publish(const RitualResult& result, const Config& config)
    {
        (void)result;
        (void)config;
    }

    /// Tells the partner that an emergency pass was spent.
    virtual void notifyPartner(const Config& config, int remaining)
    {
        (void)config;
        (void)remaining;
    }

    virtual void backup() {}

    virtual void appendToNotes(const RitualResult& result) { (void)result; }

    /// Sends the LifeOS requests now pending.
    virtual void flushLifeOS() {}

    /// Sends the LifeOS day-line request; `done` receives the body of a reply with status 200 and is never
    /// called on any other reply or failure.
    virtual void fetchDayLine(const HttpRequest& request, std::function<void(const QByteArray&)> done)
    {
        (void)request;
        (void)done;
    }
};

/// Starts the steps that run in another application: an application, a web page, a shortcut, a signal.
class LockOutsideStarter
{
public:
    virtual ~LockOutsideStarter() = default;

    /// Starts `step`, or replaces it through the step runner when it cannot run. False when steps of this
    /// kind cannot be run here: the step runner then says so itself.
    virtual bool start(const Step& step)
    {
        (void)step;
        return false;
    }
};
