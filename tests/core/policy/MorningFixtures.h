#pragma once

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/model/Engagement.h"
#include "core/model/Program.h"
#include "core/policy/Blocks.h"
#include "core/time/Calendar.h"
#include "support/TestTimes.h"

// Lord Howe moves by half an hour, 02:00 → 02:30 on Sunday 2026-10-04.
namespace MorningFixtures {

// A morning ritual with a code, on every day from `hour`:`minute`.
inline Config morningRitual(qint64 hour, qint64 minute)
{
    Config config;
    config.emergencyCodeHash = QStringLiteral("pbkdf2-sha256$600000$00");
    config.emergencySalt = QStringLiteral("SALT");
    config.enabled = true;
    config.resetHour = hour;
    config.resetMinute = minute;
    config.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    config.steps = {Step::defaultWrite()};
    return config;
}

// A night block every night from `startHour`:`startMinute` to `endHour`:`endMinute`.
inline Program blockBetween(qint64 startHour, qint64 startMinute, qint64 endHour, qint64 endMinute)
{
    Program program = Blocks::make();
    program.startHour = startHour;
    program.startMinute = startMinute;
    program.endHour = endHour;
    program.endMinute = endMinute;
    return program;
}

inline Engagement commitmentUntil(const char* until, qint64 hour, qint64 minute, std::vector<qint64> weekdays)
{
    Engagement engagement;
    engagement.since = isoMoment("2026-01-01T00:00:00Z");
    engagement.until = isoMoment(until);
    engagement.resetHour = hour;
    engagement.resetMinute = minute;
    engagement.activeWeekdays = std::move(weekdays);
    return engagement;
}

}  // namespace MorningFixtures
