/*
 * Checks the rules that decide when the phone locks, which ritual is due, and how a completion or
 * an emergency pass changes the progress. Status, due and snapshot read a moment, the settings,
 * the progress and an optional commitment, while complete and usePass return a new AppState that
 * the caller has to keep. The morning ritual is tracked by day, timed programs by an occurrence
 * key, and the tests make sure that one does not write into the other's records. Moments are fixed
 * Paris times around Monday 16 March 2026.
 */
#include "core/practice/PhoneRitual.h"

#include <gtest/gtest.h>

#include "PracticeBuilders.h"
#include "core/model/Config.h"
#include "core/policy/Emergency.h"

using namespace PracticeBuilders;

namespace {

const QString kPhoneCode = QStringLiteral("4321");

// Settings with an emergency code set, two passes a month and a day that starts at 05:00. The code
// matters even to tests that use no pass, since without one the status stays at setup. If hashing
// failed, the hash would be empty and the settings would count as having no code.
Config withCode()
{
    Config config;
    config.resetHour = 5;
    config.emergencySalt = QStringLiteral("salt");
    // One round keeps the test fast; the check reads the count from the stored hash.
    config.emergencyCodeHash = Emergency::hash(kPhoneCode, config.emergencySalt, 1).value_or(QString());
    config.emergencyPerMonth = 2;
    return config;
}

// A program on whole hours with a single timer step. An end hour smaller than the start hour, such
// as 22 to 6, makes a window that runs past midnight.
Program phoneWindow(const char* name,
                    int startHour,
                    int endHour,
                    const QString& kind = QLatin1String(Program::kindRitual))
{
    Program program = Program::make(QString::fromUtf8(name),
                                    startHour,
                                    0,
                                    endHour,
                                    0,
                                    {practiceStep(StepKind::timer)},
                                    QStringLiteral("moon"),
                                    QStringLiteral("indigo"));
    program.kind = kind;
    return program;
}

// Progress whose last unlocked day is the given one. With completed false the day is unlocked but
// not done, which is how a day opened by an emergency pass looks.
AppState unlockedOn(const char* day, bool completed)
{
    AppState state;
    state.lastUnlockedDay = QString::fromUtf8(day);
    if (completed) {
        state.completedDays = dayKeys({day});
    }
    return state;
}

TEST(PhoneRitual, StatusAndTheRitualDueNow)
{
    const Calendar calendar(parisZone());
    const Config config = withCode();
    Config noCode = config;
    noCode.emergencyCodeHash.clear();
    Config blocked = config;
    const Program block = phoneWindow("Nuit", 22, 6, QLatin1String(Program::kindBlock));
    blocked.programs = {block};
    Config timed = config;
    const Program afternoon = phoneWindow("Après-midi", 14, 15);
    timed.programs = {afternoon};
    Config notMonday = config;
    // Weekdays are numbered from Sunday as 1, so the missing 2 is Monday, the weekday of 16 March.
    notMonday.activeWeekdays = {1, 3, 4, 5, 6, 7};

    AppState blockDone;
    // The window that covers 05:30 on the 16th opened at 22:00 on the 15th, and an occurrence is
    // keyed by the day it opened. A key for the 16th would not mark it done.
    blockDone.programsDone = {block.doneKey(QStringLiteral("2026-03-15"))};
    AppState blockPaused;
    // The pause ends at 05:45, after the 05:30 used in the case, so it is still in force there.
    blockPaused.blockPauseUntil = marchInParis(16, 5, 45);

    struct Case
    {
        const char* name;
        // A reference, so the settings above must outlive the table; the progress next to it is
        // held by value.
        const Config& config;
        AppState state;
        QDateTime now;
        DayStatus status;
        std::optional<QString> dueName;
    };

    // At 05:30 the day of the 16th has already begun and its morning is not done, yet a block that
    // is done or paused gives off, not due. The last case shows the reverse: a completed morning
    // does not stop a timed ritual from being due inside its own window.
    const Case cases[] = {
        {"no code, though the morning would lock",
         noCode,
         AppState(),
         marchInParis(16, 8),
         DayStatus::setup,
         std::nullopt},
        {"the morning locks",
         config,
         AppState(),
         marchInParis(16, 8),
         DayStatus::due,
         QStringLiteral("Matin")},
        {"completed today",
         config,
         unlockedOn("2026-03-16", true),
         marchInParis(16, 8),
         DayStatus::done,
         std::nullopt},
        {"passed today",
         config,
         unlockedOn("2026-03-16", false),
         marchInParis(16, 8),
         DayStatus::pass,
         std::nullopt},
        {"not an active weekday",
         notMonday,
         unlockedOn("2026-03-15", true),
         marchInParis(16, 8),
         DayStatus::off,
         std::nullopt},
        {"a night block covers now",
         blocked,
         AppState(),
         marchInParis(16, 5, 30),
         DayStatus::due,
         QStringLiteral("Nuit")},
        {"a done block lets nothing lock",
         blocked,
         blockDone,
         marchInParis(16, 5, 30),
         DayStatus::off,
         std::nullopt},
        {"a paused block lets nothing lock",
         blocked,
         blockPaused,
         marchInParis(16, 5, 30),
         DayStatus::off,
         std::nullopt},
        {"a timed ritual",
         timed,
         unlockedOn("2026-03-16", true),
         marchInParis(16, 14, 30),
         DayStatus::due,
         QStringLiteral("Après-midi")},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PhoneRitual::status(c.now, c.config, c.state, std::nullopt, calendar), c.status);
        // Status and due are asked separately and must agree: a name is expected exactly where the
        // status is due.
        const std::optional<PhoneRitual::Due> due =
            PhoneRitual::due(c.now, c.config, c.state, std::nullopt, calendar);
        EXPECT_EQ(due ? std::optional<QString>(due->name) : std::nullopt, c.dueName);
    }
}

