/*
 * Answers come from a map that is filled asynchronously: value() finds or adds an entry and at
 * most schedules a read, readDue() hands the due keys to the reader, and each answer updates its
 * entry. In an entry, `due` marks a wanted read and `asked` one in flight.
 */
#include "platform/DesktopKeyCache.h"

#include <algorithm>

#include <QTimer>

DesktopKeyCache::DesktopKeyCache(std::unique_ptr<DesktopKeyReader> reader,
                                 std::chrono::milliseconds refreshAfter,
                                 QObject* parent)
    : QObject(parent)
    , m_reader(std::move(reader))
    , m_refreshAfter(refreshAfter)
{}

DesktopKeyCache::~DesktopKeyCache()
{
    // Answers still on their way must not reach a cache being taken apart.
    m_reader.reset();
}

std::optional<QString> DesktopKeyCache::value(const QString& schema, const QString& key)
{
    const auto [entry, added] = m_entries.try_emplace({schema, key});
    if (added) {
        readSoon();
    } else if (m_sinceRead.isValid() && m_sinceRead.elapsed() > m_refreshAfter.count()) {
        readStaleLater();
    }
    return entry->second.value;
}

void DesktopKeyCache::refresh()
{
    for (auto& [name, entry] : m_entries) {
        entry.due = true;
    }
    readSoon();
}

bool DesktopKeyCache::idle() const
{
    return std::ranges::none_of(m_entries,
                                [](const auto& named) { return named.second.due || named.second.asked; });
}

void DesktopKeyCache::readSoon()
{
    if (m_readScheduled) {
        return;
    }
    // The caller may be painting: the reads start once it is done.
    m_readScheduled = true;
    QTimer::singleShot(0, this, &DesktopKeyCache::readDue);
}

void DesktopKeyCache::readStaleLater()
{
    // With the default delays, asks 31 s and 32 s after the last read share one refresh at 33 s.
    if (m_staleReadScheduled) {
        return;
    }
    m_staleReadScheduled = true;
    QTimer::singleShot(staleReadDelay, this, [this] {
        m_staleReadScheduled = false;
        refresh();
    });
}

void DesktopKeyCache::readDue()
{
    m_readScheduled = false;
    m_sinceRead.start();
    for (auto& [name, entry] : m_entries) {
        // A key still awaiting its answer is skipped but stays due for a later pass, so it never
        // has two reads in flight.
        if (!entry.due || entry.asked) {
            continue;
        }
        entry.due = false;
        // Set before read(): a reader answering within the call would otherwise have its reset
        // overwritten, leaving the key asked forever.
        entry.asked = true;
        m_reader->read(name.first, name.second, [this, name = name](std::optional<QString> answer) {
            Entry& answered = m_entries[name];
            answered.asked = false;
            if (answered.value != answer) {
                answered.value = std::move(answer);
                emit changed();
            }
        });
    }
}
