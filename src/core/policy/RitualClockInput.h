#pragma once

#include <optional>

#include <QString>

/// The time of day typed in the schedule editors, exactly "HH:MM".
namespace RitualClockInput {

struct Time
{
    int hour = 0;
    int minute = 0;

    bool operator==(const Time&) const = default;
};

/// Exactly five bytes: two digits, ":", two digits, with hour 0…23 and minute 0…59. No trimming and no
/// other separator; anything else gives nothing.
std::optional<Time> parse(QStringView text);

/// "%02d:%02d".
QString format(int hour, int minute);

}  // namespace RitualClockInput
