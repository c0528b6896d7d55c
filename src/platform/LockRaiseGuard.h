#pragma once

/// Decides, poll after poll, whether the lock windows may hold the input. A grab with no visible lock window
/// would leave the user typing blind into a screen they cannot see, so the grabs are allowed only while the
/// first window, the one that holds the ritual, is seen on top; when it keeps being found covered despite
/// re-raising, the lock turns unsafe and holds nothing until it is seen on top again. The windows of the
/// other screens show the backdrop alone: a window over one of them hides nothing the user needs.
class LockRaiseGuard
{
public:
    /// Polls in a row that may find a window covered before the lock turns unsafe (three seconds at the
    /// lock's half-second poll): long enough for a window manager to carry out a raise, short enough that
    /// the anomaly is recorded while it happens.
    static constexpr int failedPollsBeforeUnsafe = 6;

    struct Verdict
    {
        /// The grabs may be held (taken or kept) now; otherwise they must be released.
        bool mayGrab = false;
        /// This poll turned the lock unsafe: the owner records an anomaly once.
        bool turnedUnsafe = false;
    };

    /// Records what one poll saw before re-raising: whether the first window (the one holding the ritual and
    /// the grabs) was mapped, exposed and above every other window.
    Verdict observe(bool firstOnTop)
    {
        Verdict verdict;
        if (firstOnTop) {
            m_failedPolls = 0;
            m_unsafe = false;
        } else {
            if (m_failedPolls < failedPollsBeforeUnsafe) {
                ++m_failedPolls;
            }
            if (m_failedPolls == failedPollsBeforeUnsafe && !m_unsafe) {
                m_unsafe = true;
                verdict.turnedUnsafe = true;
            }
        }
        verdict.mayGrab = firstOnTop && !m_unsafe;
        return verdict;
    }

    /// Whether a window seen outside a poll (a first exposure) may take the grabs.
    bool mayGrab(bool firstOnTop) const { return firstOnTop && !m_unsafe; }

    bool isUnsafe() const { return m_unsafe; }

    /// A new set of windows starts with a clean record.
    void reset()
    {
        m_failedPolls = 0;
        m_unsafe = false;
    }

private:
    int m_failedPolls = 0;
    bool m_unsafe = false;
};
