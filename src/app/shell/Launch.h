#pragma once

#include <chrono>

#include <QString>
#include <QStringList>

class InstanceChannel;

/// What the command line asks of a start.
struct LaunchOptions
{
    /// "--background": the login service's start.
    bool background = false;
    /// "--essai": start with a test lock.
    bool essai = false;
    /// Arguments that are "zelmar:" addresses, in their order.
    QStringList addresses;

    bool operator==(const LaunchOptions&) const = default;

    /// Flags are whole arguments matched exactly anywhere in the list; the program's name is not read.
    static LaunchOptions fromArguments(const QStringList& arguments);
};

namespace Launch {

/// How long a start in the background waits for the instance it asked to quit.
inline constexpr std::chrono::milliseconds quitWait{3000};

enum class Decision
{
    /// This process is the one instance: start up.
    run,
    /// Another instance runs (and was shown the window, given the addresses, or refused to quit): end
    /// with status 0, starting nothing.
    exit,
    /// Another instance runs but did not take what this start handed it (it cannot be reached, or it does
    /// not act on the address): end with a non-zero status, starting nothing.
    handOverFailed,
    /// Something else than a lock file stands where the instance lock goes, so whether another instance
    /// owns the store cannot be told: say what to remove (`lockBlockedMessage`) and end with a non-zero
    /// status, starting nothing.
    lockBlocked,
};

/// Makes this process the one instance, or hands the start over to the running one. In the background
/// the running instance is asked to quit and its lock is awaited for a short bound, so that two processes
/// never own the store; one that stays (a lock is up or a commitment runs) keeps the place. By hand the
/// running instance is shown, or given the addresses; what it does not take is said in the log. A lock that
/// cannot be set up at all (the store folder is no private folder of the user's, where the store writes
/// nothing either) lets this process run; one that something else stands in for lets no process run, and
/// asks nothing of a running one.
Decision claim(InstanceChannel& channel, const LaunchOptions& options);

/// The title and the text that tell the user what stands where the instance lock `path` goes.
QString lockBlockedTitle();
QString lockBlockedMessage(const QString& path);

}  // namespace Launch
