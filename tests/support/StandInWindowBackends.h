#pragma once

#include <QTimeZone>

#include "app/composition/ProgramBackends.h"
#include "core/Paths.h"
#include "platform/fake/FakeHttpClient.h"
#include "platform/fake/FakeLockWindowHost.h"
#include "platform/fake/FakeSystemFacts.h"

/// What a test's main window stands on beside the fake platform: lock windows that only count, nothing known
/// of the running program or of the desktop's notification service, and an HTTP client the test's world
/// never reaches.
struct StandInWindowBackends
{
    /// The backends over `platform`, with files under `paths` and `zone` as the home zone.
    ProgramBackends over(const Paths& paths, Platform& platform, QTimeZone& zone)
    {
        return ProgramBackends{paths, platform, zone, lockWindows, facts, http};
    }

    FakeLockWindowHost lockWindows;
    FakeSystemFacts facts = [] {
        FakeSystemFacts none;
        none.running.clear();
        none.toProtect.clear();
        none.notificationService.reset();
        return none;
    }();
    FakeHttpClient http;
};
