#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include "platform/DesktopKeyReader.h"

/// The last known values of the desktop's settings, for code that must never wait on the desktop (painting
/// above all). A key is read the first time it is asked for, on a later turn of the event loop; once the
/// answers are older than `refreshInterval`, the next ask reads every key again, `staleReadDelay` later: that
/// ask comes from a window or the lock being made after a rest, whose first paint must not share the
/// processor with the readers. Nothing is read while nothing asks (a program at rest in the tray starts no
/// process). `changed` tells when an answer differs from what was known.
class DesktopKeyCache final : public QObject
{
    Q_OBJECT

public:
    /// Quick enough for a setting switched by hand while a window is shown.
    static constexpr std::chrono::seconds refreshInterval{30};
    /// Long enough for a window or the lock to paint first, even on a busy machine.
    static constexpr std::chrono::seconds staleReadDelay{2};

    /// Answers older than `refreshAfter` are read again when next asked.
    explicit DesktopKeyCache(std::unique_ptr<DesktopKeyReader> reader,
                             std::chrono::milliseconds refreshAfter = refreshInterval,
                             QObject* parent = nullptr);
    ~DesktopKeyCache() override;

    /// The last known value of the key: nothing until the first answer. Never reads on the spot.
    std::optional<QString> value(const QString& schema, const QString& key);

    /// Reads every key asked for so far again.
    void refresh();

    /// No key waits for a read or an answer.
    bool idle() const;

signals:
    void changed();

private:
    struct Entry
    {
        std::optional<QString> value;
        bool due = true;
        bool asked = false;
    };

    void readSoon();
    /// Reads the keys again once whoever asked has painted.
    void readStaleLater();
    void readDue();

    std::unique_ptr<DesktopKeyReader> m_reader;
    std::map<std::pair<QString, QString>, Entry> m_entries;
    /// Since the last reads started; invalid before the first.
    QElapsedTimer m_sinceRead;
    bool m_readScheduled = false;
    bool m_staleReadScheduled = false;
    std::chrono::milliseconds m_refreshAfter;
};
