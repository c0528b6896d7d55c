/*
 * Makes up a user's settings, progress and screen time and writes them into a store. `fill` leads:
 * it makes one Config, derives the progress from that same object, then records the usage entries
 * and saves them. The variety comes from remainders of day offsets rather than from chance, so the
 * same moment gives the same gaps and durations. Progress counts its days back from the day key,
 * which turns at the reset hour, while usage counts from the calendar day. `fixedClock` stands
 * apart and only turns text into a moment.
 */
#include "app/captures/DemoData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include <QUuid>

#include "core/policy/Blocks.h"
#include "core/policy/DayClock.h"
#include "core/policy/Emergency.h"
#include "core/policy/Rituals.h"
#include "core/store/Store.h"
#include "core/time/Calendar.h"

namespace {

// Used for both the configured reset and the day key in `progress`, which must agree.
constexpr int demoResetHour = 7;

// Days before the current one without a completed morning. The two emergency offsets are listed
// here as well: they get a history record but do not count as completed.
const std::set<int> demoGapOffsets{12, 13, 17, 22, 26, 31, 38, 44, 45, 52, 60, 67, 73, 79};
const std::set<int> demoEmergencyOffsets{26, 52};
constexpr int demoOldestOffset = 83;

struct DemoApplication
{
    const char* bundleID;
    const char* name;
    double baseSeconds;
};

constexpr std::array<DemoApplication, 6> demoApplications{{
    {"com.apple.mail", "Mail", 2700},
    {"com.apple.iCal", "Calendrier", 1500},
    {"com.apple.Safari", "Safari", 4200},
    {"com.apple.Notes", "Notes", 1800},
    {"com.apple.iWork.Pages", "Pages", 3300},
    {"com.apple.iBooksX", "Livres", 700},
}};

// Must keep the format of the day keys, since `progress` parses one with it and compares the
// others to it.
QString demoDayString(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

// The same range, 2 to 6, as the midday program's weekdays in `settings`; change both together.
bool demoWorkday(const QDate& date)
{
    const int weekday = Calendar::weekday(date);
    return weekday >= 2 && weekday <= 6;
}

}  // namespace

namespace DemoData {

Config settings(const Choices& choices)
{
    Step priorities = Step::make(StepKind::bullets, QStringLiteral("Mes 3 priorités"));
    priorities.color = QStringLiteral("auto");
    Step breathe = Step::make(StepKind::timer, QStringLiteral("Respirer 2 minutes"));
    breathe.minutes = 2;
    breathe.color = QStringLiteral("bleu");
    Step read = Step::make(StepKind::openApp, QStringLiteral("Lire 10 minutes"));
    read.bundleID = QStringLiteral("com.apple.iBooksX");
    read.appName = QStringLiteral("Livres");
    read.minutes = 10;
    read.icon = QStringLiteral("book.fill");
    read.color = QStringLiteral("vert");

    Program midday = Rituals::make(QStringLiteral("midi"));
    midday.weekdays = {2, 3, 4, 5, 6};
    Program evening = Rituals::make(QStringLiteral("soir"));
    Program night = Blocks::make();
    night.startHour = 0;
    night.endHour = 6;

    Config config;
    config.enabled = true;
    config.resetHour = demoResetHour;
    config.resetMinute = 0;
    // `progress` picks steps and programs by position, so the order of these two lists matters.
    config.steps = {priorities, breathe, read};
    config.programs = {midday, evening, night};
    config.emergencySalt = QStringLiteral("demo");
    // A code nobody knows: the demo settings have one, so every page shows its protected state.
    const QString code = QStringLiteral("demo-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // If hashing yields nothing, the field is left with a null string and the settings are still
    // returned.
    config.emergencyCodeHash =
        Emergency::hash(code, config.emergencySalt, Emergency::rounds).value_or(QString());
    config.firstName = QString();
    // `capture` chooses its palette from the light switch, not from this field.
    config.appearance = QStringLiteral("dark");
    config.advancedMode = !choices.simple;
    config.why = QStringLiteral("Commencer la journée par ce qui compte, pas par les mails.");
    if (choices.accent) {
        config.accent = *choices.accent;
    }
    if (choices.style) {
        config.appStyle = *choices.style;
    }
    return config;
}

AppState progress(const Config& config, const QDateTime& now, const Calendar& calendar)
{
    const QString dayKey = DayClock::dayKey(now, demoResetHour, 0, calendar);
    QDate dayStart = QDate::fromString(dayKey, QStringLiteral("yyyy-MM-dd"));
    if (!dayStart.isValid()) {
        dayStart = calendar.dayOf(now);
    }

    AppState state;
    state.onboarded = true;
    state.trialPassed = true;
    state.firstLaunch = calendar.addDays(now, -3);

    std::vector<int> offsets;
    for (int n = 0; n <= demoOldestOffset; ++n) {
        // Of the 84 offsets from 0 to 83, 14 are gaps and 2 of those come back as emergencies: 72
        // records, 70 of them completed mornings.
        if (!demoGapOffsets.contains(n) || demoEmergencyOffsets.contains(n)) {
            offsets.push_back(n);
        }
    }
    // Largest offset first means oldest day first, so the completed days are appended in date
    // order.
    std::sort(offsets.begin(), offsets.end(), std::greater<>());
    const std::vector<Step>& steps = config.steps;
    for (const int n : offsets) {
        const QDate date = dayStart.addDays(-n);
        const QString day = demoDayString(date);
        // Minutes run from 5 to 44, after the 7:00 reset. For n = 3, 21 % 40 + 5 gives 7:26, and
        // the duration below, 15 % 9 + 11, gives 17 minutes, so the unlock is at 7:43.
        const QDateTime lockedAt = calendar.at(date, 7, (7 * n) % 40 + 5);
        const bool emergency = demoEmergencyOffsets.contains(n);
        const qint64 duration = emergency ? 60 : qint64((5 * n) % 9 + 11) * 60;
        state.history.push_back(DayRecord{day, lockedAt, lockedAt.addSecs(duration), emergency});
        if (emergency) {
            continue;
        }
        state.completedDays.append(day);
        if (steps.size() >= 3) {
            state.recordStep(steps[0].id, day);
            // The first step is done on every completed day; the second is missed at offsets such
            // as 4, the third at 3 and 9.
            if (n % 9 != 4) {
                state.recordStep(steps[1].id, day);
            }
            if (n % 6 != 3) {
                state.recordStep(steps[2].id, day);
            }
        }
    }
    std::sort(state.history.begin(), state.history.end(), [](const DayRecord& a, const DayRecord& b) {
        return a.day < b.day;
    });

    if (config.programs.size() >= 2) {
        const Program& midday = config.programs[0];
        const Program& evening = config.programs[1];
        for (int c = 1; c <= 20; ++c) {
            const QDate date = dayStart.addDays(-c);
            const QString day = demoDayString(date);
            // Midday is left out on days off and at c = 2, 7, 12 and 17; evening is left out at 3,
            // 10 and 17.
            if (demoWorkday(date) && c % 5 != 2) {
                state.programsDone.append(midday.doneKey(day));
            }
            if (c % 7 != 3) {
                state.programsDone.append(evening.doneKey(day));
            }
        }
        // Today's midday ritual counts as done only from 13:00 on a workday, so a picture taken in
        // the morning does not show it finished early.
        if (calendar.timeOf(now).hour() >= 13 && demoWorkday(calendar.dayOf(now))) {
            state.programsDone.append(midday.doneKey(dayKey));
        }
    }

    // 183600 seconds is 51 hours, two days and three hours before `now`.
    state.nightPauses = {
        NightPause{now.addSecs(-183600), QStringLiteral("Envoyer le devis promis avant 8 h")}};
    state.lastUnlockedDay = dayKey;
    // Offset 0 is not a gap, so today has a record, from 7:05 to 7:16, and its end becomes the
    // unlock time.
    const auto today = std::find_if(state.history.begin(),
                                    state.history.end(),
                                    [&dayKey](const DayRecord& r) { return r.day == dayKey; });
    if (today != state.history.end()) {
        state.unlockedAt = today->unlockedAt;
    }
    return state;
}

std::vector<Usage> usage(const QDateTime& now, const Calendar& calendar)
{
    std::vector<Usage> entries;
    const QDate today = calendar.dayOf(now);
    for (int d = 0; d < 7; ++d) {
        const QString day = demoDayString(today.addDays(-d));
        for (int j = 0; j < int(demoApplications.size()); ++j) {
            const DemoApplication& app = demoApplications[size_t(j)];
            const int k = 3 * d + 5 * j;
            // The factor runs from 0.55 to 1.35 in steps of a tenth. Mail has 0.55 × 2700 = 1485
            // seconds today and, with k = 3, 0.85 × 2700 = 2295 yesterday.
            const double seconds = std::round((double(k % 9) / 10.0 + 0.55) * app.baseSeconds);
            entries.push_back(Usage{QLatin1String(app.bundleID), QString::fromUtf8(app.name), day, seconds});
        }
    }
    return entries;
}

std::optional<QDateTime> fixedClock(const QString& value, const QDateTime& now, const Calendar& calendar)
{
    const QStringList parts = value.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    std::vector<int> numbers;
    for (const QString& part : parts.mid(0, 2)) {
        bool ok = false;
        const int number = part.toInt(&ok);
        if (ok) {
            numbers.push_back(number);
        }
    }
    // Parts that are not numbers were dropped above, so the count catches them. Empty parts are
    // skipped by the split, so "8:30:" is refused by its second colon. "7:5" passes as 7:05;
    // "24:00" does not.
    if (value.count(QLatin1Char(':')) > 1 || numbers.size() != 2 || numbers[0] < 0 || numbers[0] > 23
        || numbers[1] < 0 || numbers[1] > 59) {
        return std::nullopt;
    }
    return calendar.at(calendar.dayOf(now), numbers[0], numbers[1]);
}

void fill(Store& store, const Choices& choices, const QDateTime& now, const Calendar& calendar)
{
    const Config config = settings(choices);
    static_cast<void>(store.update(config));
    // Needs the very Config stored above: another call to `settings` would make steps with fresh
    // ids that the recorded ones would not match.
    static_cast<void>(store.update(progress(config, now, calendar)));
    for (const Usage& entry : usage(now, calendar)) {
        store.record(entry.seconds, entry.bundleID, entry.name, entry.day, now);
    }
    static_cast<void>(store.saveUsage());
}

}  // namespace DemoData
