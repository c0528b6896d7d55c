#include "app/shell/Launch.h"

#include <QCoreApplication>

#include "app/shell/ShellLog.h"
#include "platform/InstanceChannel.h"

LaunchOptions LaunchOptions::fromArguments(const QStringList& arguments)
{
    LaunchOptions options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--background")) {
            options.background = true;
        } else if (argument == QLatin1String("--essai")) {
            options.essai = true;
        } else if (argument.startsWith(InstanceChannel::addressPrefix)) {
            options.addresses.append(argument);
        }
    }
    return options;
}

namespace Launch {

Decision claim(InstanceChannel& channel, const LaunchOptions& options)
{
    auto claimed = channel.claim(std::chrono::milliseconds(0));
    // Only an instance that holds the lock is asked to quit: one that cannot be told from a blocked lock
    // keeps running rather than leave the session with none.
    if (options.background && claimed && *claimed == InstanceChannel::Claim::taken
        && channel.send(InstanceChannel::quit)) {
        claimed = channel.claim(quitWait);
    }
    if (!claimed) {
        if (claimed.error() == InstanceChannel::Failure::blocked) {
            // Two owners of one store undo each other's saves: no start runs until it is removed.
            qCCritical(shellLog) << "Something other than a lock file stands at" << channel.lockPath()
                                 << "; not starting";
            return Decision::lockBlocked;
        }
        qCWarning(shellLog) << "The instance lock cannot be set up in the store folder; starting anyway";
        return Decision::run;
    }
    if (*claimed == InstanceChannel::Claim::first) {
        if (!channel.isAvailable()) {
            qCWarning(shellLog) << "The runtime folder cannot hold the instance socket: later starts cannot"
                                << "reach this one";
        }
        return Decision::run;
    }
    if (options.background) {
        return Decision::exit;
    }
    // The trial asked on the command line is the running instance's to start, as its address would be.
    QStringList messages = options.addresses;
    if (options.essai) {
        messages.prepend(QStringLiteral("zelmar://essai"));
    }
    if (messages.isEmpty()) {
        messages.append(InstanceChannel::show);
    }
    bool handedOver = true;
    for (const QString& message : messages) {
        if (!channel.send(message)) {
            // The address may carry the signal key: it is never written to the log.
            qCCritical(shellLog) << "Zelmar is already running but did not take"
                                 << (message == InstanceChannel::show ? "the request to show itself"
                                                                      : "a zelmar: address");
            handedOver = false;
        }
    }
    return handedOver ? Decision::exit : Decision::handOverFailed;
}

QString lockBlockedTitle()
{
    return QCoreApplication::translate("Launch", "Zelmar ne peut pas démarrer");
}

QString lockBlockedMessage(const QString& path)
{
    return QCoreApplication::translate(
               "Launch",
               "Zelmar ne démarre pas : à la place de son fichier de verrou, %1, il y a autre chose (un dossier, "
               "un lien ou un fichier spécial). Zelmar ne peut donc pas savoir s’il tourne déjà. Supprime %1, "
               "puis relance Zelmar.")
        .arg(path);
}

}  // namespace Launch
