#include "core/policy/VacationPauses.h"

#include <QCoreApplication>

#include "core/time/Calendar.h"
#include "core/time/DayKey.h"

namespace VacationPauses {

namespace {

constexpr qint64 noticeSeconds = static_cast<qint64>(Pause::noticeHours * 3600);
// The day count between the first and the last day: 20 makes a pause of 21 days.
constexpr qint64 maxDaysApart = Pause::maxDays - 1;

}  // namespace

Result<Pause, Refusal> plan(QDate first, QDate last, const QDateTime& now, const Calendar& calendar)
{
    if (last < first) {
        return make_unexpected(Refusal::endBeforeStart);
    }
    // The notice runs to the midnight that begins the first day, whatever the hour of the request.
    if (now.secsTo(calendar.startOfDay(first)) < noticeSeconds) {
        return make_unexpected(Refusal::tooSoon);
    }
    if (first.daysTo(last) > maxDaysApart) {
        return make_unexpected(Refusal::tooLong);
    }
    return Pause::make(DayKey::format(first), DayKey::format(last), now);
}

QString message(Refusal refusal)
{
    switch (refusal) {
    case Refusal::endBeforeStart:
        return QCoreApplication::translate("VacationPauses", "La fin doit suivre le début.");
    case Refusal::tooSoon:
        return QCoreApplication::translate("VacationPauses",
                                           "Une pause se déclare au moins 48 heures à l'avance.");
    case Refusal::tooLong:
        return QCoreApplication::translate("VacationPauses", "%1 jours maximum par pause.")
            .arg(Pause::maxDays);
    }
    return {};
}

QString planned()
{
    return QCoreApplication::translate("VacationPauses", "Pause planifiée.");
}

std::vector<Pause> removing(std::vector<Pause> pauses, const QUuid& id)
{
    std::erase_if(pauses, [&id](const Pause& pause) { return pause.id == id; });
    return pauses;
}

}  // namespace VacationPauses
