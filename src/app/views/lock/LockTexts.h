#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

/// The lock header's texts: the date line, the greeting and the phrase of the day, each read in the owner's
/// home zone `zone`, whatever the machine's zone.
namespace LockTexts {

/// The weekday, the day and the month in `locale`, each word capitalised ("Lundi 3 Mars").
QString today(const QDateTime& moment, const QTimeZone& zone, const QLocale& locale);

/// "Bonjour" from 5 to 11 h, "Bon après-midi" from 12 to 17 h, "Bonsoir" otherwise; followed by ", " and the
/// first name when there is one (a name of spaces counts).
QString greeting(const QDateTime& moment, const QTimeZone& zone, const QString& firstName);

/// A plea to go to sleep from 0 to 4 h; otherwise one of seven phrases, by the day's ordinal in the year.
QString presence(const QDateTime& now, const QTimeZone& zone);

/// "Étape 2 sur 5".
QString stepLine(int step, int count);

/// Seconds still owed by an interrupted outside step, rounded up, as "m:ss".
QString minutesSeconds(double seconds);

}  // namespace LockTexts
