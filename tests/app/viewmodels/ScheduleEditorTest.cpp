/*
 * Walks the schedule editor through its three stages, hours, days and summary, without any page or
 * store behind it. The host is reduced to two callbacks: commit receives the chosen times and days
 * and answers with a refusal text or nothing, and close is called when the editor is done. The
 * fixture counts both calls and keeps the last values, so a test can tell a save from a refusal or
 * a cancel.
 */
#include "app/viewmodels/pages/editor/ScheduleEditor.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The fields start at -1, which no real time uses, so values that were never committed cannot pass
// for midnight.
struct Committed
{
    int startHour = -1;
    int startMinute = -1;
    int endHour = -1;
    int endMinute = -1;
    std::set<int> days;
};

class ScheduleEditorTest : public ::testing::Test
{
protected:
    std::unique_ptr<ScheduleEditor> make(bool hasEnd, std::set<int> days, std::optional<QString> answer = {})
    {
        ScheduleEditor::Setup setup;
        setup.hasEnd = hasEnd;
        setup.startHour = 7;
        setup.endHour = 8;
        setup.days = std::move(days);
        // The answer is captured by copy because the editor outlives this call. The values below
        // are assigned by position, so their order must match the fields of Committed.
        setup.commit = [this, answer](int sh, int sm, int eh, int em, const std::set<int>& d) {
            ++commits;
            committed = {sh, sm, eh, em, d};
            return answer;
        };
        setup.close = [this] {
            ++closes;
        };
        return std::make_unique<ScheduleEditor>(std::move(setup));
    }

    int commits = 0;
    int closes = 0;
    Committed committed;
};

TEST_F(ScheduleEditorTest, OnlyStrictTimesPassTheHourStage)
{
    const QString startError = u"Saisis une heure de début valide au format HH:mm, de 00:00 à 23:59."_s;
    // Each value breaks one rule: a single-digit hour, another separator, hour 24, minute 60, a
    // space before, a space after. A new editor for each keeps an earlier error from passing for
    // the current one.
    for (const QString& typed : {u"7:00"_s, u"07h00"_s, u"24:00"_s, u"07:60"_s, u" 07:00"_s, u"07:00 "_s}) {
        auto editor = make(false, ScheduleEditor::allDays());
        editor->setStart(typed);
        editor->advance();
        EXPECT_EQ(editor->error(), startError) << typed.toStdString();
        EXPECT_EQ(editor->focused(), ScheduleEditor::Field::start);
        EXPECT_EQ(editor->stage(), 0);
    }
    for (const QString& typed : {u"00:00"_s, u"23:59"_s}) {
        auto editor = make(false, ScheduleEditor::allDays());
        editor->setStart(typed);
        editor->advance();
        EXPECT_EQ(editor->error(), std::nullopt);
        EXPECT_EQ(editor->stage(), 1);
    }
    auto window = make(true, ScheduleEditor::allDays());
    // The start keeps its valid default, so the check reaches the end field and the focus moves
    // there.
    window->setEnd(u"25:00"_s);
    window->advance();
    EXPECT_EQ(window->error(), u"Saisis une heure de fin valide au format HH:mm, de 00:00 à 23:59."_s);
    EXPECT_EQ(window->focused(), ScheduleEditor::Field::end);
    window->returnPressed(ScheduleEditor::Field::start);
    EXPECT_EQ(window->focused(), ScheduleEditor::Field::end) << "Return in the start field goes to the end";
}

TEST_F(ScheduleEditorTest, PresetsAndTheGridFollowTheDays)
{
    auto editor = make(false, ScheduleEditor::weekdays());
    EXPECT_FALSE(editor->custom());
    const std::vector<ScheduleEditor::Preset> presets = ScheduleEditor::presets();
    EXPECT_TRUE(editor->marked(presets[1]));
    editor = make(false, {2, 4});
    EXPECT_TRUE(editor->custom());
    // Filling the grid by hand selects the whole week but marks no preset. A card is marked only
    // by choosing it, even when the days are the same.
    for (int day = 1; day <= 7; ++day) {
        editor->setDay(day, true);
    }
    EXPECT_FALSE(editor->marked(presets[0])) << "the grid marks no card";
    editor->choose(presets[0]);
    EXPECT_TRUE(editor->marked(presets[0]));
    EXPECT_FALSE(editor->custom());

    editor = make(false, {1, 2});
    // Day 1 is Sunday and day 2 Monday, while the summary lists the week from Monday. So {1, 2}
    // reads "Lundi · Dimanche".
    EXPECT_EQ(editor->daysSummary(), u"Lundi · Dimanche"_s);
    // Passes the hour stage first, since the empty selection is checked when leaving the day
    // stage.
    editor->advance();
    editor->setDay(1, false);
    editor->setDay(2, false);
    editor->advance();
    EXPECT_EQ(editor->error(), u"Choisis au moins un jour."_s);
    EXPECT_EQ(editor->stage(), 1);
    EXPECT_TRUE(editor->custom());
}

TEST_F(ScheduleEditorTest, TheSummarySavesThroughTheHostAndKeepsARefusalOnScreen)
{
    auto window = make(true, ScheduleEditor::weekend());
    // The end is earlier than the start, so the window runs past midnight, and that is accepted.
    window->setStart(u"22:30"_s);
    window->setEnd(u"06:00"_s);
    window->advance();
    window->advance();
    EXPECT_EQ(window->forwardTitle(), u"Enregistrer"_s);
    EXPECT_EQ(window->timesSummary(), u"22:30 — 06:00"_s);
    window->advance();
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(committed.startHour, 22);
    EXPECT_EQ(committed.endHour, 6);
    EXPECT_EQ(committed.days, ScheduleEditor::weekend());
    EXPECT_EQ(closes, 1);

    auto morning = make(false, ScheduleEditor::allDays(), u"Chevauche « Soir »"_s);
    morning->setStart(u"06:30"_s);
    // Without an end field this text is never checked, and the start is committed as the end. The
    // earlier save ended at 06:00, so it is the minute 30 that shows the fallback.
    morning->setEnd(u"n'importe"_s);
    morning->setCaptureStep(2);
    EXPECT_EQ(morning->forwardTitle(), u"Enregistrer"_s);
    EXPECT_EQ(morning->timesSummary(), u"06:30"_s);
    morning->advance();
    EXPECT_EQ(committed.endHour, 6) << "the hidden end falls back to the start";
    EXPECT_EQ(committed.endMinute, 30);
    EXPECT_EQ(morning->error(), u"Chevauche « Soir »"_s);
    EXPECT_EQ(closes, 1) << "a refusal keeps the editor open";
    morning->cancel();
    EXPECT_EQ(closes, 2);
}

TEST_F(ScheduleEditorTest, AFrozenEditorSavesNothing)
{
    ScheduleEditor::Setup setup;
    setup.canEdit = false;
    setup.restriction = u"Engagé : les horaires des zelmars sont figés."_s;
    setup.days = ScheduleEditor::allDays();
    setup.commit = [this](int, int, int, int, const std::set<int>&) {
        ++commits;
        return std::nullopt;
    };
    // The setup is copied rather than moved because its restriction is read again below.
    ScheduleEditor editor(setup);
    EXPECT_EQ(editor.lockText(), setup.restriction);
    EXPECT_FALSE(editor.forwardEnabled());
    // Called directly, past the disabled button: the editor itself must hold back the commit.
    editor.save();
    EXPECT_EQ(commits, 0);
}

}  // namespace
