/*
 * Picks the status to announce by testing for a missing code first, then the switch, and only then
 * searching for the next morning; the two early returns leave `next` empty and `explains` false.
 */
#include "core/policy/MorningForecast.h"

#include "core/policy/MorningSchedule.h"

MorningForecast MorningForecast::make(const QDateTime& now,
                                      const Config& config,
                                      const AppState& state,
                                      const std::optional<Engagement>& engagement,
                                      const Calendar& calendar)
{
    MorningForecast forecast;
    if (config.emergencyCodeHash.isEmpty()) {
        forecast.status = Status::noCode;
        return forecast;
    }
    const bool engaged = engagement && engagement->isActive(now);
    if (!engaged && !config.enabled) {
        forecast.status = Status::paused;
        return forecast;
    }
    forecast.explains = true;
    forecast.next = MorningSchedule::next(now, config, state, engagement, calendar);
    if (!forecast.next) {
        forecast.status = Status::noMorning;
    } else {
        // A ritual due now comes back as `now` itself, hence `<=`; one held back by a night block
        // comes back as the later block end and counts as upcoming.
        forecast.status = *forecast.next <= now ? Status::dueNow : Status::upcoming;
    }
    return forecast;
}
