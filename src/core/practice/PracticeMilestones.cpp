/*
 * Judges how a given practice day went and picks the follow-up to a user's feedback. `outcome`
 * derives its verdict from the completed days each time, and `id` and `fromId` convert it through
 * the enum table in the header. `suggested` is independent of these and works as a chain of rules
 * where the first match wins.
 */
#include "core/practice/PracticeMilestones.h"

#include <algorithm>

#include <QCoreApplication>

#include "core/model/AppState.h"
#include "core/time/DayKey.h"

namespace PracticeMilestones {

Outcome outcome(int day, const AppState& state, const QString& today)
{
    if (day < 1) {
        return Outcome::pending;
    }
    QStringList valid;
    for (const QString& key : state.completedDays) {
        // Compares keys as text, as the sort below does, so both rely on text order being date
        // order.
        if (key <= today && DayKey::parse(key)) {
            valid.append(key);
        }
    }
    if (valid.isEmpty()) {
        return Outcome::pending;
    }
    std::sort(valid.begin(), valid.end());
    const std::optional<QDate> first = DayKey::parse(valid.front());
    // Day 1 is the first completed morning itself, hence the minus one: with a first morning on
    // Monday, day 3 adds 2 and lands on Wednesday.
    const QDate target = first ? first->addDays(day - 1) : QDate();
    if (!target.isValid()) {
        return Outcome::pending;
    }
    const QString key = DayKey::format(target);
    if (valid.contains(key)) {
        return Outcome::completed;
    }
    // Today itself is still pending, since it can yet be completed.
    return key < today ? Outcome::missed : Outcome::pending;
}

QString label(Outcome outcome)
{
    switch (outcome) {
    case Outcome::pending:
        return QCoreApplication::translate("PracticeMilestones", "À venir");
    case Outcome::completed:
        return QCoreApplication::translate("PracticeMilestones", "Zelmar fait");
    case Outcome::missed:
        return QCoreApplication::translate("PracticeMilestones", "Pas de zelmar terminé");
    }
    return {};
}

QString id(Outcome outcome)
{
    return Json::enumText(outcome);
}

std::optional<Outcome> fromId(QStringView id)
{
    return Json::enumFromText<Outcome>(id);
}

}  // namespace PracticeMilestones

namespace PracticeFeedbackActions {

std::optional<PracticeFeedbackAction> suggested(const QString& choice, const QString& friction, bool engaged)
{
    // Stopping outranks every friction, even a technical one.
    if (choice == QLatin1String("stop")) {
        return engaged ? PracticeFeedbackAction::engagement : PracticeFeedbackAction::pause;
    }
    // Tested before the remaining rules, so "adjust" with "technical" gives the guide, commitment
    // or not.
    if (friction == QLatin1String("technical")) {
        return PracticeFeedbackAction::guide;
    }
    if (friction == QLatin1String("schedule")) {
        return engaged ? PracticeFeedbackAction::engagement : PracticeFeedbackAction::schedule;
    }
    if (friction == QLatin1String("duration") || friction == QLatin1String("repetition")
        || choice == QLatin1String("adjust")) {
        return engaged ? PracticeFeedbackAction::engagement : PracticeFeedbackAction::ritual;
    }
    // Reached, for example, by "continue" with "other".
    return std::nullopt;
}

}  // namespace PracticeFeedbackActions
