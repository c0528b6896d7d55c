#pragma once

#include <functional>
#include <map>

#include <QString>

class LockModel;

/// The self-check of the dry run of a ritual: a preview walks through its steps on its own model, checks
/// answers as the lock does, runs its timer on an injected clock, never reaches a lock session, and leaves
/// alone any model that is not a preview.
namespace PreviewJourneyChecks {

/// Applied to every fixture preview once it is made; none for the self-check itself.
using FixtureChange = std::function<void(LockModel&)>;

/// Runs the checks; the main-window model of the entry check has its locations under `temporaryRoot`
/// (nothing is written there).
std::map<QString, bool> check(const QString& temporaryRoot, const FixtureChange& change = {});

}  // namespace PreviewJourneyChecks
