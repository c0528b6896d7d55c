/*
 * Keeps the progress record: the log of days per step, the test whether a morning ran, and the
 * conversion to and from JSON. `recordStep` and `daysOf` meet in `stepDays` and both build the key
 * with `Json::uuidText`, so writes and look-ups agree. `fromJson` fills a default state through
 * one `Json::Reader`, and `toJson` writes the same keys back. A new field has to be added to both,
 * or it is lost when the state is saved and loaded.
 */
#include "core/model/AppState.h"

#include <algorithm>

void AppState::recordStep(const QUuid& step, const QString& day)
{
    // Creates an empty list on the step's first recording; the reference then edits the stored
    // list in place.
    QStringList& days = stepDays[Json::uuidText(step)];
    if (days.contains(day)) {
        return;
    }
    days.append(day);
    if (days.size() > maxDaysPerStep) {
        // Drops from the front, where the earliest recorded days are: 801 entries lose one, and a
        // longer list loaded from JSON is cut to 800 at the next new day.
        days.remove(0, days.size() - maxDaysPerStep);
    }
}

QStringList AppState::daysOf(const QUuid& step) const
{
    // `find` rather than `[]`, which would insert an empty list and does not compile on a const
    // map.
    const auto found = stepDays.find(Json::uuidText(step));
    return found == stepDays.end() ? QStringList() : found->second;
}

bool AppState::morningRan(const QString& day) const
{
    // Either source is enough; the history is searched only when the day is not in
    // `completedDays`.
    return completedDays.contains(day)
           || std::any_of(history.cbegin(), history.cend(), [&day](const DayRecord& record) {
                  return record.day == day;
              });
}

// A strict failure does not stop the reading: the reader remembers it and the whole state is
// dropped at the end. A value that is not an object ends the same way, while an empty object gives
// the default state.
std::optional<AppState> AppState::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader reader(value, form);
    AppState state;
    state.lastUnlockedDay = reader.strict("lastUnlockedDay", state.lastUnlockedDay);
    state.emergencyUses = reader.strict("emergencyUses", state.emergencyUses);
    state.completedDays = reader.strict("completedDays", state.completedDays);
    state.trialPassed = reader.strict("trialPassed", state.trialPassed);
    state.history = reader.strict("history", state.history);
    state.firstLaunch = reader.strictOptional<QDateTime>("firstLaunch");
    state.firstWeekChoice = reader.lenient("firstWeekChoice", state.firstWeekChoice);
    state.betaFriction = reader.lenient("betaFriction", state.betaFriction);
    // Read as 64-bit, then clamped: 7 becomes 2 and -1 becomes 0. A number that is not whole, such
    // as 1.5, counts as missing and gives 0.
    state.onboardingStage = std::clamp<qint64>(reader.lenient<qint64>("onboardingStage", 0), 0, 2);
    state.onboardingTemplate = reader.lenient("onboardingTemplate", state.onboardingTemplate);
    state.onboarded = reader.strict("onboarded", state.onboarded);
    state.programsDone = reader.strict("programsDone", state.programsDone);
    state.unlockedAt = reader.strictOptional<QDateTime>("unlockedAt");
    state.stepDays = reader.strict("stepDays", state.stepDays);
    state.lifeOSStatus = reader.strict("lifeOSStatus", state.lifeOSStatus);
    state.lifeOSFailed = reader.strict("lifeOSFailed", state.lifeOSFailed);
    state.lastSeenAt = reader.strictOptional<QDateTime>("lastSeenAt");
    // Lenient for the list as a whole: one element that does not decode empties the list, not just
    // that element.
    state.anomalies = reader.lenient("anomalies", state.anomalies);
    state.programPasses = reader.lenient("programPasses", state.programPasses);
    state.nightPauses = reader.lenient("nightPauses", state.nightPauses);
    state.blockPauseUntil = reader.lenientOptional<QDateTime>("blockPauseUntil");
    state.homeTimeZone = reader.lenientOptional<QString>("homeTimeZone");
    state.pendingTimeZone = reader.lenientOptional<QString>("pendingTimeZone");
    state.pendingTimeZoneSince = reader.lenientOptional<QDateTime>("pendingTimeZoneSince");
    state.lifeOSPending = reader.lenient("lifeOSPending", state.lifeOSPending);
    state.lifeOSSent = reader.lenient("lifeOSSent", state.lifeOSSent);
    state.lifeOSCheckedAt = reader.lenientOptional<QDateTime>("lifeOSCheckedAt");
    state.lifeOSCheck = reader.lenient("lifeOSCheck", state.lifeOSCheck);
    state.lifeOSCheckedKey = reader.lenient("lifeOSCheckedKey", state.lifeOSCheckedKey);
    state.lifeOSVerifiedAt = reader.lenientOptional<QDateTime>("lifeOSVerifiedAt");
    state.lifeOSVerifiedKey = reader.lenient("lifeOSVerifiedKey", state.lifeOSVerifiedKey);
    state.lifeOSCheckCode = reader.lenientOptional<int>("lifeOSCheckCode");
    state.firstMorningTipDismissed =
        reader.lenient("firstMorningTipDismissed", state.firstMorningTipDismissed);
    if (!reader.ok()) {
        return std::nullopt;
    }
    return state;
}

// Empty optionals leave their key out, which `fromJson` reads back as empty; the other fields are
// written even at their default values.
QJsonObject AppState::toJson(Json::DateForm form) const
{
    return Json::Writer(form)
        .put("lastUnlockedDay", lastUnlockedDay)
        .put("emergencyUses", emergencyUses)
        .put("completedDays", completedDays)
        .put("trialPassed", trialPassed)
        .put("history", history)
        .put("firstLaunch", firstLaunch)
        .put("firstWeekChoice", firstWeekChoice)
        .put("betaFriction", betaFriction)
        .put("onboardingStage", onboardingStage)
        .put("onboardingTemplate", onboardingTemplate)
        .put("onboarded", onboarded)
        .put("programsDone", programsDone)
        .put("unlockedAt", unlockedAt)
        .put("stepDays", stepDays)
        .put("lifeOSStatus", lifeOSStatus)
        .put("lifeOSFailed", lifeOSFailed)
        .put("lastSeenAt", lastSeenAt)
        .put("anomalies", anomalies)
        .put("programPasses", programPasses)
        .put("nightPauses", nightPauses)
        .put("blockPauseUntil", blockPauseUntil)
        .put("homeTimeZone", homeTimeZone)
        .put("pendingTimeZone", pendingTimeZone)
        .put("pendingTimeZoneSince", pendingTimeZoneSince)
        .put("lifeOSPending", lifeOSPending)
        .put("lifeOSSent", lifeOSSent)
        .put("lifeOSCheckedAt", lifeOSCheckedAt)
        .put("lifeOSCheck", lifeOSCheck)
        .put("lifeOSCheckedKey", lifeOSCheckedKey)
        .put("lifeOSVerifiedAt", lifeOSVerifiedAt)
        .put("lifeOSVerifiedKey", lifeOSVerifiedKey)
        .put("lifeOSCheckCode", lifeOSCheckCode)
        .put("firstMorningTipDismissed", firstMorningTipDismissed)
        .object();
}
