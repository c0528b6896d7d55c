/*
 * Counts a focus session as the seconds already banked plus, while it runs, the span since the
 * last start or checkpoint. `checkpoint` does the banking, and `pause` and `stop` go through it
 * first, so a timebox whose time has run out ends completed and not paused or stopped. Only a
 * paused timebox can resume; completed and stopped are final. Reading from JSON checks the form
 * alone, so `isValid` must be asked before a decoded timebox is used.
 */
#include "core/nextaction/FocusTimebox.h"

#include <algorithm>
#include <cmath>

#include "core/nextaction/NextActionPlan.h"
#include "core/text/Graphemes.h"

namespace {

// Seconds from `from` to `to`, with the millisecond precision dates carry.
double secondsBetween(const QDateTime& from, const QDateTime& to)
{
    return static_cast<double>(from.msecsTo(to)) / 1000.0;
}

}  // namespace

FocusTimebox FocusTimebox::start(const QString& action, int minutes, const QDateTime& now)
{
    FocusTimebox box;
    box.id = QUuid::createUuid();
    box.action = Graphemes::prefix(action, NextActionPlan::maxText);
    // Clamping to 1 to 180 minutes gives 60 to 10800 seconds, exactly the range `isValid` accepts.
    box.seconds = NextActionPlan::clampMinutes(minutes) * 60.0;
    box.m_elapsed = 0;
    box.m_runningSince = now;
    box.m_phase = FocusPhase::running;
    return box;
}

bool FocusTimebox::isValid() const
{
    if (action.trimmed().isEmpty() || Graphemes::count(action) > NextActionPlan::maxText) {
        return false;
    }
    // NaN makes both range comparisons false and would slip through without the finite test.
    if (!std::isfinite(seconds) || seconds < minSeconds || seconds > maxSeconds) {
        return false;
    }
    if (!std::isfinite(m_elapsed) || m_elapsed < 0 || m_elapsed > seconds) {
        return false;
    }
    // A start moment is present exactly while the phase is running; the methods that leave that
    // phase clear it for this reason.
    return (m_phase == FocusPhase::running) == m_runningSince.has_value();
}

// With 100 seconds banked and a start at 10:00:00, the answer at 10:00:30.5 is 130.5. A `now`
// before the start adds nothing.
double FocusTimebox::elapsed(const QDateTime& now) const
{
    double running = 0;
    if (m_phase == FocusPhase::running && m_runningSince) {
        running = std::max(0.0, secondsBetween(*m_runningSince, now));
    }
    // `std::clamp` needs an upper bound not below the lower one, and `seconds` is a public field
    // that could be negative.
    return std::clamp(m_elapsed + running, 0.0, std::max(0.0, seconds));
}

double FocusTimebox::remaining(const QDateTime& now) const
{
    return std::max(0.0, seconds - elapsed(now));
}

void FocusTimebox::checkpoint(const QDateTime& now)
{
    if (m_phase != FocusPhase::running) {
        return;
    }
    // This must come before the start moment moves: `elapsed` measures from the old start, and the
    // span would otherwise be lost.
    m_elapsed = elapsed(now);
    if (m_elapsed >= seconds) {
        m_phase = FocusPhase::completed;
        m_runningSince.reset();
        return;
    }
    // A clock set back never moves the start backwards, so the time in between is never counted.
    if (m_runningSince && now >= *m_runningSince) {
        m_runningSince = now;
    }
}

void FocusTimebox::pause(const QDateTime& now)
{
    if (m_phase != FocusPhase::running) {
        return;
    }
    checkpoint(now);
    // The checkpoint may just have completed the timebox, and pausing it now would undo that.
    if (m_phase == FocusPhase::completed) {
        return;
    }
    m_phase = FocusPhase::paused;
    m_runningSince.reset();
}

void FocusTimebox::resume(const QDateTime& now)
{
    // Written as a negation so that a NaN in either value also refuses to resume.
    if (m_phase != FocusPhase::paused || !(m_elapsed < seconds)) {
        return;
    }
    m_runningSince = now;
    m_phase = FocusPhase::running;
}

// On a paused timebox the checkpoint does nothing, so it is stopped with the time it had banked.
void FocusTimebox::stop(const QDateTime& now)
{
    checkpoint(now);
    if (m_phase == FocusPhase::completed) {
        return;
    }
    m_phase = FocusPhase::stopped;
    m_runningSince.reset();
}

// Only banked time survives: with 300 seconds stored at the last checkpoint, the copy is paused at
// 300, however long ago that was.
FocusTimebox FocusTimebox::restored() const
{
    FocusTimebox copy = *this;
    if (copy.m_phase == FocusPhase::running) {
        copy.m_phase = FocusPhase::paused;
        copy.m_runningSince.reset();
    }
    return copy;
}

// The date form is ignored, because the start moment is stored as a number of seconds. A phase
// that does not fit the presence of that moment is still returned here and left to `isValid`.
std::optional<FocusTimebox> FocusTimebox::fromJson(const QJsonValue& value, Json::DateForm)
{
    Json::Reader reader(value);
    std::optional<QString> idText = reader.required<QString>("id");
    std::optional<QString> action = reader.required<QString>("action");
    std::optional<double> seconds = reader.required<double>("seconds");
    std::optional<double> elapsed = reader.required<double>("elapsed");
    std::optional<FocusPhase> phase = reader.required<FocusPhase>("phase");
    std::optional<double> since = reader.strictOptional<double>("runningSince");
    if (!reader.ok() || !idText || !action || !seconds || !elapsed || !phase) {
        return std::nullopt;
    }
    std::optional<QUuid> id = Json::parseUuid(*idText);
    if (!id) {
        return std::nullopt;
    }
    FocusTimebox box;
    box.id = *id;
    box.action = *action;
    box.seconds = *seconds;
    box.m_elapsed = *elapsed;
    box.m_phase = *phase;
    if (since) {
        QDateTime moment = Json::fromSecondsSince2001(*since);
        if (!moment.isValid()) {
            return std::nullopt;
        }
        box.m_runningSince = moment;
    }
    return box;
}

QJsonObject FocusTimebox::toJson(Json::DateForm) const
{
    Json::Writer writer;
    writer.put("id", Json::uuidText(id))
        .put("action", action)
        .put("seconds", seconds)
        .put("elapsed", m_elapsed)
        .put("phase", m_phase);
    if (m_runningSince) {
        writer.put("runningSince", Json::secondsSince2001(*m_runningSince));
    }
    return writer.object();
}
