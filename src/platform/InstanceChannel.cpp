#include "platform/InstanceChannel.h"

bool InstanceChannel::isMessage(const QString& message)
{
    if (message == show || message == quit) {
        return true;
    }
    // Line breaks would split one address into two messages on the wire.
    return message.startsWith(addressPrefix) && !message.contains(QLatin1Char('\n'))
           && !message.contains(QLatin1Char('\r'));
}

bool InstanceChannel::deliver(const QString& message)
{
    if (!isMessage(message)) {
        return false;
    }
    if (message == show) {
        emit showRequested();
    } else if (message == quit) {
        emit quitRequested();
    } else {
        emit addressReceived(message);
    }
    return true;
}
