#pragma once

#include <optional>
#include <utility>

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUuid>

#include "core/json/Json.h"

enum class FocusPhase
{
    running,
    paused,
    completed,
    stopped,
};

template <>
struct Json::EnumTable<FocusPhase>
{
    static constexpr std::pair<FocusPhase, const char*> entries[] = {
        {FocusPhase::running, "running"},
        {FocusPhase::paused, "paused"},
        {FocusPhase::completed, "completed"},
        {FocusPhase::stopped, "stopped"},
    };
};

/// One focus countdown. It has no clock of its own: every operation takes the moment from its caller, who
/// reads a clock that stands still while the machine sleeps. A call that does not apply to the phase leaves
/// the value as it was.
class FocusTimebox
{
public:
    static constexpr double minSeconds = 60;
    static constexpr double maxSeconds = 10800;

    FocusTimebox() = default;

    /// A new running timebox: new id, the first 500 characters of `action`, the clamped minutes.
    static FocusTimebox start(const QString& action, int minutes, const QDateTime& now);

    QUuid id;
    QString action;
    double seconds = minSeconds;

    double elapsed() const { return m_elapsed; }

    const std::optional<QDateTime>& runningSince() const { return m_runningSince; }

    FocusPhase phase() const { return m_phase; }

    bool isValid() const;

    /// Counted time at `now`, within 0 to `seconds` whatever the clock did.
    double elapsed(const QDateTime& now) const;
    double remaining(const QDateTime& now) const;

    /// Folds the running time into `elapsed`; completes the timebox once its length is used up.
    void checkpoint(const QDateTime& now);
    void pause(const QDateTime& now);
    void resume(const QDateTime& now);
    /// Ends it early; a timebox whose time ran out ends completed instead.
    void stop(const QDateTime& now);

    /// The copy to show after a reading from disk: a running timebox comes back paused at its stored time,
    /// so time spent outside the program is never counted.
    FocusTimebox restored() const;

    static std::optional<FocusTimebox> fromJson(const QJsonValue& value,
                                                Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;

    bool operator==(const FocusTimebox&) const = default;

private:
    double m_elapsed = 0;
    std::optional<QDateTime> m_runningSince;
    FocusPhase m_phase = FocusPhase::running;
};
