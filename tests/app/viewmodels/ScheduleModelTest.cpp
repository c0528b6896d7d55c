/*
 * Checks the schedule page's model, which shows and edits the settings draft rather than the saved
 * config. Each test prepares a draft or a commitment, reads the rows, labels and choices made from
 * it, then confirms that edits land back in the draft. Some actions lead elsewhere, to the ritual
 * editor or to Today, and are checked through the shared navigation and ritualEditor() state.
 */
#include "app/viewmodels/pages/schedule/ScheduleModel.h"

#include <gtest/gtest.h>

#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/pages/schedule/PauseEditing.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/policy/Rituals.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

class ScheduleModelTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        schedule = std::make_unique<ScheduleModel>(*context);
    }

    /// A running commitment that froze `idle` minutes of idle delay (none: froze none).
    void engage(std::optional<qint64> idle, QDateTime until = {})
    {
        Engagement engagement;
        engagement.since = fakeClock.now().addDays(-1);
        // A default QDateTime is invalid, and stands here for an end 20 days ahead. Passing a past
        // date gives a commitment that is already over.
        engagement.until = until.isValid() ? until : fakeClock.now().addDays(20);
        engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
        engagement.idleLockMinutes = idle;
        model->commitment().setEngagement(engagement);
    }

    // Edits a copy of the draft and hands it back whole, so the other settings keep their values
    // and nothing is saved.
    void setIdle(qint64 minutes)
    {
        Config draft = model->settingsDraft().draft();
        draft.idleLockMinutes = minutes;
        model->settingsDraft().setDraft(draft);
    }

    std::unique_ptr<ScheduleModel> schedule;
};

TEST_F(ScheduleModelTest, IdleDelaysFollowTheDraftAndTheLimitOfARunningCommitment)
{
    struct Case
    {
        const char* what;
        qint64 current;
        std::optional<std::optional<qint64>> frozen;  // outer: a commitment runs; inner: the delay it froze
        std::vector<int> cards;
        int pickerLast;
    };

    // A frozen delay is the upper limit: at 20, the cards 30 and 60 go and the picker stops at 20.
    // Frozen at 3, the picker still offers its minimum of 5. The current value joins the cards
    // when it is missing, as 45 and 7 do, but 240 exceeds the limit of 120 and is left out.
    const Case cases[] = {
        {"own value among the usual", 45, std::nullopt, {5, 10, 15, 30, 45, 60}, 120},
        {"frozen at 20", 15, std::optional<qint64>(20), {5, 10, 15}, 20},
        {"frozen below the minimum", 3, std::optional<qint64>(3), {3, 5}, 5},
        {"commitment without a frozen delay", 15, std::optional<qint64>(), {5, 10, 15, 30, 60}, 120},
        {"above the limit: offered nowhere", 240, std::nullopt, {5, 10, 15, 30, 60}, 120},
        {"off the picker's steps", 7, std::nullopt, {5, 7, 10, 15, 30, 60}, 120},
    };
    for (const Case& c : cases) {
        // Each case starts without a commitment, or the limit of the one before would carry over.
        model->commitment().setEngagement(std::nullopt);
        if (c.frozen) {
            // Only the outer optional is tested. The inner one may be empty, which means a
            // commitment that froze no delay.
            engage(*c.frozen);
        }
        setIdle(c.current);
        EXPECT_EQ(schedule->idleChoices(), c.cards) << c.what;
        const std::vector<int> entries = schedule->idlePickerEntries();
        ASSERT_FALSE(entries.empty()) << c.what;
        EXPECT_EQ(entries.front(), 5) << c.what;
        EXPECT_EQ(entries.back(), c.pickerLast) << c.what;
        // Entries go up by 5 from 5, so their number is the last one divided by 5: 24 for 120, 4
        // for 20, 1 for 5.
        EXPECT_EQ(entries.size(), static_cast<std::size_t>(c.pickerLast / 5)) << c.what;
    }

    // A commitment whose end has passed sets no limit and freezes nothing.
    engage(std::optional<qint64>(20), fakeClock.now().addSecs(-60));
    setIdle(15);
    EXPECT_EQ(schedule->idleChoices(), (std::vector<int>{5, 10, 15, 30, 60}));
    EXPECT_FALSE(schedule->scheduleFrozen());
    engage(std::optional<qint64>(20));
    EXPECT_TRUE(schedule->scheduleFrozen());

    schedule->setIdleMinutes(10);
    EXPECT_EQ(model->settingsDraft().draft().idleLockMinutes, 10);
    EXPECT_EQ(ScheduleModel::minutesText(45), u"45 min"_s);
}

