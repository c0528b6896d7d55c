/*
 * Writes dates as fixed-width day keys and reads them back strictly, whatever the user's locale.
 */
#include "core/time/DayKey.h"

#include <QLocale>

namespace DayKey {

QString format(QDate day)
{
    return QLocale::c().toString(day, QStringLiteral("yyyy-MM-dd"));
}

std::optional<QDate> parse(QStringView key)
{
    if (key.size() != 10 || key[4] != u'-' || key[7] != u'-') {
        return std::nullopt;
    }
    const auto number = [key](qsizetype from, qsizetype length) {
        int value = 0;
        for (qsizetype i = from; i < from + length; ++i) {
            // Only ASCII digits pass; -1 cannot be a parsed value, so it marks failure.
            if (key[i] < u'0' || key[i] > u'9') {
                return -1;
            }
            value = value * 10 + (key[i].unicode() - u'0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    // The calendar check refuses well-formed keys for days that do not exist, such as
    // "2026-02-30".
    if (year < 0 || month < 0 || day < 0 || !QDate::isValid(year, month, day)) {
        return std::nullopt;
    }
    return QDate(year, month, day);
}

}  // namespace DayKey
