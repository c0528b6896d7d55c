/*
 * Compares the seven ritual days before a step change with the seven after it. The baseline and
 * the follow-up keys are fixed once, when the experiment is made; the follow-up is measured again
 * from the state on each request. The reset time is stored along with them, so later settings can
 * be checked against the ones the days were found with. The JSON form carries all of this, letting
 * a reloaded experiment go on with the same days.
 */
#include "core/records/AdjustmentExperiment.h"

#include <QDate>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/policy/DayClock.h"
#include "core/time/Calendar.h"
#include "core/time/DayKey.h"

namespace {

// A reset time no clock shows cannot be placed on a day; -1 makes the calendar say so, and the ritual day
// then starts at midnight.
QStringList dayKeys(QDate ritualDay, int from, int to)
{
    // Both ends are included and the keys come out in ascending order. An invalid ritual day stays
    // invalid after adding days, so it gives an empty list.
    QStringList keys;
    for (int offset = from; offset <= to; ++offset) {
        const QDate day = ritualDay.addDays(offset);
        if (day.isValid()) {
            keys.append(DayKey::format(day));
        }
    }
    return keys;
}

}  // namespace

AdjustmentExperiment AdjustmentExperiment::make(const StepAdjustment& change,
                                                const AppState& state,
                                                const Calendar& calendar,
                                                qint64 resetHour,
                                                qint64 resetMinute)
{
    const QDate ritualDay = DayClock::ritualDay(change.createdAt,
                                                DayClock::resetField(resetHour, 24),
                                                DayClock::resetField(resetMinute, 60),
                                                calendar);
    AdjustmentExperiment experiment;
    experiment.change = change;
    // For a change made on the 10th, the baseline runs from the 3rd to the 9th and the follow-up
    // from the 11th to the 17th.
    experiment.baseline = PracticePeriod::make(dayKeys(ritualDay, -7, -1), state);
    experiment.followupDays = dayKeys(ritualDay, 1, 7);
    // The values are stored as given, not as `resetField` returns them, because `isCurrent`
    // compares them directly with the settings.
    experiment.resetHour = resetHour;
    experiment.resetMinute = resetMinute;
    return experiment;
}

PracticePeriod AdjustmentExperiment::observed(const AppState& state, const QString& today) const
{
    QStringList past;
    for (const QString& day : followupDays) {
        // On the 13th, a follow-up starting on the 11th yields two days, the 11th and the 12th. On
        // its first day the list is still empty.
        if (day < today) {
            past.append(day);
        }
    }
    return PracticePeriod::make(past, state);
}

bool AdjustmentExperiment::isCurrent(const Config& config) const
{
    const Step* current = StepAdjustments::firstWithId(config.steps, change.applied.id);
    // The null test must come first, since the step may have been removed. A step that kept its id
    // but no longer equals the applied one ends the match.
    return current != nullptr && *current == change.applied && config.resetHour == resetHour
           && config.resetMinute == resetMinute;
}

std::optional<AdjustmentExperiment> AdjustmentExperiment::fromJson(const QJsonValue& value,
                                                                   Json::DateForm form)
{
    Json::Reader read(value, form);
    std::optional<StepAdjustment> change = read.required<StepAdjustment>("change");
    std::optional<PracticePeriod> baseline = read.required<PracticePeriod>("baseline");
    std::optional<QStringList> followupDays = read.required<QStringList>("followupDays");
    const std::optional<qint64> resetHour = read.required<qint64>("resetHour");
    const std::optional<qint64> resetMinute = read.required<qint64>("resetMinute");
    if (!read.ok() || !change || !baseline || !followupDays || !resetHour || !resetMinute) {
        return std::nullopt;
    }
    // The values are matched by position, so their order must follow the order of the fields in
    // the struct.
    return AdjustmentExperiment{
        std::move(*change), std::move(*baseline), std::move(*followupDays), *resetHour, *resetMinute};
}

QJsonObject AdjustmentExperiment::toJson(Json::DateForm form) const
{
    // The key names must stay the same as those `fromJson` asks for, as it refuses a record
    // lacking one.
    return Json::Writer(form)
        .put("change", change)
        .put("baseline", baseline)
        .put("followupDays", followupDays)
        .put("resetHour", resetHour)
        .put("resetMinute", resetMinute)
        .object();
}