TEST(PhoneRitual, UsePassChecksInOrderAndSpendsOnWhatIsDue)
{
    const Calendar calendar(parisZone());
    const Config config = withCode();
    Config noCode = config;
    noCode.emergencyCodeHash.clear();
    AppState spent;
    // Two passes in March use up the whole monthly allowance of 2.
    spent.emergencyUses = {marchInParis(2, 8), marchInParis(3, 8)};
    const QString wrong = QStringLiteral("0000");

    struct Failing
    {
        const char* name;
        const Config& config;
        // The AppState() temporaries in the table live as long as the array, because brace
        // initialisation of an aggregate extends the life of what its reference members bind to.
        const AppState& state;
        const QString& code;
        PassError error;
    };

    // The order of the checks shows in the second case: a wrong code with no pass left reports
    // noneLeft, so the allowance is looked at before the code. A wrong code thus gives its own
    // error only while a pass remains.
    const Failing failing[] = {
        {"no code set", noCode, AppState(), kPhoneCode, PassError::noCode},
        {"wrong code, none left", config, spent, wrong, PassError::noneLeft},
        {"right code, none left", config, spent, kPhoneCode, PassError::noneLeft},
        {"wrong code", config, AppState(), wrong, PassError::wrongCode},
    };
    for (const Failing& c : failing) {
        SCOPED_TRACE(c.name);
        const Result<AppState, PassError> result =
            PhoneRitual::usePass(c.code, c.state, marchInParis(16, 8), c.config, std::nullopt, calendar);
        // Fatal, as reading the error of a successful result would not be valid.
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error(), c.error);
    }

    // A commitment's own allowance counts while it runs.
    Engagement generous;
    generous.until = marchInParis(20, 0);
    // The commitment allows 5 where the settings allow 2, so the two passes already spent leave
    // room for a third.
    generous.emergencyPerMonth = 5;
    EXPECT_TRUE(
        PhoneRitual::usePass(kPhoneCode, spent, marchInParis(16, 8), config, generous, calendar).has_value());

    // The morning ritual: the day is unlocked by an emergency record, with no relock delay.
    AppState morning = unlockedOn("2026-03-15", true);
    morning.unlockedAt = marchInParis(15, 8);
    const Result<AppState, PassError> morningPass =
        PhoneRitual::usePass(kPhoneCode, morning, marchInParis(16, 8), config, std::nullopt, calendar);
    ASSERT_TRUE(morningPass.has_value());
    // The expected state starts as a copy of the old one and changes field by field, so the
    // comparison also proves that nothing else moved: 16 March does not enter the completed days.
    AppState expected = morning;
    expected.emergencyUses = {marchInParis(16, 8)};
    expected.lastUnlockedDay = QStringLiteral("2026-03-16");
    // The earlier unlock time has to go, otherwise a relock delay could be counted from it.
    expected.unlockedAt.reset();
    // A pass has no duration: the record starts and ends at the same moment, and its last field
    // marks it as an emergency.
    expected.history = {
        DayRecord{QStringLiteral("2026-03-16"), marchInParis(16, 8), marchInParis(16, 8), true}};
    EXPECT_EQ(*morningPass, expected);

    // A timed ritual: its occurrence is done and passed, the day is left as it was.
    Config timed = config;
    const Program afternoon = phoneWindow("Après-midi", 14, 15);
    timed.programs = {afternoon};
    const AppState today = unlockedOn("2026-03-16", true);
    const Result<AppState, PassError> timedPass =
        PhoneRitual::usePass(kPhoneCode, today, marchInParis(16, 14, 30), timed, std::nullopt, calendar);
    ASSERT_TRUE(timedPass.has_value());
    expected = today;
    expected.programsDone = {afternoon.doneKey(QStringLiteral("2026-03-16"))};
    // The same key goes into both lists. The first stops the occurrence from locking again, the
    // second lets later counts tell a pass from a real completion.
    expected.programPasses = expected.programsDone;
    expected.emergencyUses = {marchInParis(16, 14, 30)};
    EXPECT_EQ(*timedPass, expected);
}

