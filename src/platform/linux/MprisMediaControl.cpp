/*
 * Pauses media players over the session bus and reads or sets the mute state of the default sound
 * output. Players are found by their MPRIS bus names and questioned one by one with blocking
 * calls. Sound goes through a command-line tool, wpctl or pactl, looked up again at each request;
 * without either, the state is unknown and setting it fails.
 */
#include "platform/linux/MprisMediaControl.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include "platform/linux/DBusCalls.h"

namespace {

const QString playerPrefix = QStringLiteral("org.mpris.MediaPlayer2.");
const QString playerPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString playerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");

const QString wpctl = QStringLiteral("wpctl");
const QString pactl = QStringLiteral("pactl");
const QString wpctlSink = QStringLiteral("@DEFAULT_AUDIO_SINK@");
const QString pactlSink = QStringLiteral("@DEFAULT_SINK@");

}  // namespace

MprisMediaControl::MprisMediaControl(QDBusConnection sessionBus, ProgramRunner runner)
    : m_bus(std::move(sessionBus))
    , m_runner(std::move(runner))
{}

// Nothing when the player does not answer, which pausePlaying treats like any status other than
// "Playing".
std::optional<QString> MprisMediaControl::playbackStatus(const QString& player) const
{
    const std::optional<QVariant> status =
        DBusCalls::property(m_bus, player, playerPath, playerInterface, QStringLiteral("PlaybackStatus"));
    return status ? std::optional<QString>(status->toString()) : std::nullopt;
}

bool MprisMediaControl::call(const QString& player, const QString& method) const
{
    const QDBusMessage reply =
        m_bus.call(QDBusMessage::createMethodCall(player, playerPath, playerInterface, method),
                   QDBus::Block,
                   static_cast<int>(DBusCalls::timeout.count()));
    return reply.type() == QDBusMessage::ReplyMessage;
}

// Returns the players that were playing and accepted the pause, so those already paused or stopped
// are left out. Without a bus the list is empty.
QStringList MprisMediaControl::pausePlaying()
{
    QStringList paused;
    if (!m_bus.isConnected() || m_bus.interface() == nullptr) {
        return paused;
    }
    const QStringList names = m_bus.interface()->registeredServiceNames().value();
    for (const QString& name : names) {
        if (!name.startsWith(playerPrefix)) {
            continue;
        }
        // One player may hold several MPRIS names. They share one owner, a unique name such as
        // ":1.42", so a player already paused is skipped under its second name. An empty owner
        // means the player left after the names were listed.
        const QString owner = m_bus.interface()->serviceOwner(name).value();
        if (owner.isEmpty() || paused.contains(owner)) {
            continue;
        }
        if (playbackStatus(owner) == QStringLiteral("Playing") && call(owner, QStringLiteral("Pause"))) {
            paused.append(owner);
        }
    }
    return paused;
}

// wpctl is preferred when both are installed. The choice rests on presence alone, not on whether
// the tool works.
MprisMediaControl::Tool MprisMediaControl::tool() const
{
    if (!m_runner.find(wpctl).isEmpty()) {
        return Tool::wpctl;
    }
    if (!m_runner.find(pactl).isEmpty()) {
        return Tool::pactl;
    }
    return Tool::none;
}

bool MprisMediaControl::canControlSound() const
{
    return tool() != Tool::none;
}

// Nothing means unknown, which callers must keep apart from false, "not muted".
std::optional<bool> MprisMediaControl::outputMuted()
{
    switch (tool()) {
    case Tool::wpctl: {
        // "Volume: 0.40" or "Volume: 0.40 [MUTED]".
        const std::optional<QByteArray> out = m_runner.read(wpctl, {QStringLiteral("get-volume"), wpctlSink});
        // Without the expected prefix the output is not a volume line, and the absence of
        // "[MUTED]" would prove nothing.
        if (!out || !out->startsWith("Volume:")) {
            return std::nullopt;
        }
        return out->contains("[MUTED]");
    }
    case Tool::pactl: {
        // "Mute: yes" or "Mute: no".
        const std::optional<QByteArray> out =
            m_runner.read(pactl, {QStringLiteral("get-sink-mute"), pactlSink});
        if (!out) {
            return std::nullopt;
        }
        // The line break at the end has to go, since the comparisons below are exact; other
        // wording counts as unknown.
        const QByteArray answer = out->trimmed();
        if (answer == "Mute: yes") {
            return true;
        }
        if (answer == "Mute: no") {
            return false;
        }
        return std::nullopt;
    }
    case Tool::none:
        break;
    }
    return std::nullopt;
}

// Sends an explicit 1 or 0 rather than a toggle, so repeating a request does not reverse it.
bool MprisMediaControl::setOutputMuted(bool muted)
{
    const QString value = muted ? QStringLiteral("1") : QStringLiteral("0");
    switch (tool()) {
    case Tool::wpctl:
        return m_runner.read(wpctl, {QStringLiteral("set-mute"), wpctlSink, value}).has_value();
    case Tool::pactl:
        return m_runner.read(pactl, {QStringLiteral("set-sink-mute"), pactlSink, value}).has_value();
    case Tool::none:
        break;
    }
    return false;
}
