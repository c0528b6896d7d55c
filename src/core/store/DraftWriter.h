#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <QObject>

#include "core/records/RitualDraft.h"

/// One save of the ritual in progress.
struct DraftCheckpoint
{
    RitualDraft draft;
    /// An older ritual's draft whose writings, the unfinished one included, must reach the journal before
    /// its file is replaced; the draft is not written while they are not there.
    std::optional<RitualDraft> archiveFirst;
    /// The draft's finished writings go to the journal too.
    bool journal = false;

    /// What the save did.
    struct Outcome
    {
        /// The draft that was to be written.
        RitualDraft draft;
        bool archived = false;
        bool saved = false;
        bool journaled = false;
        /// The result of the last write into the journal; nothing when the journal was not written.
        std::optional<bool> journalWritten;
        /// Everything the checkpoint asked for is on disk.
        bool complete = false;
    };
};

/// Writes checkpoints of the ritual on a thread of its own, so that typing never waits for the disk. One
/// write runs at a time, in the order given; a newer checkpoint replaces one that has not started yet and
/// takes over what that one still had to do, so the last state given is always the one written. Outcomes
/// wait in `takeOutcomes`; `finished` tells the owner's thread that some are there.
class DraftWriter final : public QObject
{
    Q_OBJECT

public:
    using Write = std::function<DraftCheckpoint::Outcome(const DraftCheckpoint&)>;

    /// `write` runs on the writer's thread, one call at a time.
    explicit DraftWriter(Write write, QObject* parent = nullptr);
    /// Writes what is still queued, then stops the thread.
    ~DraftWriter() override;

    void submit(DraftCheckpoint checkpoint);
    /// Returns once nothing is queued or being written.
    void waitUntilIdle();
    /// The outcomes finished since the last call, oldest first.
    std::vector<DraftCheckpoint::Outcome> takeOutcomes();

    /// Whether the caller runs on the writer's thread.
    bool onWriterThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

signals:
    void finished();

private:
    void run();

    Write m_write;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<DraftCheckpoint> m_pending;
    bool m_writing = false;
    bool m_stopping = false;
    std::vector<DraftCheckpoint::Outcome> m_outcomes;
    std::thread m_thread;
};
