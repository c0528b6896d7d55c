#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>

#include "core/time/Calendar.h"

/// One length a commitment can be signed for, from the fixed catalogue the commitment page offers.
struct EngagementDuration
{
    enum class Component
    {
        hour,
        day,
        month,
        year,
    };

    QString id;
    /// French label, translated for the current locale.
    QString label;
    Component component = Component::day;
    int value = 0;

    bool operator==(const EngagementDuration&) const = default;

    /// The catalogue, shortest first, labels translated for the locale current at the call.
    static std::vector<EngagementDuration> all();

    /// The entry whose id is `id`; nothing when none has it.
    static std::optional<EngagementDuration> find(const QString& id);

    /// `start` plus the length in the calendar: hours as elapsed time, days, months and years on the wall
    /// clock (the 31st plus a month gives the month's last day). Nothing when the moment cannot be formed.
    std::optional<QDateTime> end(const QDateTime& start, const Calendar& calendar) const;
};

/// The typed confirmation that precedes a commitment.
namespace CommitmentConfirmation {

/// What the person types; each window layout asks for one.
enum class Form
{
    /// True when `typed`, without the white space and line breaks around it and in upper case, is "OK".
    ok,
    /// True when `typed`, with its right single quotation marks made apostrophes, without the spaces and
    /// tabs around it (line breaks stay) and in lower case, is one of five phrases.
    signature,
};

bool accepts(const QString& typed, Form form);

}  // namespace CommitmentConfirmation
