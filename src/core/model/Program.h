#pragma once

#include <optional>
#include <set>
#include <vector>

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUuid>

#include "core/json/Json.h"
#include "core/model/BlockSchedule.h"
#include "core/model/LockLook.h"
#include "core/model/Step.h"

class Calendar;

/// A scheduled ritual besides the morning one: a timed ritual ("ritual") or a night block ("block").
struct Program
{
    static constexpr const char* kindRitual = "ritual";
    static constexpr const char* kindBlock = "block";

    QUuid id = QUuid::createUuid();
    QString name;
    bool enabled = true;
    /// Wall-clock hours and minutes as stored: any 64-bit value reads back. Editors keep them in range; the
    /// night-block rules give a block out of range no run.
    qint64 startHour = 23;
    qint64 startMinute = 0;
    /// The end minute itself lies outside the window.
    qint64 endHour = 6;
    qint64 endMinute = 0;
    /// Days on which an occurrence may start: 1 = Sunday … 7 = Saturday.
    std::set<int> weekdays{1, 2, 3, 4, 5, 6, 7};
    std::vector<Step> steps;
    QString symbol = QStringLiteral("moon.stars.fill");
    QString color = QStringLiteral("indigo");
    QString kind = QLatin1String(kindRitual);
    /// A night block's schedule change that waits for the day `pendingFrom` ("yyyy-MM-dd").
    std::optional<BlockSchedule> pending;
    QString pendingFrom;
    /// "souple", "stricte" or "sansissue"; any other text reads as "stricte".
    QString difficulty = QStringLiteral("stricte");
    /// The program's own lock look; absent: the general look adapted to the program.
    std::optional<LockLook> look;

    /// Steps of the file that did not decode (a hand edit, a kind of a newer version), kept as written so
    /// that no save drops them; they are never run.
    struct SetAsideSteps
    {
        QJsonArray steps;
        /// How many of them the last decoding took out of the step list, not stored: what that reading has
        /// to say. Not compared.
        int foundInList = 0;

        bool operator==(const SetAsideSteps& other) const { return steps == other.steps; }
    };

    SetAsideSteps setAsideSteps;

    bool operator==(const Program&) const = default;

    /// A new timed ritual on every weekday, switched on, with nothing pending and no own look.
    static Program make(const QString& name,
                        qint64 startHour,
                        qint64 startMinute,
                        qint64 endHour,
                        qint64 endMinute,
                        std::vector<Step> steps,
                        const QString& symbol,
                        const QString& color);

    bool isBlock() const;

    /// The key under which the occurrence of `dayKey` is remembered as done: "<UPPER-CASE UUID>:<dayKey>".
    QString doneKey(const QString& dayKey) const;

    /// The window's length in minutes, 0…1439; 0 when start and end are equal.
    int length() const;

    /// True when the start and end hours are 0…23 and the minutes 0…59.
    bool hasValidHours() const;

    /// The day key of the calendar day on which the occurrence containing `moment` started, or nothing.
    /// Looks neither at `enabled` nor at `kind`, `steps`, `pending` or done keys.
    std::optional<QString> occurrence(const QDateTime& moment, const Calendar& calendar) const;

    /// Nothing only when `value` is not an object; every key that cannot be read takes its default. A step
    /// that does not decode joins `setAsideSteps` while the others stay.
    static std::optional<Program> fromJson(const QJsonValue& value,
                                           Json::DateForm form = Json::DateForm::iso8601);
    QJsonObject toJson(Json::DateForm form = Json::DateForm::iso8601) const;
};
