#pragma once

#include <array>
#include <chrono>
#include <memory>
#include <optional>

#include <QDBusConnection>
#include <QObject>

#include "platform/IdleTime.h"

class WaylandIdleNotice;

/// The session's idle time from the first source that answers: GNOME's idle monitor, the freedesktop
/// screen saver (KDE and others), the Wayland compositor's idle notices (sway and others), then the X11
/// screen-saver extension when the program runs on X11.
///
/// The bus is never waited for: a read gives the latest answer and asks again in the background, each
/// question bounded by `timeout`; a source that fails or stays silent passes the question to the next. The
/// source that answered is asked alone from then on, until it fails.
class DesktopIdleTime final : public IdleTime
{
public:
    /// Long enough for a busy desktop, short enough that a hung service costs one stale reading.
    static constexpr std::chrono::milliseconds defaultTimeout{1000};

    /// `waylandDisplay` names the session's Wayland compositor (as `WAYLAND_DISPLAY`); empty on X11.
    explicit DesktopIdleTime(QDBusConnection sessionBus,
                             std::chrono::milliseconds timeout = defaultTimeout,
                             QByteArray waylandDisplay = {});
    ~DesktopIdleTime() override;

    /// The latest answer (nothing before the first one, or when no source answered); starts the next
    /// question unless one is under way. Never blocks on the bus.
    std::optional<int> idleSeconds() override;

    /// False once a whole round of questions found no source that can tell.
    bool canTell() const override { return m_canTell; }

    /// A question is under way.
    bool waiting() const { return m_waiting; }

private:
    enum class Source
    {
        mutter,
        screenSaver,
        wayland,
        x11,
    };
    static constexpr std::array<Source, 4> sources = {
        Source::mutter, Source::screenSaver, Source::wayland, Source::x11};

    /// Asks `sources[index]`; `left` more sources follow it, in the cyclic order, when it cannot tell.
    void ask(std::size_t index, std::size_t left);
    /// Takes the answer of `sources[index]`, or passes the question on when there is none.
    void answered(std::size_t index, std::size_t left, std::optional<qint64> milliseconds);
    static std::optional<qint64> x11Milliseconds();

    QDBusConnection m_sessionBus;
    std::chrono::milliseconds m_timeout;
    /// The index in `sources` of the source that answered last.
    std::optional<std::size_t> m_source;
    std::optional<int> m_seconds;
    bool m_waiting = false;
    bool m_canTell = true;
    QByteArray m_waylandDisplay;
    /// Connected at the first question that reaches it, once.
    std::unique_ptr<WaylandIdleNotice> m_wayland;
    // Declared last, so destroyed first: no reply is handled once the rest is gone.
    QObject m_replies;
};
