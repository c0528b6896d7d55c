#include <QFile>

#include "core/store/Store.h"
#include "core/store/StoreFiles.h"

// Screen time, connection checks, progress and the morning memory: the records that change many times a day.

void Store::record(
    double seconds, const QString& bundleID, const QString& name, const QString& day, const QDateTime& now)
{
    // Sampled every few seconds: the live log is changed in place, and published at most once a minute.
    if (!m_liveUsage) {
        m_liveUsage = m_usage;
    }
    m_liveUsage->add(seconds, bundleID, name, day);
    if (m_usagePublishedAt.msecsTo(now) >= 60 * 1000) {
        setUsage(*m_liveUsage);
        m_usagePublishedAt = now;
    }
}

bool Store::saveUsage()
{
    if (!m_liveUsage) {
        m_liveUsage = m_usage;
    }
    m_liveUsage->prune(usageDaysKept);
    setUsage(*m_liveUsage);
    m_usagePublishedAt = now();
    // No flag: a failed write is simply made again, with the whole log, at the next save.
    return StoreFiles::write(*m_liveUsage, filePath(usageFile), std::nullopt);
}

bool Store::recordConnection(ConnectionKind kind, const QString& operation, bool success, const QString& code)
{
    ConnectionLog log = m_connectionLog;
    log.record(kind, operation, success, code, now());
    const bool written = StoreFiles::write(log, filePath(connectionsFile), std::nullopt);
    setConnectionLogWriteFailed(!written);
    // The outcome is shown even when the disk did not take it.
    setConnectionLog(log);
    return written;
}

bool Store::update(const AppState& state)
{
    setState(state);
    const bool written = writeSealed(StoreFiles::encode(Json::encode(m_state)), stateFile);
    setStateWriteFailed(!written);
    return written;
}

bool Store::saveMorningMemory(const MorningMemory& memory)
{
    setMorningMemory(memory);
    const bool written = StoreFiles::write(memory, filePath(morningMemoryFile), std::nullopt);
    setMorningMemoryWriteFailed(!written);
    return written;
}

void Store::clearMorningMemory()
{
    setMorningMemory(std::nullopt);
    setMorningMemoryWriteFailed(false);
    const QString main = filePath(morningMemoryFile);
    QFile::remove(main);
    QFile::remove(StoreFiles::backupPath(main));
}

bool Store::retryLocalWrites()
{
    if (m_stateWriteFailed) {
        static_cast<void>(update(m_state));
    }
    if (m_morningMemoryWriteFailed && m_morningMemory) {
        static_cast<void>(saveMorningMemory(*m_morningMemory));
    }
    return !pendingLocalWrites();
}
