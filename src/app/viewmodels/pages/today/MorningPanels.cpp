/*
 * Turns the results of the morning policies into the translated lines shown on the forecast card
 * and its two panels. Nothing is kept between calls: each builder takes one Inputs value and runs
 * its own policy on it. forecast() is the widest entry, since it sets the status, trigger and
 * vacation lines and then nests what reason() and week() return. Sharing the same Inputs, and so
 * the same moment, keeps the three parts in agreement. The short text functions are separate so
 * that other cards can reuse the exact same wording.
 */
#include "app/viewmodels/pages/today/MorningPanels.h"

#include <QCoreApplication>

#include "core/policy/MorningExplanation.h"
#include "core/policy/MorningForecast.h"
#include "core/text/DayLabels.h"
#include "core/time/Calendar.h"

namespace {

// Gives the free functions below a tr() of their own. The context string is the lookup key for
// their translations, so renaming it would detach the existing ones.
class MorningPanelsTexts
{
    Q_DECLARE_TR_FUNCTIONS(MorningPanels)
};

}  // namespace

namespace MorningPanels {

QString forecastTitle()
{
    return MorningPanelsTexts::tr("Prochain matin prévu");
}

QString reasonTitle()
{
    return MorningPanelsTexts::tr("Pourquoi ce prochain matin ?");
}

QString weekTitle()
{
    return MorningPanelsTexts::tr("Voir les 7 prochains jours");
}

QString moment(const QDateTime& at, const QLocale& locale, const QTimeZone& zone)
{
    return DayLabels::dayAndTime(at, locale, zone);
}

QString triggerLine(bool exactTime)
{
    return exactTime ? MorningPanelsTexts::tr("À l’heure prévue, même si tu utilises l'ordinateur.")
                     : MorningPanelsTexts::tr(
                         "Au premier réveil de l'ordinateur à partir de cette heure, ou après le délai "
                         "d’inactivité prévu.");
}

QString vacationLine()
{
    return MorningPanelsTexts::tr(
        "Le mode vacances peut suspendre ce matin selon ta position au moment du déclenchement.");
}

Forecast forecast(const Inputs& in)
{
    // The status picks the main line, while next and explains separately decide which optional
    // parts the card gets.
    const MorningForecast rule =
        MorningForecast::make(in.now, in.config, in.state, in.engagement, Calendar(in.zone));
    Forecast card;
    switch (rule.status) {
    case MorningForecast::Status::noCode:
        card.status = MorningPanelsTexts::tr("Choisis ton code de secours avant l’activation.");
        break;
    case MorningForecast::Status::paused:
        card.status =
            MorningPanelsTexts::tr("Zelmar est en pause. Aucun déclenchement du matin n’est actif.");
        break;
    case MorningForecast::Status::noMorning:
        card.status = MorningPanelsTexts::tr(
            "Aucun matin disponible dans les 12 prochains mois. Vérifie les jours et les pauses "
            "dans Horaires.");
        break;
    case MorningForecast::Status::dueNow:
        card.status = in.config.lockAtExactTime
                          ? MorningPanelsTexts::tr("Zelmar à faire")
                          : MorningPanelsTexts::tr(
                              "Ton zelmar attend le prochain réveil ou déverrouillage de l'ordinateur.");
        break;
    case MorningForecast::Status::upcoming:
        // Reads next without a test, so this case relies on the policy setting a date whenever it
        // reports an upcoming morning.
        card.status = moment(*rule.next, in.locale, in.zone);
        card.isDate = true;
        break;
    }
    // Tied to the date rather than to the status: without a next morning, neither the trigger nor
    // the vacation caveat is filled, even when the vacation zone is on.
    if (rule.next) {
        card.trigger = triggerLine(in.config.lockAtExactTime);
        if (in.config.vacationZone.enabled) {
            card.vacation = vacationLine();
        }
    }
    if (rule.explains) {
        card.reason = reason(in);
    }
    // The week is filled for every status, including those that have no morning to explain.
    card.week = week(in);
    return card;
}

Reason reason(const Inputs& in)
{
    // The explanation is computed here whatever the status; it is forecast() that holds the panel
    // back when the rule explains nothing. A direct caller has to make that choice itself.
    const MorningExplanation why =
        MorningExplanation::make(in.now, in.config, in.state, in.engagement, Calendar(in.zone));
    Reason panel;
    QStringList names;
    for (const qint64 weekday :
         DayLabels::inWeekOrder(std::vector<qint64>(why.weekdays.begin(), why.weekdays.end()), in.locale)) {
        // QLocale numbers the days from 1 for Monday to 7 for Sunday, hence the conversion before
        // the name is asked for. The standalone form is the one meant for a day named outside a
        // full date.
        names << in.locale.standaloneDayName(DayLabels::qtDay(weekday), QLocale::LongFormat);
    }
    panel.lines << MorningPanelsTexts::tr("Jours retenus : ") + names.join(QStringLiteral(", "));
    // Zero padding keeps two digits on each side: hour 7 and minute 5 give "07:05". This line has
    // a fixed 24-hour form, whatever the locale.
    panel.lines << MorningPanelsTexts::tr("Heure de départ retenue : ")
                       + QString::asprintf("%02d:%02d", why.hour, why.minute);
    if (why.usesCommitment) {
        panel.lines << MorningPanelsTexts::tr(
            "Les horaires de ton engagement s’appliquent à ce déclenchement.");
    }
    // At most one line about today is added, and none when there is nothing particular to say.
    switch (why.todayNote(in.now)) {
    case MorningExplanation::TodayNote::unlocked:
        panel.lines << MorningPanelsTexts::tr(
            "Le matin d’aujourd’hui est déjà débloqué. La prévision tient compte du prochain jour "
            "disponible et du reverrouillage choisi.");
        break;
    case MorningExplanation::TodayNote::pause:
        panel.lines << MorningPanelsTexts::tr(
            "Une pause prévue couvre aujourd’hui ; le prochain matin disponible est recherché "
            "après cette pause.");
        break;
    case MorningExplanation::TodayNote::rest:
        panel.lines << MorningPanelsTexts::tr("Aujourd’hui est un jour de repos dans les horaires retenus.");
        break;
    case MorningExplanation::TodayNote::none:
        break;
    }
    // The relock and night lines are tested separately, so both can appear, in this order.
    if (why.relock) {
        panel.lines << MorningPanelsTexts::tr(
            "Ce prochain déclenchement correspond au délai de reverrouillage après ton zelmar.");
    }
    if (why.afterNight) {
        panel.lines << MorningPanelsTexts::tr("Une plage de nuit reporte ce déclenchement à sa fin.");
    }
    // Only the exact-time wording is shared with the card. The other case has its own sentence,
    // which presents the hour shown above as the earliest possible start.
    panel.lines << (why.exactTime ? triggerLine(true)
                                  : MorningPanelsTexts::tr(
                                      "L’heure indique le début possible : le zelmar attend un réveil, un "
                                      "déverrouillage ou le délai d’inactivité prévu."));
    panel.caption = MorningPanelsTexts::tr(
        "Prévision selon le fuseau horaire actuel de l'ordinateur. Elle change si tu modifies "
        "tes jours, tes pauses ou tes réglages.");
    return panel;
}

Week week(const Inputs& in)
{
    Week panel;
    for (const MorningWeekDay& day :
         MorningWeek::days(in.now, in.config, in.state, in.engagement, Calendar(in.zone))) {
        // The date is moved to the requested zone before formatting, because QLocale prints a
        // QDateTime in the zone it carries. Midnight in Paris in winter is 23:00 UTC the day
        // before, so a UTC value would otherwise name the wrong day.
        panel.days.push_back(
            WeekDay{in.locale.toString(day.date.toTimeZone(in.zone), QStringLiteral("dddd d MMM")),
                    DayLabels::time(day.time, in.locale, in.zone),
                    label(day.status)});
    }
    panel.caption =
        MorningPanelsTexts::tr("Prévision du matin selon les réglages actuels. Les programmes du soir et les "
                               "reverrouillages restent séparés.");
    // Depends on the setting alone, whereas the forecast card also needs an announced morning.
    if (in.config.vacationZone.enabled) {
        panel.vacation = vacationLine();
    }
    return panel;
}

QString label(MorningWeekDay::Status status)
{
    switch (status) {
    case MorningWeekDay::Status::scheduled:
        return MorningPanelsTexts::tr("Prévu");
    case MorningWeekDay::Status::completed:
        return MorningPanelsTexts::tr("Zelmar terminé");
    case MorningWeekDay::Status::passed:
        return MorningPanelsTexts::tr("Déjà débloqué");
    case MorningWeekDay::Status::rest:
        return MorningPanelsTexts::tr("Jour de repos");
    case MorningWeekDay::Status::pause:
        return MorningPanelsTexts::tr("Pause prévue");
    case MorningWeekDay::Status::disabled:
        return MorningPanelsTexts::tr("En pause");
    case MorningWeekDay::Status::noCode:
        return MorningPanelsTexts::tr("Secours à définir");
    }
    // Reached only by a value outside the enum, since every case above returns.
    return {};
}

}  // namespace MorningPanels
