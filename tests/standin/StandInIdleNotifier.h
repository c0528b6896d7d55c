#pragma once

#include <memory>

class StandInCompositor;

/// The stand-in compositor's idle notices: the standard idle-notify protocol or the older KDE one, offered as
/// a global of its own. The test says when the seat is left alone and when input comes again; each
/// notification then gets "idled" and "resumed" in turn, as the protocols define, never twice the same.
class StandInIdleNotifier
{
public:
    enum class Protocol
    {
        standard,
        kde,
    };

    /// Offers `protocol` on `compositor`, which must outlive it.
    StandInIdleNotifier(StandInCompositor& compositor, Protocol protocol);
    ~StandInIdleNotifier();

    StandInIdleNotifier(const StandInIdleNotifier&) = delete;
    StandInIdleNotifier& operator=(const StandInIdleNotifier&) = delete;

    /// The seat is left alone (true) or used again (false).
    void setIdle(bool idle);
    /// Notifications alive, over every client.
    int notifications() const;

    struct State;

private:
    StandInCompositor& m_compositor;
    std::unique_ptr<State> m_state;
};