TEST(PhoneRitual, CompleteRecordsTheDayOrTheOccurrence)
{
    const Calendar calendar(parisZone());
    const Config config = withCode();
    const QUuid stepID = QUuid::createUuid();

    const AppState once = PhoneRitual::complete(
        AppState(), {stepID}, marchInParis(16, 7), marchInParis(16, 7, 10), config, std::nullopt, calendar);
    // Completing the same day again adds no second day key, neither for the day nor for the step,
    // but it moves the unlock time to the later end and appends a second history record.
    const AppState twice = PhoneRitual::complete(
        once, {stepID}, marchInParis(16, 9), marchInParis(16, 9, 10), config, std::nullopt, calendar);
    EXPECT_EQ(twice.completedDays, dayKeys({"2026-03-16"}));
    EXPECT_EQ(twice.lastUnlockedDay, QStringLiteral("2026-03-16"));
    EXPECT_EQ(twice.unlockedAt, marchInParis(16, 9, 10));
    EXPECT_EQ(twice.daysOf(stepID), dayKeys({"2026-03-16"}));
    EXPECT_EQ(twice.history,
              (std::vector<DayRecord>{
                  {QStringLiteral("2026-03-16"), marchInParis(16, 7), marchInParis(16, 7, 10), false},
                  {QStringLiteral("2026-03-16"), marchInParis(16, 9), marchInParis(16, 9, 10), false}}));

    // Started before the window opened: the occurrence holding now is the one done.
    const Program afternoon = phoneWindow("Après-midi", 14, 15);
    // The start at 13:55 lies outside the 14:00 to 15:00 window and the end at 14:05 lies inside,
    // so the occurrence is chosen by the end. This overload leaves the completed days and the
    // history alone, as those belong to the morning.
    const AppState timed = PhoneRitual::complete(afternoon,
                                                 AppState(),
                                                 {stepID},
                                                 marchInParis(16, 13, 55),
                                                 marchInParis(16, 14, 5),
                                                 config,
                                                 std::nullopt,
                                                 calendar);
    EXPECT_EQ(timed.programsDone, QStringList{afternoon.doneKey(QStringLiteral("2026-03-16"))});
    EXPECT_EQ(timed.daysOf(stepID), dayKeys({"2026-03-16"}));
    EXPECT_TRUE(timed.completedDays.isEmpty());
    EXPECT_TRUE(timed.history.empty());
    // A second completion within the same window must leave one key, not two.
    EXPECT_EQ(PhoneRitual::complete(afternoon,
                                    timed,
                                    {},
                                    marchInParis(16, 14, 10),
                                    marchInParis(16, 14, 20),
                                    config,
                                    std::nullopt,
                                    calendar)
                  .programsDone,
              timed.programsDone);
}

