#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "core/connections/LifeOSItem.h"
#include "core/json/Json.h"
#include "core/policy/Anomaly.h"
#include "core/policy/NightPause.h"
#include "core/records/DayRecord.h"

/// The user's progress: what has happened, as opposed to the settings, which say what the user wants.
/// The rules change a copy and hand the whole record back to the store. Day keys are ritual days.
struct AppState
{
    /// The most days kept per step in `stepDays`.
    static constexpr qsizetype maxDaysPerStep = 800;

    QString lastUnlockedDay;
    std::vector<QDateTime> emergencyUses;
    QStringList completedDays;
    bool trialPassed = false;
    std::vector<DayRecord> history;
    std::optional<QDateTime> firstLaunch;
    QString firstWeekChoice;
    QString betaFriction;
    /// 0, 1 or 2: any stored 64-bit value is clamped into that range.
    qint64 onboardingStage = 0;
    QString onboardingTemplate;
    bool onboarded = false;
    /// Done keys of the timed-ritual and night-block occurrences already finished.
    QStringList programsDone;
    std::optional<QDateTime> unlockedAt;
    /// Upper-case step UUID text → the day keys on which the step was completed, in recording order.
    std::map<QString, QStringList> stepDays;
    /// Carried unchanged so that stored files keep them; nothing sets or reads them.
    QString lifeOSStatus;
    bool lifeOSFailed = false;
    std::optional<QDateTime> lastSeenAt;
    std::vector<Anomaly> anomalies;
    QStringList programPasses;
    std::vector<NightPause> nightPauses;
    std::optional<QDateTime> blockPauseUntil;
    std::optional<QString> homeTimeZone;
    std::optional<QString> pendingTimeZone;
    std::optional<QDateTime> pendingTimeZoneSince;
    std::vector<LifeOSItem> lifeOSPending;
    std::vector<LifeOSItem> lifeOSSent;
    std::optional<QDateTime> lifeOSCheckedAt;
    QString lifeOSCheck;
    /// Fingerprint of the key used for the last check, never the key itself.
    QString lifeOSCheckedKey;
    std::optional<QDateTime> lifeOSVerifiedAt;
    QString lifeOSVerifiedKey;
    std::optional<int> lifeOSCheckCode;
    bool firstMorningTipDismissed = false;

    bool operator==(const AppState&) const = default;

    /// Notes that `step` was completed on `day`: once per day, appended in recording order, keeping the last
    /// 800 recorded.
    void recordStep(const QUuid& step, const QString& day);

    /// The days recorded for `step`, empty when none.
    QStringList daysOf(const QUuid& step) const;

    /// Whether a morning lock ran on ritual day `day` and ended, done or passed with the code.
    bool morningRan(const QString& day) const;

    /// Missing keys take their defaults. A wrong type fails the whole record for the core fields (so that the
    /// store treats the file as damaged) and falls back to the default for the secondary ones (anomalies,
    /// night pauses, the LifeOS outbox and checks…), so that these never cost the rest of the progress.
    static std::optional<AppState> fromJson(const QJsonValue& value,
                                            Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;
};
