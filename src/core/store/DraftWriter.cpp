/*
 * Passes draft checkpoints to one background thread, so submit() does not wait for a write to end.
 * A single slot holds the next checkpoint, and a newer one takes its place. The mutex guards the
 * slot, the flags and the outcomes; the condition variable wakes both the worker and
 * waitUntilIdle().
 */
#include "core/store/DraftWriter.h"

#include <utility>

DraftWriter::DraftWriter(Write write, QObject* parent)
    : QObject(parent)
    , m_write(std::move(write))
    , m_thread([this] { run(); })
{}

DraftWriter::~DraftWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    // run() returns only when nothing is pending, so this also waits for the last write.
    m_thread.join();
}

void DraftWriter::submit(DraftCheckpoint checkpoint)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_pending) {
            // The replaced checkpoint's journal work is not dropped with it.
            checkpoint.journal = checkpoint.journal || m_pending->journal;
            if (!checkpoint.archiveFirst) {
                checkpoint.archiveFirst = std::move(m_pending->archiveFirst);
            }
        }
        m_pending = std::move(checkpoint);
    }
    m_changed.notify_all();
}

void DraftWriter::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_pending && !m_writing; });
}

std::vector<DraftCheckpoint::Outcome> DraftWriter::takeOutcomes()
{
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_outcomes, {});
}

void DraftWriter::run()
{
    std::unique_lock lock(m_mutex);
    while (true) {
        m_changed.wait(lock, [this] { return m_pending || m_stopping; });
        if (!m_pending) {
            return;
        }
        const DraftCheckpoint checkpoint = std::move(*m_pending);
        m_pending.reset();
        m_writing = true;
        lock.unlock();
        // Runs unlocked so that submit() can refill the slot meanwhile; m_writing keeps
        // waitUntilIdle() waiting.
        DraftCheckpoint::Outcome outcome = m_write(checkpoint);
        lock.lock();
        m_outcomes.push_back(std::move(outcome));
        m_writing = false;
        m_changed.notify_all();
        // Queued, so it runs in this object's thread, not the worker's.
        QMetaObject::invokeMethod(this, &DraftWriter::finished, Qt::QueuedConnection);
    }
}
