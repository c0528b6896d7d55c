#pragma once

#include <initializer_list>

#include <QDateTime>
#include <QStringList>
#include <QTimeZone>

#include "core/model/AppState.h"
#include "core/model/Step.h"
#include "core/records/DayRecord.h"
#include "support/TestTimes.h"

/// Small builders for the progress the practice rules read.
namespace PracticeBuilders {

inline QStringList dayKeys(std::initializer_list<const char*> days)
{
    QStringList result;
    for (const char* day : days) {
        result.append(QString::fromUtf8(day));
    }
    return result;
}

inline QDateTime utc(int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone::utc());
}

/// A wall time in Paris in March 2026, whose 16th is a Monday.
inline QDateTime marchInParis(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, 3, day), QTime(hour, minute), parisZone());
}

/// A ritual of `day` that lasted `minutes` (seconds allowed); only the length matters to the rules using it.
inline DayRecord lasting(const char* day, double minutes, bool emergency = false)
{
    const QDateTime locked = utc(2026, 1, 1);
    return DayRecord{
        QString::fromUtf8(day), locked, locked.addMSecs(static_cast<qint64>(minutes * 60000)), emergency};
}

inline Step practiceStep(StepKind kind, int minutes = 5, int minWords = 30)
{
    Step result = Step::make(kind, QStringLiteral("Étape"));
    result.minutes = minutes;
    result.minWords = minWords;
    return result;
}

/// The progress with these completed days, each step done on the days given for it.
inline AppState done(const QStringList& completed,
                     std::initializer_list<std::pair<const Step*, QStringList>> steps = {})
{
    AppState state;
    state.completedDays = completed;
    for (const auto& [step, days] : steps) {
        for (const QString& day : days) {
            state.recordStep(step->id, day);
        }
    }
    return state;
}

}  // namespace PracticeBuilders