TEST_F(ScheduleModelTest, TimeTriggerAndStagesEditTheDraftOnly)
{
    Config draft = model->settingsDraft().draft();
    draft.resetHour = 7;
    draft.resetMinute = 5;
    // Days count from Sunday as 1, so 2 to 6 are Monday to Friday.
    draft.activeWeekdays = {2, 3, 4, 5, 6};
    draft.lockAtExactTime = false;
    model->settingsDraft().setDraft(draft);
    EXPECT_EQ(schedule->startTime(), u"07:05"_s);
    EXPECT_EQ(schedule->daysLabel(), u"En semaine"_s);

    schedule->setLockAtExactTime(true);
    EXPECT_TRUE(model->settingsDraft().draft().lockAtExactTime);
    // The saved config still has the old value, as the page changes only the draft.
    EXPECT_FALSE(store->config().lockAtExactTime);

    schedule->chooseTime();
    ASSERT_TRUE(model->ritualEditor().composerPanel());
    EXPECT_EQ(model->ritualEditor().composerPanel()->kind, RitualComposerPanel::Kind::schedule);
    EXPECT_EQ(model->ritualEditor().composerPanel()->folderID, u"matin"_s);

    // A stored stage beyond the last shows the last; finishing goes to Today.
    model->navigation().setPageFlow(Page::schedule, 9);
    EXPECT_EQ(schedule->flow().index(), ScheduleModel::idle);
    schedule->flow().forward();
    EXPECT_EQ(model->navigation().page(), Page::today);
}

TEST_F(ScheduleModelTest, OtherRitualsAreListedAndLeadToTheRitualEditor)
{
    EXPECT_TRUE(schedule->programRows().empty());
    EXPECT_EQ(schedule->programsButtonTitle(), u"Ajouter un zelmar de midi ou du soir…"_s);

    Config draft = model->settingsDraft().draft();
    Program reading = Rituals::make(u"lecture"_s);
    // Sunday and Saturday, shown as the week-end.
    reading.weekdays = {1, 7};
    Program night = Rituals::make(u"blocage"_s);
    night.difficulty = u"sansissue"_s;
    draft.programs = {reading, night};
    model->settingsDraft().setDraft(draft);
    const std::vector<ScheduleModel::ProgramRow> rows = schedule->programRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].name, reading.name);
    EXPECT_TRUE(rows[0].detail.contains(u" · Le week-end · "_s)) << rows[0].detail.toStdString();
    // The number of steps comes from the ready-made ritual, so both the singular and the plural
    // are accepted.
    EXPECT_TRUE(rows[0].detail.endsWith(u" étapes"_s) || rows[0].detail.endsWith(u" étape"_s))
        << rows[0].detail.toStdString();
    EXPECT_TRUE(rows[1].detail.endsWith(u" · Sans issue"_s)) << rows[1].detail.toStdString();
    EXPECT_EQ(schedule->programsButtonTitle(), u"Modifier dans Mes zelmars…"_s);

    // A folder is left open first, to show that editPrograms() closes it and leads to the list
    // instead of the folder last edited.
    model->ritualEditor().setFolderID(reading.id.toString(QUuid::WithoutBraces).toUpper());
    schedule->editPrograms();
    EXPECT_FALSE(model->ritualEditor().folderID());
    EXPECT_EQ(model->navigation().page(), Page::ritual);
}

TEST_F(ScheduleModelTest, PausesReadAsTheirDaysAndGoOneAtATime)
{
    Config draft = model->settingsDraft().draft();
    Pause first;
    first.start = u"2026-04-06"_s;
    first.end = u"2026-04-10"_s;
    Pause same = first;
    // The copy carries the first pause's id, so it needs one of its own. With the same dates and
    // different ids, removing one must leave the other, which shows that removal goes by id and
    // not by dates.
    same.id = QUuid::createUuid();
    draft.pauses = {first, same};
    model->settingsDraft().setDraft(draft);
    const std::vector<ScheduleModel::PauseRow> rows = schedule->pauseRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].text, u"Du lundi 6 avril au vendredi 10 avril"_s);
    schedule->pauseEditing().remove(rows[0].id);
    ASSERT_EQ(model->settingsDraft().draft().pauses.size(), 1u);
    EXPECT_EQ(model->settingsDraft().draft().pauses[0].id, same.id);
    EXPECT_TRUE(ScheduleModel::pauseFooter().contains(u"dure 21 jours maximum"_s));
}

}  // namespace
