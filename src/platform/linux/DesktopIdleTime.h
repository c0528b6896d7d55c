#pragma once

#include <array>
#include <chrono>
#include <optional>

#include <QDBusConnection>
#include <QObject>

#include "platform/IdleTime.h"

/// The session's idle time from the first source that answers: GNOME's idle monitor, the freedesktop
/// screen saver (KDE and others), then the X11 screen-saver extension when the program runs on X11.
///
/// The bus is never waited for: a read gives the latest answer and asks again in the background, each
/// question bounded by `timeout`; a source that fails or stays silent passes the question to the next. The
/// source that answered is asked alone from then on, until it fails.
class DesktopIdleTime final : public IdleTime
{
public:
    /// Long enough for a busy desktop, short enough that a hung service costs one stale reading.
    static constexpr std::chrono::milliseconds defaultTimeout{1000};

    explicit DesktopIdleTime(QDBusConnection sessionBus, std::chrono::milliseconds timeout = defaultTimeout);

    /// The latest answer (nothing before the first one, or when no source answered); starts the next
    /// question unless one is under way. Never blocks on the bus.
    std::optional<int> idleSeconds() override;

    /// A question is under way.
    bool waiting() const { return m_waiting; }

private:
    enum class Source
    {
        mutter,
        screenSaver,
        x11,
    };
    static constexpr std::array<Source, 3> sources = {Source::mutter, Source::screenSaver, Source::x11};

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
    // Declared last, so destroyed first: no reply is handled once the rest is gone.
    QObject m_replies;
};
