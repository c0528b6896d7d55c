#pragma once

#include <condition_variable>
#include <mutex>

/// Holds a background writer back: each write passes `pass` on the writer's thread, which waits while the
/// gate is closed. The test counts the writes that reached it.
class WriteGate
{
public:
    /// Called by the writer before each write.
    void pass()
    {
        std::unique_lock lock(m_mutex);
        ++m_reached;
        m_changed.wait(lock, [this] { return !m_closed; });
    }

    void close()
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
    }

    void open()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_closed = false;
        }
        m_changed.notify_all();
    }

    /// How many writes reached the gate so far.
    int reached()
    {
        const std::lock_guard lock(m_mutex);
        return m_reached;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_closed = false;
    int m_reached = 0;
};
