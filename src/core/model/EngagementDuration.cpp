/*
 * Offers a fixed table of commitment lengths and works out when one that starts at a given moment
 * ends, and also checks the word typed to confirm. The table is built anew on each call, so the
 * labels follow the translation in force at that moment, while the ids stay the same in every
 * language. A lookup by id goes through that same table, and the entry found then computes its own
 * end date.
 */
#include "core/model/EngagementDuration.h"

#include <QCoreApplication>

#include "core/time/Calendar.h"

std::vector<EngagementDuration> EngagementDuration::all()
{
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("EngagementDuration", text);
    };
    return {
        {QStringLiteral("24h"), tr("24 heures"), Unit::hour, 24},
        {QStringLiteral("3j"), tr("3 jours"), Unit::day, 3},
        {QStringLiteral("1s"), tr("1 semaine"), Unit::day, 7},
        {QStringLiteral("2s"), tr("2 semaines"), Unit::day, 14},
        {QStringLiteral("1m"), tr("1 mois"), Unit::month, 1},
        {QStringLiteral("3m"), tr("3 mois"), Unit::month, 3},
        {QStringLiteral("6m"), tr("6 mois"), Unit::month, 6},
        {QStringLiteral("1a"), tr("1 an"), Unit::year, 1},
    };
}

std::optional<EngagementDuration> EngagementDuration::find(const QString& id)
{
    // The list is a temporary of this call, so the match can be moved out of it.
    for (EngagementDuration& duration : all()) {
        if (duration.id == id) {
            return std::move(duration);
        }
    }
    return std::nullopt;
}

std::optional<QDateTime> EngagementDuration::endDate(const QDateTime& from, const Calendar& calendar) const
{
    if (!from.isValid()) {
        return std::nullopt;
    }
    const QDateTime local = from.toTimeZone(calendar.zone());
    QDateTime end;
    switch (component) {
    case Unit::hour:
        // Hours are lengths of time, not wall times.
        end = from.addSecs(qint64(value) * 3600);
        break;
    case Unit::day:
        end = calendar.addDays(from, value);
        break;
    case Unit::month:
        // Calendar months in the home zone: 31 January plus one month gives the last day of
        // February.
        end = local.addMonths(value);
        break;
    case Unit::year:
        end = local.addYears(value);
        break;
    }
    if (!end.isValid()) {
        return std::nullopt;
    }
    return end;
}

namespace CommitmentConfirmation {

bool accepts(const QString& typed)
{
    // QString::toUpper follows Unicode's default mapping, whatever the locale.
    return typed.trimmed().toUpper() == QLatin1StringView("OK");
}

}  // namespace CommitmentConfirmation
