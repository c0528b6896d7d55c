/*
 * Condenses the practice history into a short plain-text report and wraps it in a JSON request.
 * The text is built only from numbers, step kind identifiers, fixed words and the version given by
 * the caller, so user-written titles stay out. The caller builds the text first, passes it to
 * `request`, sends the result itself and judges the reply's status with `accepted`. Nothing here
 * touches the network or changes the state it reads.
 */
#include "core/practice/AnonymousReport.h"

#include <algorithm>

#include <QJsonObject>
#include <QSet>
#include <QStringList>

#include "core/json/JsonBytes.h"
#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/policy/Streak.h"
#include "core/policy/Unlock.h"
#include "core/practice/PracticeMilestones.h"
#include "core/practice/RitualInsights.h"
#include "core/records/RitualLength.h"
#include "core/records/Statistics.h"

namespace {

// Stands in for both a missing answer and an unrecognised one, so the report does not tell them
// apart.
const QString kUnanswered = QStringLiteral("non renseignee");

// Answers are reported only when they are one of the known words: a value written by another version must
// not carry free text out.
QString known(const QString& answer, std::initializer_list<const char*> words)
{
    // The comparison is exact, including case, and the answer returned is therefore identical to
    // one of the listed words.
    for (const char* word : words) {
        if (answer == QLatin1String(word)) {
            return answer;
        }
    }
    return kUnanswered;
}

QString yesNo(bool value)
{
    // These words are not passed through translation, so the report reads the same whatever the
    // language of the interface.
    return value ? QStringLiteral("oui") : QStringLiteral("non");
}

// Lists the kind identifiers in step order and keeps repeats, so two steps of one kind appear
// twice. Titles are deliberately not read.
QString kinds(const std::vector<Step>& steps)
{
    QStringList names;
    for (const Step& step : steps) {
        names.append(StepKinds::id(step.kind));
    }
    return names.join(QLatin1Char(','));
}

int daysDoneOf30(const QStringList& completed, const QString& today)
{
    const QStringList window = Stats::lastDays(30, today);
    const QSet<QString> days(window.begin(), window.end());
    // An empty window would make the division below divide by zero.
    if (days.isEmpty()) {
        return 0;
    }
    // Turning the list into a set means a day recorded twice counts once, and days outside the
    // window are never looked up.
    const QSet<QString> done(completed.begin(), completed.end());
    const qint64 hits =
        std::count_if(days.begin(), days.end(), [&done](const QString& day) { return done.contains(day); });
    // With a full window of 30 the result is simply the number of hits. With 20 distinct days and
    // 7 hits, 10.5 is rounded up: (420 + 20) / 40 = 11.
    const qint64 size = days.size();
    // 30 × hits ÷ size to the nearest integer, halves up; every term is non-negative.
    return static_cast<int>((60 * hits + size) / (2 * size));
}

}  // namespace

namespace AnonymousReport {

QString text(const Config& config,
             const AppState& state,
             const QString& today,
             const QString& version,
             const std::optional<Engagement>& engagement,
             const QDateTime& now)
{
    const int stepCount = static_cast<int>(config.steps.size());
    const int required = Unlock::required(config.requiredSteps, stepCount);
    const std::optional<int> typical = RitualInsights::typicalMinutes(state.history, 14);

    // Only the steps themselves are kept from the insight entries, because `kinds` takes plain
    // steps.
    std::vector<Step> skipped;
    for (const RitualInsights::Skipped& entry : RitualInsights::oftenSkipped(config.steps, state, 14)) {
        skipped.push_back(entry.step);
    }
    const QString skippedKinds = kinds(skipped);

    // Capping at the history's size keeps `end() - recent` inside the vector: with 12 records all
    // 12 are examined, and with none the count is 0.
    const qsizetype recent = std::min<qsizetype>(30, static_cast<qsizetype>(state.history.size()));
    const auto passes = std::count_if(state.history.end() - recent,
                                      state.history.end(),
                                      [](const DayRecord& record) { return record.emergency; });

    // The test for a value comes first, so a missing engagement reads as not running instead of
    // being dereferenced.
    const bool engaged = engagement && engagement->isActive(now);

    const QStringList lines = {
        QStringLiteral("version: ") + version,
        QStringLiteral("suite choisie (facultative): ")
            + known(state.firstWeekChoice, {"continue", "adjust", "stop"}),
        QStringLiteral("jours faits sur 30: ") + QString::number(daysDoneOf30(state.completedDays, today)),
        QStringLiteral("premier zelmar termine: ")
            + (state.completedDays.isEmpty() ? QStringLiteral("false") : QStringLiteral("true")),
        QStringLiteral("zelmar J3 (depuis le premier): ")
            + PracticeMilestones::id(PracticeMilestones::outcome(3, state, today)),
        QStringLiteral("zelmar J7 (depuis le premier): ")
            + PracticeMilestones::id(PracticeMilestones::outcome(7, state, today)),
        QStringLiteral("friction (facultative): ")
            + known(state.betaFriction, {"duration", "repetition", "schedule", "technical", "none", "other"}),
        QStringLiteral("serie: ") + QString::number(Streak::current(state.completedDays, today))
            + QStringLiteral(" (meilleure ") + QString::number(Stats::bestStreak(state.completedDays))
            + QStringLiteral(")"),
        QStringLiteral("etapes: ") + QString::number(stepCount) + QStringLiteral(" [") + kinds(config.steps)
            + QStringLiteral("], a faire: ") + QString::number(required),
        QStringLiteral("duree prevue: ") + QString::number(RitualLength::minutes(config.steps))
            + QStringLiteral(" min, reelle: ")
            + (typical ? QString::number(*typical) + QStringLiteral(" min") : QStringLiteral("-")),
        QStringLiteral("etapes souvent passees: ")
            + (skippedKinds.isEmpty() ? QStringLiteral("aucune") : skippedKinds),
        QStringLiteral("passages de secours (30 derniers matins): ") + QString::number(passes),
        QStringLiteral("programmes: ") + QString::number(config.programs.size())
            + QStringLiteral(", engagement: ") + yesNo(engaged) + QStringLiteral(", mode avance: ")
            + yesNo(config.advancedMode),
    };
    return lines.join(QLatin1Char('\n'));
}

std::optional<Request> request(const QString& report, const QString& language, const QUrl& origin)
{
    // Some text parses as a valid URL without naming a server, for example a bare relative path,
    // hence the separate host check.
    if (!origin.isValid() || origin.host().isEmpty()) {
        return std::nullopt;
    }
    QUrl url = origin;
    // The origin supplies the scheme, host and port. Its own path is replaced, not extended: an
    // origin ending in /base?a=1 becomes /api/retour with no query.
    url.setPath(QString::fromLatin1(path));
    // A null string removes the query together with its question mark.
    url.setQuery(QString());
    url.setFragment(QString());
    // Checked again because replacing components can turn a valid URL into an invalid one.
    if (!url.isValid()) {
        return std::nullopt;
    }
    const QJsonObject body{
        {QStringLiteral("type"), QStringLiteral("bilan")},
        {QStringLiteral("message"), report},
        {QStringLiteral("lang"), language},
    };
    // The content type and the timeout come from the struct's initialisers; only the address and
    // the body are filled in here.
    Request result;
    result.url = url;
    result.body = JsonBytes::compact(body);
    return result;
}

bool accepted(int httpStatus)
{
    // Other success codes such as 201 or 204 count as not delivered.
    return httpStatus == 200;
}

}  // namespace AnonymousReport
