/*
 * Converts between typed "HH:MM" text and an hour and minute pair; parsing checks length,
 * separator and digits before any arithmetic, then the ranges.
 */
#include "core/policy/RitualClockInput.h"

namespace {

bool isDigit(char byte)
{
    return byte >= '0' && byte <= '9';
}

}  // namespace

namespace RitualClockInput {

std::optional<Time> parse(QStringView text)
{
    // Counting UTF-8 bytes rejects look-alike digits and wide characters along with wrong lengths.
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() != 5 || bytes[2] != ':') {
        return std::nullopt;
    }
    for (const qsizetype index : {0, 1, 3, 4}) {
        if (!isDigit(bytes[index])) {
            return std::nullopt;
        }
    }
    // The bytes are known to be digits here: "07:45" gives 0 * 10 + 7 = 7 and 4 * 10 + 5 = 45.
    const int hour = (bytes[0] - '0') * 10 + (bytes[1] - '0');
    const int minute = (bytes[3] - '0') * 10 + (bytes[4] - '0');
    if (hour > 23 || minute > 59) {
        return std::nullopt;
    }
    return Time{hour, minute};
}

// Performs no range check, so only hours and minutes within a day give text that `parse` accepts
// back.
QString format(int hour, int minute)
{
    return QString::asprintf("%02d:%02d", hour, minute);
}

}  // namespace RitualClockInput
