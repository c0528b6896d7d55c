/*
 * Runs MorningForecast::make over a table of situations, then checks the note MorningExplanation
 * gives about today. Each forecast row edits a fresh set of inputs, asks for the forecast at a
 * fixed instant in the Paris calendar and compares the whole result, so status, next moment and
 * explained flag are checked together. The note is tested twice: on explanations filled in by
 * hand, and on explanations that make derives from weekdays and pauses. The dates sit around 29
 * March 2026, so a wrong offset across the clock change shows up as a wrong instant.
 */
#include "core/policy/MorningForecast.h"

#include <functional>

#include <gtest/gtest.h>

#include "MorningFixtures.h"
#include "core/policy/MorningExplanation.h"

namespace {

using namespace MorningFixtures;
using ForecastStatus = MorningForecast::Status;

// Starting point for a row: a ritual at 07:00, nothing unlocked and no commitment. A row's change
// edits just what it is about.
struct ForecastInputs
{
    Config config = morningRitual(7, 0);
    AppState state;
    std::optional<Engagement> engagement;
};

TEST(MorningForecastTest, StatusNextMomentAndWhetherTheReasonIsExplained)
{
    // Saturday 2026-03-28 in Paris; the clocks spring forward in the night to Sunday.
    struct Case
    {
        const char* name;
        const char* now;
        std::function<void(ForecastInputs&)> change;
        MorningForecast expected;
    };

    // Marks 28 March as done. At 09:00 the 07:00 start has already passed, so without this the
    // answer would be "due now" instead of a coming morning.
    const auto unlockedToday = [](ForecastInputs& s) {
        s.state.lastUnlockedDay = QStringLiteral("2026-03-28");
    };
    // Expected values read as status, next moment, explained flag. A due morning reports the
    // present moment, not its start: asked at 09:00 it gives 09:00, not 07:00. The flag is false
    // in the rows with no code or with the ritual switched off.
    const Case cases[] = {
        {"no code wins over a switched-on ritual",
         "2026-03-28T09:00:00+01:00",
         [](ForecastInputs& s) { s.config.emergencyCodeHash.clear(); },
         {ForecastStatus::noCode, std::nullopt, false}},
        {"no code wins over a commitment",
         "2026-03-28T09:00:00+01:00",
         [](ForecastInputs& s) {
             s.config.emergencyCodeHash.clear();
             s.engagement = commitmentUntil("2026-04-30T12:00:00+02:00", 6, 0, {1, 2, 3, 4, 5, 6, 7});
         },
         {ForecastStatus::noCode, std::nullopt, false}},
        {"switched off",
         "2026-03-28T09:00:00+01:00",
         [](ForecastInputs& s) { s.config.enabled = false; },
         {ForecastStatus::paused, std::nullopt, false}},
        {"switched off once the commitment has ended",
         "2026-03-28T09:00:00+01:00",
         [](ForecastInputs& s) {
             s.config.enabled = false;
             // The commitment ends at 09:00, exactly the moment asked about. An end counts as
             // already over, so the switched-off setting applies again.
             s.engagement = commitmentUntil("2026-03-28T09:00:00+01:00", 6, 0, {1, 2, 3, 4, 5, 6, 7});
         },
         {ForecastStatus::paused, std::nullopt, false}},
        {"switched off but committed: the commitment's time, after the change of hour",
         "2026-03-28T09:00:00+01:00",
         [unlockedToday](ForecastInputs& s) {
             unlockedToday(s);
             s.config.enabled = false;
             // The commitment overrides both the switch and the 07:00 of the settings, hence 06:00
             // on the 29th, written with the summer offset +02:00.
             s.engagement = commitmentUntil("2026-04-30T12:00:00+02:00", 6, 0, {1, 2, 3, 4, 5, 6, 7});
         },
         {ForecastStatus::upcoming, isoMoment("2026-03-29T06:00:00+02:00"), true}},
        {"tomorrow across the change of hour",
         "2026-03-28T09:00:00+01:00",
         unlockedToday,
         {ForecastStatus::upcoming, isoMoment("2026-03-29T07:00:00+02:00"), true}},
        {"a start time inside the skipped hour shows at the first moment after it",
         "2026-03-28T09:00:00+01:00",
         [unlockedToday](ForecastInputs& s) {
             unlockedToday(s);
             // On 29 March the clocks go from 02:00 to 03:00, so 02:30 does not exist. The start
             // becomes 03:00+02:00, not 03:30.
             s.config.resetHour = 2;
             s.config.resetMinute = 30;
         },
         {ForecastStatus::upcoming, isoMoment("2026-03-29T03:00:00+02:00"), true}},
        {"due since this morning's start",
         "2026-03-28T09:00:00+01:00",
         [](ForecastInputs&) {},
         {ForecastStatus::dueNow, isoMoment("2026-03-28T09:00:00+01:00"), true}},
        {"due at the very minute",
         "2026-03-28T07:00:00+01:00",
         [](ForecastInputs&) {},
         {ForecastStatus::dueNow, isoMoment("2026-03-28T07:00:00+01:00"), true}},
        {"no morning left in the year",
         "2026-03-28T09:00:00+01:00",
         [unlockedToday](ForecastInputs& s) {
             unlockedToday(s);
             // The pause runs from tomorrow to the end of 2027, longer than the year the search
             // covers. The ritual is still on, so the status differs from paused and the flag
             // stays true.
             s.config.pauses = {Pause::make(QStringLiteral("2026-03-29"),
                                            QStringLiteral("2027-12-31"),
                                            isoMoment("2026-01-01T00:00:00Z"))};
         },
         {ForecastStatus::noMorning, std::nullopt, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ForecastInputs inputs;
        c.change(inputs);
        EXPECT_EQ(MorningForecast::make(
                      isoMoment(c.now), inputs.config, inputs.state, inputs.engagement, parisCalendar()),
                  c.expected);
    }
}

// The note needs a next showing later than now. Here next and todayStatus are set directly, so the
// mapping is tested apart from the rules that compute them.
TEST(MorningExplanationTest, TodaysNoteOnlyBeforeAComingMorning)
{
    using Note = MorningExplanation::TodayNote;
    using Day = MorningWeekDay::Status;
    const QDateTime now = isoMoment("2026-03-28T09:00:00+01:00");
    const QDateTime later = isoMoment("2026-03-29T07:00:00+02:00");

    struct Case
    {
        // Empty means that no morning is coming, which silences the note even on a pause day.
        std::optional<QDateTime> next;
        std::optional<Day> today;
        Note note;
    };

    // Completed and passed days share the unlocked note, since both were unlocked. Statuses that
    // explain no quiet day, and a missing status, give none.
    const Case cases[] = {
        {later, Day::completed, Note::unlocked},
        {later, Day::passed, Note::unlocked},
        {later, Day::pause, Note::pause},
        {later, Day::rest, Note::rest},
        {later, Day::scheduled, Note::none},
        {later, Day::disabled, Note::none},
        {later, Day::noCode, Note::none},
        {later, std::nullopt, Note::none},
        // A morning due now or none at all: nothing to say about today.
        {now, Day::rest, Note::none},
        {std::nullopt, Day::pause, Note::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.note));
        MorningExplanation explanation;
        explanation.next = c.next;
        explanation.todayStatus = c.today;
        EXPECT_EQ(explanation.todayNote(now), c.note);
    }
}

TEST(MorningExplanationTest, RestAndPauseDaysReachTheNoteThroughTheRules)
{
    // Sunday 2026-03-29, the day of the change of hour, is a rest day, then under a pause.
    ForecastInputs inputs;
    // Weekday 1 is Sunday, so leaving it out makes 29 March a rest day.
    inputs.config.activeWeekdays = {2, 3, 4, 5, 6, 7};
    // Two hours past the 07:00 start: without the rest day or the pause, the morning would be due
    // now and no note would appear.
    const QDateTime now = isoMoment("2026-03-29T09:00:00+02:00");
    MorningExplanation rest =
        MorningExplanation::make(now, inputs.config, inputs.state, std::nullopt, parisCalendar());
    EXPECT_EQ(rest.next, std::optional(isoMoment("2026-03-30T07:00:00+02:00")));
    EXPECT_EQ(rest.todayNote(now), MorningExplanation::TodayNote::rest);

    // Sunday is active again, so the pause alone has to account for the quiet day.
    inputs.config.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    inputs.config.pauses = {Pause::make(
        QStringLiteral("2026-03-29"), QStringLiteral("2026-03-30"), isoMoment("2026-03-20T00:00:00Z"))};
    MorningExplanation pause =
        MorningExplanation::make(now, inputs.config, inputs.state, std::nullopt, parisCalendar());
    // The pause includes its end day, 30 March, so the next showing is on Tuesday the 31st.
    EXPECT_EQ(pause.next, std::optional(isoMoment("2026-03-31T07:00:00+02:00")));
    EXPECT_EQ(pause.todayNote(now), MorningExplanation::TodayNote::pause);
}

}  // namespace