TEST(PhoneRitual, SnapshotCountsAndNextChange)
{
    const Calendar calendar(parisZone());
    Config config = withCode();
    config.resetHour = 7;
    Step disabledWrite = practiceStep(StepKind::write, 5, 45);
    disabledWrite.enabled = false;
    Step emptyList = practiceStep(StepKind::checklist);
    emptyList.items.clear();
    config.steps = {disabledWrite, emptyList, practiceStep(StepKind::signal)};

    // Completed today at 08:00; now 08:40.
    AppState state = unlockedOn("2026-03-16", true);
    state.unlockedAt = marchInParis(16, 8);
    // Three uses against an allowance of 2, as after the allowance was lowered: the passes left
    // stop at 0 and do not become -1.
    state.emergencyUses = {marchInParis(2, 8), marchInParis(3, 8), marchInParis(4, 8)};

    RitualSnapshot snapshot =
        PhoneRitual::snapshot(marchInParis(16, 8, 40), config, state, std::nullopt, calendar);
    EXPECT_EQ(snapshot.status, DayStatus::done);
    EXPECT_EQ(snapshot.today, QStringLiteral("2026-03-16"));
    EXPECT_EQ(snapshot.streak, 1);
    EXPECT_EQ(snapshot.passesLeft, 0);
    // The disabled step and the empty checklist are both in this count, and the 45 words of the
    // disabled step are in the minutes below.
    EXPECT_EQ(snapshot.stepCount, 3);
    // 195 s is 3.25 min, hence 3. Rounding step by step would give 2 + 1 + 1 = 4.
    EXPECT_EQ(snapshot.minutes, 3);  // 135 s + 30 s + 30 s, rounded once as the lock does
    EXPECT_EQ(snapshot.activeName, std::nullopt);

    struct Case
    {
        const char* name;
        std::vector<qint64> weekdays;
        qint64 relock;
        std::vector<Program> programs;
        QDateTime nextChange;
    };

    // The next change is the earliest of the next reset on an active day, the relock, and the
    // opening or closing of a timed window. The relock runs from the unlock at 08:00: 30 minutes
    // gives 08:30, already past, so the answer is now and never an earlier moment. With 120
    // minutes the relock falls at 10:00 and the window opening at 09:00 comes first. A delay of 0
    // means no relock, and an empty weekday list means every day.
    const Case cases[] = {
        {"every day: tomorrow's reset", {}, 0, {}, marchInParis(17, 7)},
        {"Monday only, after Monday's reset", {2}, 0, {}, marchInParis(23, 7)},
        {"a relock already due: now", {}, 30, {}, marchInParis(16, 8, 40)},
        {"a relock ahead", {}, 60, {}, marchInParis(16, 9)},
        {"a timed ritual opens sooner", {}, 60, {phoneWindow("Midi", 8, 10)}, marchInParis(16, 9)},
        {"a timed ritual opens sooner still", {}, 120, {phoneWindow("Matinée", 9, 10)}, marchInParis(16, 9)},
        {"a timed ritual's window closes", {}, 0, {phoneWindow("Matinée", 8, 10)}, marchInParis(16, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps the changes of one from leaking into the next.
        Config changed = config;
        changed.activeWeekdays = c.weekdays;
        changed.relockAfterMinutes = c.relock;
        changed.programs = c.programs;
        EXPECT_EQ(
            PhoneRitual::snapshot(marchInParis(16, 8, 40), changed, state, std::nullopt, calendar).nextChange,
            c.nextChange);
    }
}

TEST(PhoneRitual, ARunningCommitmentsResetTimeNamesTheDay)
{
    const Calendar calendar(parisZone());
    Config config = withCode();
    config.resetHour = 9;
    Engagement engagement;
    engagement.until = marchInParis(31, 0);
    // 07:00 lies between the commitment's reset at 06:00 and the settings' reset at 09:00, so the
    // two disagree on which day it is.
    engagement.resetHour = 6;
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    // Completed yesterday by the settings' clock: at 07:00 the commitment's day has already begun.
    const AppState state = unlockedOn("2026-03-15", true);

    EXPECT_EQ(PhoneRitual::today(marchInParis(16, 7), config, std::nullopt, calendar),
              QStringLiteral("2026-03-15"));
    EXPECT_EQ(PhoneRitual::today(marchInParis(16, 7), config, engagement, calendar),
              QStringLiteral("2026-03-16"));
    EXPECT_EQ(PhoneRitual::status(marchInParis(16, 7), config, state, std::nullopt, calendar),
              DayStatus::done);
    EXPECT_EQ(PhoneRitual::status(marchInParis(16, 7), config, state, engagement, calendar), DayStatus::due);
    // The completion is filed under the commitment's day, the 16th; by the settings alone it would
    // fall on the 15th, which is already there.
    EXPECT_EQ(PhoneRitual::complete(
                  state, {}, marchInParis(16, 6, 30), marchInParis(16, 7), config, engagement, calendar)
                  .completedDays,
              dayKeys({"2026-03-15", "2026-03-16"}));
    // The next reset also follows the commitment: 06:00 on the 17th, not 09:00.
    EXPECT_EQ(PhoneRitual::snapshot(marchInParis(16, 7), config, state, engagement, calendar).nextChange,
              marchInParis(17, 6));
}

TEST(PhoneRitual, PassesThisMonthAndNativeKinds)
{
    const Calendar calendar(parisZone());
    AppState state;
    // Given out of order on purpose, as the result must come back newest first. 00:30 on 1 March
    // in Paris is still 28 February in UTC, so its presence in the result shows that the month
    // follows the home calendar.
    state.emergencyUses = {marchInParis(2, 8),
                           QDateTime(QDate(2026, 2, 28), QTime(23, 30), parisZone()),
                           marchInParis(10, 8),
                           marchInParis(1, 0, 30)};
    EXPECT_EQ(PhoneRitual::passesThisMonth(state, marchInParis(16, 8), calendar),
              (std::vector<QDateTime>{marchInParis(10, 8), marchInParis(2, 8), marchInParis(1, 0, 30)}));
    // Going through the full list of kinds means that a newly added kind has to be native or this
    // check fails.
    for (const StepKind kind : StepKinds::all) {
        EXPECT_EQ(PhoneRitual::isNative(kind), kind != StepKind::openApp);
    }
}

}  // namespace
