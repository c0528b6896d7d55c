/*
 * Turns settings, progress and a possible commitment into the limits and short texts that pages
 * show. It keeps no state and reads no clock: the caller passes the moment in. engaged() decides
 * whether a commitment counts for the idle limit and the state of the ritual. status() and
 * unlockedNow() both ask Policy about the day that todayKey() names, so they must be given the
 * same inputs to agree.
 */
#include "core/shell/PageRules.h"

#include <algorithm>

#include <QCoreApplication>

#include "core/policy/DayClock.h"
#include "core/policy/Policy.h"
#include "core/policy/StepRules.h"
#include "core/records/Plural.h"

namespace {

// Never instantiated: the macro declares static members and so needs a class, which gives tr() its
// "PageRules" context.
class PageRulesTexts
{
    Q_DECLARE_TR_FUNCTIONS(PageRules)
};

// Pads with zeros to a width of two: 7 gives "07" and 12 stays "12".
QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

namespace PageRules {

bool engaged(const std::optional<Engagement>& engagement, const QDateTime& now)
{
    return engagement && engagement->isActive(now);
}

int idleLimit(const std::optional<Engagement>& engagement, const QDateTime& now)
{
    if (!engaged(engagement, now)) {
        return idleLimitMaximum;
    }
    const qint64 frozen = engagement->idleLockMinutes.value_or(idleLimitMaximum);
    // Clamped in 64 bits before the cast, so a very large stored value cannot wrap when narrowed:
    // 600 gives 120, and 3 gives 5.
    return static_cast<int>(std::clamp<qint64>(frozen, idleLimitMinimum, idleLimitMaximum));
}

int signedStepCount(const std::optional<Engagement>& engagement)
{
    if (!engagement || !engagement->steps) {
        return 1;
    }
    return static_cast<int>(std::max<std::size_t>(engagement->steps->size(), 1));
}

QString todayKey(const QDateTime& now,
                 const Config& config,
                 const std::optional<Engagement>& engagement,
                 const Calendar& calendar)
{
    // The key is compared with recorded progress, so it needs the reset time in force; the stored
    // one could name another day.
    const Policy::Schedule schedule = Policy::scheduleInForce(now, config, engagement);
    return DayClock::dayKey(now, schedule.resetHour, schedule.resetMinute, calendar);
}

QString lockTime(const Config& config)
{
    return twoDigits(config.resetHour) + QLatin1Char(':') + twoDigits(config.resetMinute);
}

QString summary(const Step& step)
{
    // A lambda, so this text is built only for the two kinds that append it, openApp and openURL.
    const auto minutes = [&step] {
        return PageRulesTexts::tr("%1 min").arg(step.minutes);
    };
    switch (step.kind) {
    case StepKind::write:
        return PageRulesTexts::tr("%1 mots minimum").arg(step.minWords);
    case StepKind::bullets: {
        // Counts what checklistItems() returns, whereas the checklist case below counts the stored
        // items as they are.
        const auto lines = static_cast<qint64>(StepRules::checklistItems(step).size());
        return Plural::pick(
            lines,
            [lines] { return PageRulesTexts::tr("%1 ligne à écrire").arg(lines); },
            [lines] { return PageRulesTexts::tr("%1 lignes à écrire").arg(lines); });
    }
    case StepKind::checklist: {
        const auto boxes = static_cast<qint64>(step.items.size());
        return Plural::pick(
            boxes,
            [boxes] { return PageRulesTexts::tr("%1 case").arg(boxes); },
            [boxes] { return PageRulesTexts::tr("%1 cases").arg(boxes); });
    }
    case StepKind::openApp:
        return (step.appName.isEmpty() ? PageRulesTexts::tr("app à choisir") : step.appName)
               + QStringLiteral(" · ") + minutes();
    case StepKind::openURL: {
        // The host can be missing in two ways: pageURL() gives no address, or the address has no
        // host. Both lead to the prompt to enter one.
        const std::optional<QUrl> page = StepRules::pageURL(step.url);
        const QString host = page ? page->host() : QString();
        return (host.isEmpty() ? PageRulesTexts::tr("adresse à saisir") : host) + QStringLiteral(" · ")
               + minutes();
    }
    case StepKind::shortcut:
        return step.shortcutName.isEmpty() ? PageRulesTexts::tr("raccourci à choisir") : step.shortcutName;
    case StepKind::signal:
        return QStringLiteral("zelmar://done");
    case StepKind::timer:
        return step.breathingGuide ? PageRulesTexts::tr("%1 min · cercle de respiration").arg(step.minutes)
                                   : PageRulesTexts::tr("%1 min · compte à rebours").arg(step.minutes);
    }
    // The switch has no default, so a compiler can warn about a StepKind left out; a value outside
    // the enum ends here with an empty text.
    return {};
}

Status status(const QDateTime& now,
              const Config& config,
              const AppState& state,
              const std::optional<Engagement>& engagement,
              const Calendar& calendar)
{
    // Tested first, so without a code even a running commitment is shown as not yet active.
    if (config.emergencyCodeHash.isEmpty()) {
        return {QStringLiteral("exclamationmark.triangle.fill"),
                PageRulesTexts::tr("Pas encore actif"),
                PageRulesTexts::tr(
                    "Choisis ton code de secours pour activer Zelmar. Le premier verrou arrivera le jour "
                    "suivant.")};
    }
    // A running commitment outweighs the switch: with `enabled` off, the checks below still apply.
    if (!config.enabled && !engaged(engagement, now)) {
        return {QStringLiteral("pause.circle.fill"),
                PageRulesTexts::tr("En pause"),
                PageRulesTexts::tr("Aucun verrou tant que Zelmar est désactivé.")};
    }
    // Asked before shouldLock(), so an unlocked day is shown as done even when the lock is due
    // again.
    if (Policy::dayUnlocked(todayKey(now, config, engagement, calendar), state)) {
        return {QStringLiteral("checkmark.circle.fill"),
                PageRulesTexts::tr("Zelmar fait aujourd'hui"),
                PageRulesTexts::tr("Le prochain matin prévu est indiqué ci-dessous.")};
    }
    if (Policy::shouldLock(now, config, state, engagement, std::nullopt, calendar)) {
        return {
            QStringLiteral("sunrise.fill"),
            PageRulesTexts::tr("Zelmar à faire"),
            config.lockAtExactTime
                ? PageRulesTexts::tr("L'ordinateur se verrouille à %1.").arg(lockTime(config))
                : PageRulesTexts::tr("Il s'affichera au prochain réveil ou déverrouillage de l'ordinateur.")};
    }
    return {QStringLiteral("moon.zzz.fill"),
            PageRulesTexts::tr("Pas de zelmar dû pour le moment"),
            PageRulesTexts::tr("Consulte le prochain matin prévu et tes pauses dans Horaires.")};
}

// Stricter than the "done" answer of status(): it also needs shouldLock() to be false, so it turns
// false once a relock is due while status() still reports the day as done.
bool unlockedNow(const QDateTime& now,
                 const Config& config,
                 const AppState& state,
                 const std::optional<Engagement>& engagement,
                 const Calendar& calendar)
{
    return !config.emergencyCodeHash.isEmpty() && (config.enabled || engaged(engagement, now))
           && Policy::dayUnlocked(todayKey(now, config, engagement, calendar), state)
           && !Policy::shouldLock(now, config, state, engagement, std::nullopt, calendar);
}

// Splits by whole hours: 135 has quotient 2 and remainder 15 and gives "2 h 15 min", while 120
// leaves no remainder and gives "2 h". Zero takes the first branch and reads "0 min".
QString relockLabel(qint64 minutes)
{
    if (minutes <= 59) {
        return PageRulesTexts::tr("%1 min").arg(minutes);
    }
    if (minutes % 60 == 0) {
        return PageRulesTexts::tr("%1 h").arg(minutes / 60);
    }
    return PageRulesTexts::tr("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
}

}  // namespace PageRules
