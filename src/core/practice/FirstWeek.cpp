/*
 * Works out where a user stands in the first week and picks a page and a sentence to show.
 * `destination` and `tip` test the same signals in the same order: a running commitment, a ritual
 * that takes too long, an often skipped step, then repeated emergency passes. The first signal
 * that applies wins, and the day number matters only when none does. The two functions should be
 * changed together, or the advice and the suggested page will disagree.
 */
#include "core/practice/FirstWeek.h"

#include <QCoreApplication>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/policy/Emergency.h"
#include "core/practice/RitualInsights.h"
#include "core/records/RitualLength.h"

namespace {

// The typical length when it reaches twice the planned one plus two minutes: the ritual is too long.
std::optional<int> tooLong(const Config& config, const AppState& state)
{
    // With 10 planned minutes the threshold is 22, so a typical 21 is still accepted. The two
    // extra minutes spare very short rituals: for 1 planned minute it takes 4, not 2. Without a
    // typical length there is no verdict.
    const std::optional<int> typical = RitualInsights::typicalMinutes(state.history, 14);
    const qint64 planned = RitualLength::minutes(config.steps);
    if (typical && *typical >= 2 * planned + 2) {
        return typical;
    }
    return std::nullopt;
}

}  // namespace

namespace FirstWeek {

std::optional<int>
day(const std::optional<QDateTime>& firstLaunch, const QDateTime& now, const Calendar& calendar)
{
    if (!firstLaunch) {
        return std::nullopt;
    }
    const QDate first = calendar.dayOf(*firstLaunch);
    const QDate current = calendar.dayOf(now);
    // If either date cannot be determined the difference counts as 0, which yields day 1 instead
    // of nothing.
    const qint64 days = first.isValid() && current.isValid() ? first.daysTo(current) : 0;
    // A negative difference means the clock now stands before the first launch. The launch day
    // gives 0 and so day 1, six days later gives day 7, and seven days later gives nothing.
    if (days < 0 || days > 6) {
        return std::nullopt;
    }
    return static_cast<int>(days) + 1;
}

Page destination(
    const Config& config, const AppState& state, const QDateTime& now, bool engaged, const Calendar& calendar)
{
    // A commitment outranks the other signals, matching the first test in `tip`.
    if (engaged) {
        return Page::engagement;
    }
    // Both signals lead to the same page, so their order matters only in `tip`, where each has its
    // own sentence.
    if (tooLong(config, state) || !RitualInsights::oftenSkipped(config.steps, state, 14).empty()) {
        return Page::stats;
    }
    // The same threshold as the "> 1" test in `tip`: the second pass of the month triggers it.
    if (Emergency::usesThisMonth(state.emergencyUses, now, calendar) >= 2) {
        return Page::schedule;
    }
    return Page::ritual;
}

QString tip(int day,
            const Config& config,
            const AppState& state,
            const QDateTime& now,
            bool engaged,
            const Calendar& calendar)
{
    // While a commitment runs, the advice to shorten or reschedule further down is never reached.
    if (engaged) {
        return QCoreApplication::translate(
            "FirstWeek",
            "Ton engagement garde les règles signées. Consulte son récapitulatif pour connaître les pauses et "
            "les secours disponibles ; tu pourras alléger ton zelmar après sa fin.");
    }
    // The returned length serves both as the condition and as the first number in the sentence;
    // the planned length is computed again for the second.
    if (const std::optional<int> typical = tooLong(config, state)) {
        return QCoreApplication::translate("FirstWeek",
                                           "Ton zelmar prend %1 min au lieu des %2 prévues. Cette semaine, "
                                           "garde l'étape qui compte le plus et retire les autres.")
            .arg(*typical)
            .arg(RitualLength::minutes(config.steps));
    }
    const std::vector<RitualInsights::Skipped> skipped =
        RitualInsights::oftenSkipped(config.steps, state, 14);
    if (!skipped.empty()) {
        // Only the first entry of the list is mentioned, even when several steps are often
        // skipped.
        const Step& step = skipped.front().step;
        // A step without a title is named by the label of its kind, so the quotation marks do not
        // enclose an empty title.
        const QString name = step.title.isEmpty() ? StepKinds::label(step.kind) : step.title;
        return QCoreApplication::translate(
                   "FirstWeek",
                   "« %1 » est souvent passée. Raccourcis-la dans Statistiques › Pour ajuster, ou remplace-la.")
            .arg(name);
    }
    if (Emergency::usesThisMonth(state.emergencyUses, now, calendar) > 1) {
        return QCoreApplication::translate(
            "FirstWeek",
            "Déjà plusieurs passages de secours : une heure un peu plus tard ou "
            "un zelmar plus court t'aideront à tenir.");
    }
    // The French text is also the key of the translation lookup, so rewording a sentence here
    // detaches its existing translations.
    switch (day) {
    case 1:
        return QCoreApplication::translate(
            "FirstWeek", "Premier matin : le but est de le faire, pas de le faire parfaitement.");
    case 2:
        return QCoreApplication::translate(
            "FirstWeek", "Ce soir, pense à ce que tu écriras demain : le zelmar ira plus vite.");
    case 3:
        return QCoreApplication::translate(
            "FirstWeek",
            "Troisième jour, souvent le plus dur. Une étape faite vaut mieux qu'un zelmar sauté.");
    case 4:
        return QCoreApplication::translate(
            "FirstWeek",
            "Si un matin coince, note pourquoi dans ton journal : c'est la meilleure info pour ajuster.");
    case 5:
        return QCoreApplication::translate(
            "FirstWeek", "Ton zelmar te convient ? Tu peux ajouter une étape, ou garder celui-ci tel quel.");
    case 6:
        return QCoreApplication::translate(
            "FirstWeek", "Un jour manqué ne casse pas la série : seuls deux jours de suite la cassent.");
    // Day 7 lands here, and so does any number outside 1 to 6, so the function returns a sentence
    // even for a day that `day` would not produce.
    default:
        return QCoreApplication::translate(
            "FirstWeek",
            "Une semaine ! Si tu veux aider Zelmar, envoie ton bilan anonyme depuis Statistiques.");
    }
}

}  // namespace FirstWeek
