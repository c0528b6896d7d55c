#pragma once

#include <optional>
#include <vector>

#include <QDateTime>
#include <QString>
#include <QUuid>

#include "core/Result.h"
#include "core/json/Json.h"
#include "core/model/AppState.h"
#include "core/model/Engagement.h"
#include "core/model/Program.h"
#include "core/model/Step.h"
#include "core/time/Calendar.h"

struct Config;

/// Where today's ritual stands, for a companion client. The case names are the stored texts.
enum class DayStatus
{
    /// No emergency code: the ritual is not set up.
    setup,
    /// Nothing due and today not unlocked.
    off,
    /// A morning ritual, timed ritual or night block is due now.
    due,
    /// Today unlocked by completing the morning ritual.
    done,
    /// Today unlocked without completing it.
    pass,
};

template <>
struct Json::EnumTable<DayStatus>
{
    static constexpr std::pair<DayStatus, const char*> entries[] = {
        {DayStatus::setup, "setup"},
        {DayStatus::off, "off"},
        {DayStatus::due, "due"},
        {DayStatus::done, "done"},
        {DayStatus::pass, "pass"},
    };
};

/// The day in one call, as a companion client shows it.
struct RitualSnapshot
{
    DayStatus status = DayStatus::off;
    QString today;
    int streak = 0;
    bool atRisk = false;
    int passesLeft = 0;
    /// Steps of the ritual shown, enabled or not.
    int stepCount = 0;
    int minutes = 0;
    /// The next moment at which the answer may change.
    QDateTime nextChange;
    /// The ritual due now; absent when none is.
    std::optional<QString> activeName;

    bool operator==(const RitualSnapshot&) const = default;
};

/// Why a pass was refused; the client words it.
enum class PassError
{
    noCode,
    noneLeft,
    wrongCode,
};

/// What the library offers a companion client: the day's summary, completing a ritual and spending a pass,
/// all over copies of the settings and progress. `engagement` is what the machine-wide commitment file holds
/// (nothing when it is missing or unreadable): while it runs, its reset time and weekdays name the ritual
/// day and decide the morning lock, as on the desktop, and its allowance sets the passes.
namespace PhoneRitual {

/// The ritual due now: the morning ritual when `program` is absent.
struct Due
{
    std::optional<Program> program;
    QString name;
    std::vector<Step> steps;

    bool operator==(const Due&) const = default;
};

/// The ritual day of `moment` with the reset time in force.
QString today(const QDateTime& moment,
              const Config& config,
              const std::optional<Engagement>& engagement,
              const Calendar& calendar);

/// A covering night block that is neither done nor paused, else the morning ritual when it must lock (no
/// location taken into account), else the first timed ritual due; nothing otherwise. A covering block that
/// is done or paused leaves nothing due.
std::optional<Due> due(const QDateTime& now,
                       const Config& config,
                       const AppState& state,
                       const std::optional<Engagement>& engagement,
                       const Calendar& calendar);

DayStatus status(const QDateTime& now,
                 const Config& config,
                 const AppState& state,
                 const std::optional<Engagement>& engagement,
                 const Calendar& calendar);

RitualSnapshot snapshot(const QDateTime& now,
                        const Config& config,
                        const AppState& state,
                        const std::optional<Engagement>& engagement,
                        const Calendar& calendar);

/// The progress with the morning ritual completed now; the caller vouches that it was done.
AppState complete(const AppState& state,
                  const std::vector<QUuid>& stepIDs,
                  const QDateTime& startedAt,
                  const QDateTime& now,
                  const Config& config,
                  const std::optional<Engagement>& engagement,
                  const Calendar& calendar);

/// The same for a given ritual: the morning one when `program` is absent, else the timed ritual's occurrence
/// that held the start (or, failing that, now) is recorded as done; its steps are recorded on today's day.
AppState complete(const std::optional<Program>& program,
                  const AppState& state,
                  const std::vector<QUuid>& stepIDs,
                  const QDateTime& startedAt,
                  const QDateTime& now,
                  const Config& config,
                  const std::optional<Engagement>& engagement,
                  const Calendar& calendar);

/// The progress with one emergency pass spent on what is due now. Checks, in order: a code is set, a pass
/// is left this month, the code matches; the first that fails is the error and no progress is returned.
[[nodiscard]] Result<AppState, PassError> usePass(const QString& code,
                                                  const AppState& state,
                                                  const QDateTime& now,
                                                  const Config& config,
                                                  const std::optional<Engagement>& engagement,
                                                  const Calendar& calendar);

/// This calendar month's passes, newest first.
std::vector<QDateTime> passesThisMonth(const AppState& state, const QDateTime& now, const Calendar& calendar);

/// Every kind but the one that opens a desktop application can be done on the client.
bool isNative(StepKind kind);

}  // namespace PhoneRitual
