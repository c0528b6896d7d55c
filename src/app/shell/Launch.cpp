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
        qCWarning(shellLog) << "The single-instance channel cannot work; starting anyway";
        return Decision::run;
    }
    if (*claimed == InstanceChannel::Claim::first) {
        return Decision::run;
    }
    if (!options.background) {
        for (const QString& address : options.addresses) {
            static_cast<void>(channel.send(address));
        }
        if (options.addresses.isEmpty()) {
            static_cast<void>(channel.send(InstanceChannel::show));
        }
    }
    return Decision::exit;
}

}  // namespace Launch
