/*
 * Stores a scheduled program, tells which occurrence of its time window contains a moment, and
 * converts it to and from JSON. Hours come in as raw 64-bit numbers and are treated in two ways:
 * `length` wraps them into one day, while `occurrence` and the default styling use them exactly as
 * stored. Steps that fail to decode travel beside the decoded ones, so `fromJson` followed by
 * `toJson` still writes them.
 */
#include "core/model/Program.h"

#include "core/time/Calendar.h"
#include "core/time/DayKey.h"

namespace {

constexpr const char* kId = "id";
constexpr const char* kName = "name";
constexpr const char* kEnabled = "enabled";
constexpr const char* kStartHour = "startHour";
constexpr const char* kStartMinute = "startMinute";
constexpr const char* kEndHour = "endHour";
constexpr const char* kEndMinute = "endMinute";
constexpr const char* kWeekdays = "weekdays";
constexpr const char* kSteps = "steps";
constexpr const char* kSetAsideSteps = "setAsideSteps";
constexpr const char* kSymbol = "symbol";
constexpr const char* kColor = "color";
constexpr const char* kKind = "kind";
constexpr const char* kPending = "pending";
constexpr const char* kPendingFrom = "pendingFrom";
constexpr const char* kDifficulty = "difficulty";
constexpr const char* kLook = "look";

constexpr qint64 kMinutesPerDay = 1440;

qint64 wrapped(qint64 value, qint64 modulus)
{
    // C++ keeps the sign of the dividend in `%`, so one more modulus makes the result
    // non-negative: -1 with modulus 24 gives -1 + 24 = 23. The modulus must be positive.
    return ((value % modulus) + modulus) % modulus;
}

// Hours and minutes come from a file the user can edit: reduced first, any 64-bit pair gives its minute of
// the day modulo one day without overflowing.
qint64 minuteOfDay(qint64 hour, qint64 minute)
{
    // For hour 25 and minute -10, the parts become 1 * 60 and 1430; their sum 1490 wraps to 50,
    // which is 00:50.
    return wrapped(wrapped(hour, 24) * 60 + wrapped(minute, kMinutesPerDay), kMinutesPerDay);
}

// Wide enough for any stored pair of 64-bit integers.
__extension__ using Wide = __int128;

Wide exactMinutes(qint64 hour, qint64 minute)
{
    // The cast must come before the multiplication, otherwise a large stored hour would overflow
    // in 64 bits. The result may lie outside one day: 25:00 gives 1500.
    return static_cast<Wide>(hour) * 60 + minute;
}

bool inRange(qint64 hour, qint64 minute)
{
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

}  // namespace

Program Program::make(const QString& name,
                      qint64 startHour,
                      qint64 startMinute,
                      qint64 endHour,
                      qint64 endMinute,
                      std::vector<Step> steps,
                      const QString& symbol,
                      const QString& color)
{
    // Whatever is not assigned below keeps its member initializer, including a fresh random id, so
    // two programs made from equal arguments still differ.
    Program program;
    program.name = name;
    program.startHour = startHour;
    program.startMinute = startMinute;
    program.endHour = endHour;
    program.endMinute = endMinute;
    program.steps = std::move(steps);
    program.symbol = symbol;
    program.color = color;
    return program;
}

bool Program::isBlock() const
{
    return kind == QLatin1String(kindBlock);
}

QString Program::doneKey(const QString& dayKey) const
{
    return Json::uuidText(id) + u':' + dayKey;
}

int Program::length() const
{
    // A window over midnight gives a negative difference that the wrap repairs: 23:00 to 6:00 is
    // 360 - 1380 = -1020, hence 420 minutes.
    const qint64 difference = minuteOfDay(endHour, endMinute) - minuteOfDay(startHour, startMinute);
    return static_cast<int>(wrapped(difference, kMinutesPerDay));
}

bool Program::hasValidHours() const
{
    return inRange(startHour, startMinute) && inRange(endHour, endMinute);
}

std::optional<QString> Program::occurrence(const QDateTime& moment, const Calendar& calendar) const
{
    if (!moment.isValid()) {
        return std::nullopt;
    }
    const QTime time = calendar.timeOf(moment);
    // Seconds are dropped, so 05:59:59 is minute 359 and still lies inside a window that ends at
    // 6:00.
    const Wide now = time.isValid() ? time.hour() * 60 + time.minute() : 0;
    // The stored numbers as they are, unwrapped: hours out of range give the window they describe.
    const Wide begin = exactMinutes(startHour, startMinute);
    const Wide end = exactMinutes(endHour, endMinute);

    QDateTime day;
    // Equal bounds mean an empty window, not a full day, in line with a `length` of 0.
    if (begin == end) {
        return std::nullopt;
    }
    if (begin < end) {
        if (now < begin || now >= end) {
            return std::nullopt;
        }
        day = moment;
    } else if (now >= begin) {
        // Evening half of an overnight window: with 23:00 to 6:00, minute 1380 or later belongs to
        // the occurrence starting today.
        day = moment;
    } else if (now < end) {
        // The small hours belong to the occurrence that started the evening before.
        day = calendar.addDays(moment, -1);
        if (!day.isValid()) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }

    // The weekday tested is that of the start, not of `moment`. With only Friday (6) allowed, a
    // 23:00 to 6:00 window contains Saturday 02:00 but not Friday 02:00, which belongs to
    // Thursday.
    if (weekdays.count(calendar.weekday(day)) == 0) {
        return std::nullopt;
    }
    return DayKey::format(calendar.dayOf(day));
}

std::optional<Program> Program::fromJson(const QJsonValue& value, Json::DateForm form)
{
    Json::Reader reader(value, form);
    if (!reader.ok()) {
        return std::nullopt;
    }
    Program program;
    // Without a readable id the program keeps the random one it was constructed with, so decoding
    // the same value again gives another id.
    if (std::optional<QUuid> id = reader.lenientOptional<QUuid>(kId)) {
        program.id = *id;
    }
    program.name = reader.lenient(kName, QString());
    program.enabled = reader.lenient(kEnabled, true);
    // These fallbacks repeat the member initializers in the header; a new default has to be set in
    // both places.
    program.startHour = reader.lenient<qint64>(kStartHour, 23);
    program.startMinute = reader.lenient<qint64>(kStartMinute, 0);
    program.endHour = reader.lenient<qint64>(kEndHour, 6);
    program.endMinute = reader.lenient<qint64>(kEndMinute, 0);
    program.weekdays = reader.lenient(kWeekdays, program.weekdays);
    // Each step on its own: one that does not decode must not cost the others.
    const QJsonValue steps = reader.value(kSteps);
    if (steps.isArray()) {
        for (const QJsonValue& element : steps.toArray()) {
            if (std::optional<Step> step = Json::decode<Step>(element, form)) {
                program.steps.push_back(std::move(*step));
            } else {
                // The raw JSON is kept rather than a partial step, so `toJson` can write it back
                // unchanged.
                program.setAsideSteps.steps.append(element);
                ++program.setAsideSteps.foundInList;
            }
        }
    }
    // Elements set aside earlier come first and are not decoded again; the new ones follow. Two
    // kept earlier and one found now give three stored, while `foundInList` stays 1.
    if (const QJsonValue kept = reader.value(kSetAsideSteps); kept.isArray()) {
        QJsonArray earlier = kept.toArray();
        for (const QJsonValue& element : std::as_const(program.setAsideSteps.steps)) {
            earlier.append(element);
        }
        program.setAsideSteps.steps = earlier;
    }

    // Unstyled programs look like night when they start at night, like day otherwise.
    const Wide start = exactMinutes(program.startHour, program.startMinute);
    // The bounds are minutes 300 and 1080: 4:59 counts as night, 5:00 as day and 18:00 as night
    // again. The start must already be read here, because both style defaults below depend on it.
    const bool night = start < 5 * 60 || start >= 18 * 60;
    program.symbol =
        reader.lenient(kSymbol, night ? QStringLiteral("moon.stars.fill") : QStringLiteral("sun.max.fill"));
    program.color = reader.lenient(kColor, night ? QStringLiteral("indigo") : QStringLiteral("yellow"));

    program.kind = reader.lenient(kKind, QString(QLatin1String(kindRitual)));
    program.pending = reader.lenientOptional<BlockSchedule>(kPending);
    program.pendingFrom = reader.lenient(kPendingFrom, QString());
    program.difficulty = reader.lenient(kDifficulty, QStringLiteral("stricte"));
    program.look = reader.lenientOptional<LockLook>(kLook);
    return program;
}

QJsonObject Program::toJson(Json::DateForm form) const
{
    Json::Writer writer(form);
    // The key appears only when something was set aside. `foundInList` is not written, so the
    // count starts again from zero at the next decoding.
    if (!setAsideSteps.steps.isEmpty()) {
        writer.putJson(kSetAsideSteps, setAsideSteps.steps);
    }
    return writer.put(kId, id)
        .put(kName, name)
        .put(kEnabled, enabled)
        .put(kStartHour, startHour)
        .put(kStartMinute, startMinute)
        .put(kEndHour, endHour)
        .put(kEndMinute, endMinute)
        .put(kWeekdays, weekdays)
        .put(kSteps, steps)
        .put(kSymbol, symbol)
        .put(kColor, color)
        .put(kKind, kind)
        .put(kPending, pending)
        .put(kPendingFrom, pendingFrom)
        .put(kDifficulty, difficulty)
        .put(kLook, look)
        .object();
}
