/*
 * Sorts the texts one start of the program sends another: `deliver` asks `accepts`, which asks
 * `isMessage`, and a text that passes both leaves as exactly one signal.
 */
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

bool InstanceChannel::accepts(const QString& message) const
{
    if (!isMessage(message)) {
        return false;
    }
    // The two commands skip the address check, so even a check that refuses every address leaves
    // "show" and "quit" working.
    return message == show || message == quit || !m_addressCheck || m_addressCheck(message);
}

bool InstanceChannel::deliver(const QString& message)
{
    if (!accepts(message)) {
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
