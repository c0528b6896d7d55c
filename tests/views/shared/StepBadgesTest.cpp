/*
 * Checks what the step badges say and measure, and how much of a day counts as done. The first
 * tests build each widget directly and read its texts, size hint or checked swatches, without a
 * window. The last ones call StepShare and RitualStepsList with a Config and an AppState made by
 * hand, changing them between expectations, so each expectation there rests on the changes before
 * it.
 */
#include "app/views/shared/StepBadges.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

#include "app/theme/StepShare.h"
#include "views/lock/StepFixture.h"

namespace {

TEST(StepBadgesTest, TrailingTextShowsMinutesForTimedKindsAndTheDetailOtherwise)
{
    struct Case
    {
        StepKind kind;
        bool done;
        std::optional<QString> detail;
        std::optional<QString> expected;
    };

    // A timed step ignores its detail and repeats its minutes once done: 10 becomes "10 / 10 min".
    // The other kinds return the detail as given, or nothing at all.
    const Case cases[] = {
        {StepKind::timer, false, std::nullopt, QStringLiteral("10 min")},
        {StepKind::timer, true, QStringLiteral("ignoré"), QStringLiteral("10 / 10 min")},
        {StepKind::openApp, true, std::nullopt, QStringLiteral("10 / 10 min")},
        {StepKind::openURL, false, std::nullopt, QStringLiteral("10 min")},
        {StepKind::write, true, QStringLiteral("42 mots"), QStringLiteral("42 mots")},
        {StepKind::checklist, false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(StepKinds::id(c.kind).toStdString());
        Step step = Step::make(c.kind);
        // Set for the untimed kinds too, so that a write or checklist step that showed its minutes
        // would fail here.
        step.minutes = 10;
        EXPECT_EQ(StepViews::trailing(step, c.done, c.detail), c.expected);
    }
}

TEST(StepBadgesTest, RowsNameUntitledStepsByTheirKindAndSayWhetherTheyAreDone)
{
    Step step = Step::make(StepKind::bullets);
    // With the title empty, the name read aloud can only come from the kind.
    step.title.clear();
    StepProgressRow row(step, false, std::nullopt, false, StepPalette{});
    EXPECT_EQ(row.accessibleName(), QStringLiteral("Écrire une liste"));
    EXPECT_EQ(row.accessibleDescription(), QStringLiteral("À faire"));
    // The same row is updated in place, so its description must be written again and not just when
    // it is built.
    row.setStep(step, true);
    EXPECT_EQ(row.accessibleDescription(), QStringLiteral("Fait"));
}

TEST(StepBadgesTest, PaletteRowSelectsOneSwatchAndAnUnknownIdNone)
{
    // An id that no entry of the palette has: the loop below finds no swatch checked.
    PaletteRow row(StepPalette{}, QStringLiteral("turquoise"));
    for (const StepPalette::Entry& entry : StepPalette{}.all()) {
        EXPECT_FALSE(row.swatch(entry.id)->isChecked()) << entry.id.toStdString();
    }
    row.swatch(QStringLiteral("menthe"))->click();
    EXPECT_EQ(row.selection(), QStringLiteral("menthe"));
    EXPECT_TRUE(row.swatch(QStringLiteral("menthe"))->isChecked());
    EXPECT_EQ(row.swatch(QStringLiteral("menthe"))->toolTip(), QStringLiteral("Menthe"));
    // A selection made by code must uncheck the swatch that was clicked before.
    row.setSelection(QStringLiteral("rose"));
    EXPECT_FALSE(row.swatch(QStringLiteral("menthe"))->isChecked());
}

TEST(StepBadgesTest, DayStripCountsDoneDaysForScreenReadersWhateverItDraws)
{
    const QStringList days{
        QStringLiteral("2026-03-01"), QStringLiteral("2026-03-02"), QStringLiteral("2026-03-03")};
    for (const bool hideMissed : {false, true}) {
        // Of the two done days only 2026-03-02 lies within the strip; 2025-01-01 must not be
        // counted, hence 1 of 3.
        StepDayStrip strip(days,
                           {QStringLiteral("2026-03-02"), QStringLiteral("2025-01-01")},
                           {QStringLiteral("2026-03-01")},
                           Qt::red,
                           12,
                           hideMissed);
        EXPECT_EQ(strip.accessibleName(), QStringLiteral("1 sur 3"));
        // Three cells of 12 with two gaps of 3 between them: 42 wide and 12 high, with hideMissed
        // or without.
        EXPECT_EQ(strip.sizeHint(), QSize(3 * 12 + 2 * 3, 12));
    }
    EXPECT_EQ(FolderDayStrip({}, Qt::red).sizeHint(), QSize(0, 0));
}

}  // namespace

namespace {

// Step records are looked up by this exact text. QUuid writes lower case, so without toUpper() the
// records set below would not be found.
QString key(const Step& step)
{
    return step.id.toString(QUuid::WithoutBraces).toUpper();
}

TEST(StepBadgesTest, ADayCompletedWithoutStepRecordsCountsEveryStepUntilOneStepIsRecorded)
{
    const QString today = QStringLiteral("2026-03-02");
    Config config;
    config.steps = {
        Step::make(StepKind::write), Step::make(StepKind::timer), Step::make(StepKind::checklist)};
    AppState state;
    EXPECT_EQ(StepShare::share(config, state, today), 0);

    // The day is complete and has no step record, so each step is taken as done.
    state.completedDays = {today};
    EXPECT_EQ(StepShare::share(config, state, today), 1.0);
    EXPECT_TRUE(StepShare::stepDoneToday(state, Step::make(StepKind::bullets), today))
        << "even a step added later";

    state.stepDays[key(config.steps[0])] = {today};
    // A record of another day does not make the step done today: one step of three remains.
    state.stepDays[key(config.steps[1])] = {QStringLiteral("2026-03-01")};
    EXPECT_TRUE(StepShare::stepDoneToday(state, config.steps[0], today));
    EXPECT_FALSE(StepShare::stepDoneToday(state, config.steps[1], today));
    EXPECT_DOUBLE_EQ(StepShare::share(config, state, today), 1.0 / 3.0);

    // The divisor is the required count when it lies within the steps, and the share never passes 1.
    for (const qint64 required : {qint64{0}, qint64{5}}) {
        // Neither 0 nor 5 lies within the three steps, so the divisor falls back to 3.
        config.requiredSteps = required;
        EXPECT_DOUBLE_EQ(StepShare::share(config, state, today), 1.0 / 3.0);
    }
    // Two steps done over one required would give 2; the share stops at 1.
    config.requiredSteps = 1;
    state.stepDays[key(config.steps[1])] = {today};
    EXPECT_EQ(StepShare::share(config, state, today), 1.0);
}

TEST(StepBadgesTest, UnlockLineOnlyWhenSomeStepsMayBeLeftOut)
{
    Config config;
    config.steps = {
        Step::make(StepKind::write), Step::make(StepKind::timer), Step::make(StepKind::checklist)};
    // With three steps, 0, 3 and 4 all leave no step optional, so there is nothing to announce.
    for (const qint64 required : {qint64{0}, qint64{3}, qint64{4}}) {
        config.requiredSteps = required;
        EXPECT_EQ(RitualStepsList::unlockLine(config), std::nullopt) << required;
    }
    config.requiredSteps = 2;
    EXPECT_EQ(RitualStepsList::unlockLine(config), QStringLiteral("Pour débloquer : 2 sur 3"));
}

}  // namespace
