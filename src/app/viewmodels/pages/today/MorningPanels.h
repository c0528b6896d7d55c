#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/model/Engagement.h"
#include "core/policy/MorningWeek.h"

/// The texts of the next-morning forecast and of its two panels (why this morning, the seven coming days),
/// computed afresh from the settings, the progress and the commitment at a moment. Both layouts show them.
namespace MorningPanels {

/// What the forecast, its reason and its week are computed from.
struct Inputs
{
    QDateTime now;
    Config config;
    AppState state;
    std::optional<Engagement> engagement;
    QTimeZone zone;
    QLocale locale;
};

/// "Pourquoi ce prochain matin ?": its lines in order, then its caption.
struct Reason
{
    QStringList lines;
    QString caption;

    bool operator==(const Reason&) const = default;
};

/// One day of "Voir les 7 prochains jours".
struct WeekDay
{
    QString day;
    QString time;
    QString status;

    bool operator==(const WeekDay&) const = default;
};

struct Week
{
    std::vector<WeekDay> days;
    QString caption;
    /// Only while the vacation zone is on.
    std::optional<QString> vacation;

    bool operator==(const Week&) const = default;
};

/// "Prochain matin prévu".
struct Forecast
{
    /// The date, the due-now line or the line that says why there is none.
    QString status;
    /// The status is the coming date (shown larger and bold).
    bool isDate = false;
    /// How the morning is triggered, when one is announced.
    std::optional<QString> trigger;
    /// The vacation caveat, when one is announced and the vacation zone is on.
    std::optional<QString> vacation;
    /// Only while a code is set and the ritual is on or committed.
    std::optional<Reason> reason;
    Week week;

    bool operator==(const Forecast&) const = default;
};

QString forecastTitle();
QString reasonTitle();
QString weekTitle();

Forecast forecast(const Inputs& in);
Reason reason(const Inputs& in);
Week week(const Inputs& in);

/// The label of a day's status.
QString label(MorningWeekDay::Status status);

/// A coming moment with its full weekday, day, full month, hour and minute.
QString moment(const QDateTime& at, const QLocale& locale, const QTimeZone& zone);

/// The line that says how the morning is triggered.
QString triggerLine(bool exactTime);

/// The caveat of the vacation zone.
QString vacationLine();

}  // namespace MorningPanels
