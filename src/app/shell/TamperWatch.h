#pragma once

#include <optional>

#include <QDateTime>

#include "core/policy/Anomaly.h"

class Clock;
class HomeZoneKeeper;
class SessionClock;
class Store;

/// Looks for the ways round the lock (store files edited, a launch missed or the application stopped while a
/// ritual was due, the clock set back) and records each one in the progress. Holds the latest moment the
/// clock check accepted, in memory only.
class TamperWatch
{
public:
    struct Services
    {
        Store& store;
        Clock& clock;
        SessionClock& session;
        HomeZoneKeeper& homeZone;
    };

    explicit TamperWatch(Services services);

    /// Once after the store opened, whatever the start (a test of the lock too): edited or damaged store
    /// files are recorded, and records taken from saves made while the seals were off, files set aside and
    /// steps that no longer decode are noted without spending a pass. Once the record is saved, the store
    /// is told so: only then does it seal again what it found.
    void openingChecks();

    /// Once at an ordinary start-up: a stop during the login session, a missed launch, each recorded and
    /// saved on its own; then the clock check, measured from the stored last-seen moment.
    void launchChecks();

    /// On every idle tick: applies the home zone, records a clock set back against the latest accepted
    /// moment, and refreshes the stored last-seen moment at most every five minutes (at once when it lies
    /// in the future).
    void clockCheck();

    const std::optional<QDateTime>& clockMark() const { return m_clockMark; }

private:
    /// False when the progress could not be saved.
    bool record(const Anomaly& anomaly, const QDateTime& now, bool markSeen);

    Services m_services;
    std::optional<QDateTime> m_clockMark;
};
