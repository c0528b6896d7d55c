#include "app/shell/Launch.h"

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
    std::chrono::milliseconds wait{0};
    if (options.background && channel.send(InstanceChannel::quit)) {
        wait = quitWait;
    }
    const auto claimed = channel.claim(wait);
    if (!claimed) {
        if (claimed.error() == InstanceChannel::Failure::blocked) {
            qCCritical(shellLog) << "The store folder holds something other than a lock file at instance.lock"
                                 << "(a folder or a link, say): remove it, so that a second start finds this"
                                 << "one; starting anyway";
        } else {
            qCWarning(shellLog) << "The instance lock cannot be set up in the store folder; starting anyway";
        }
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

}  // namespace Launch
