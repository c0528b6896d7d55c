/*
 * Builds the texts of a small schedule panel as plain values, keeping no state between calls. `of`
 * works only from its arguments: it joins the step names, asks the schedule for the next moment,
 * then adds up to two notes that depend on the settings as they were passed in.
 */
#include "app/viewmodels/pages/ScheduleSummary.h"

#include <QCoreApplication>
#include <QStringList>

#include "core/policy/MorningSchedule.h"
#include "core/text/DayLabels.h"

QString ScheduleSummary::title()
{
    return QCoreApplication::translate("ScheduleSummary", "Avant ton premier matin");
}

QString ScheduleSummary::nextLabel()
{
    return QCoreApplication::translate("ScheduleSummary", "Prochain déclenchement si tu actives Zelmar");
}

ScheduleSummary ScheduleSummary::of(const Config& config,
                                    const AppState& state,
                                    const QDateTime& now,
                                    const Calendar& calendar,
                                    const QLocale& locale)
{
    ScheduleSummary summary;
    QStringList names;
    // Disabled steps are listed too, because the loop does not look at `enabled`.
    for (const Step& step : config.steps) {
        names.push_back(!step.title.isEmpty() ? step.title : StepKinds::label(step.kind));
    }
    summary.steps = names.join(QStringLiteral(" → "));
    // When it would show were it switched on now, whatever the switch says, and with no commitment.
    Config switchedOn = config;
    switchedOn.enabled = true;
    if (const std::optional<QDateTime> moment =
            MorningSchedule::next(now, switchedOn, state, std::nullopt, calendar)) {
        summary.next = DayLabels::shortDateAndTime(*moment, locale, calendar.zone());
    }
    // Reads the original settings, not the copy made above: there the switch is on, so this note
    // would never appear.
    if (!config.enabled) {
        summary.pausedNote = QCoreApplication::translate(
            "ScheduleSummary",
            "Le zelmar reste en pause. Après cet écran, ouvre Aujourd’hui pour relire "
            "et confirmer l’activation.");
    }
    if (!config.lockAtExactTime) {
        summary.wakeNote = QCoreApplication::translate(
            "ScheduleSummary", "Il s'affichera au prochain réveil ou déverrouillage de l'ordinateur.");
    }
    return summary;
}
