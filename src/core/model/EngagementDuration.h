#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

class Calendar;

/// A commitment length offered to the user.
struct EngagementDuration
{
    enum class Unit
    {
        hour,
        day,
        month,
        year,
    };

    QString id;
    /// French, translated.
    QString label;
    Unit component = Unit::day;
    int value = 0;

    /// The eight lengths offered, shortest first.
    static std::vector<EngagementDuration> all();

    /// The entry whose id is `id`; nothing when none has it.
    static std::optional<EngagementDuration> find(const QString& id);

    /// `from` plus this length on the home calendar (wall time kept across clock changes and month ends);
    /// nothing when the calendar gives no moment.
    std::optional<QDateTime> endDate(const QDateTime& from, const Calendar& calendar) const;
};

/// The typed confirmation that precedes a commitment.
namespace CommitmentConfirmation {

/// True when `typed`, without the white space and line breaks around it and in upper case, is "OK".
bool accepts(const QString& typed);

}  // namespace CommitmentConfirmation
