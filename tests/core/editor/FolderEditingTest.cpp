/*
 * Checks the editing rules for folders and their steps, on Config values that are passed in and
 * returned rather than changed in place. ProgramChange decides whether an edit applies now, waits
 * until tomorrow as a pending schedule, or is refused, and NewBlocks supplies the exception for
 * blocks made the same day. FolderOperations adds, removes, reorders and renames folders, and
 * StepList edits a separate list of steps that storeInto writes back. Time comes from fixed Paris
 * moments, so results do not depend on the clock.
 */
#include <gtest/gtest.h>

#include "core/editor/FolderOperations.h"
#include "core/editor/NewBlocks.h"
#include "core/editor/ProgramChange.h"
#include "core/editor/StepList.h"
#include "core/model/AppState.h"
#include "core/model/Config.h"
#include "core/policy/Blocks.h"
#include "core/policy/RitualConflicts.h"
#include "core/policy/Rituals.h"
#include "core/shell/FolderDetail.h"
#include "core/text/DayLabels.h"
#include "core/time/Calendar.h"
#include "support/TestTimes.h"

using namespace Qt::StringLiterals;

namespace {

// 9 March 2026 is a Monday; the default block runs 23:00 to 06:00 every day.
const char* const kEditingDaytime = "2026-03-09T12:00";
// Half an hour into the default block's window, so the block counts as running.
const char* const kEditingRunning = "2026-03-09T23:30";

// Folder ids are upper-case text without braces; the folder functions compare against this form.
QString idOf(const Program& program)
{
    return program.id.toString(QUuid::WithoutBraces).toUpper();
}

// The fixed id makes separate calls return equal programs, so a test can call this again to name
// the block or to compare with it.
Program defaultBlock()
{
    Program program = Blocks::make();
    program.id = QUuid(u"5F0C1E2A-3B4D-4E5F-8A9B-0C1D2E3F4A5B"_s);
    return program;
}

// Times are whole hours. Giving the same start and end makes an empty window, which the refusal
// cases use.
Program ritual(const char* name, int startHour, int endHour, bool enabled = true)
{
    Program program = Program::make(QString::fromUtf8(name), startHour, 0, endHour, 0, {}, {}, {});
    program.enabled = enabled;
    return program;
}

Config editorSettings(std::vector<Program> programs)
{
    Config config;
    config.emergencyCodeHash = u"hash"_s;
    config.programs = std::move(programs);
    return config;
}

// One row of the table below: the programs, which one is edited and how, the moment of the edit,
// and the outcome with its message.
struct ChangeCase
{
    const char* name;
    std::vector<Program> programs;
    std::size_t edited;
    // The edit is a function that changes the Program it is given, so a row can hold a ready-made
    // edit or a lambda.
    ProgramChange::Edit edit;
    const char* now;
    /// Blocks created by the editor, with their day.
    std::vector<std::pair<std::size_t, const char*>> created;
    ProgramChange::Outcome::Kind kind;
    QString message;
};

}  // namespace

// Every branch of the one rule that programs change by, with the draft left alone on refusals.
TEST(ProgramChangeTest, AppliesDefersOrRefuses)
{
    using Kind = ProgramChange::Outcome::Kind;
    // The moment used is 9 March, so the deferred message must name 10 March.
    const QString tomorrow = DayLabels::dayLabel(u"2026-03-10"_s, frenchLocale());
    const QString deferred =
        u"Changement enregistré : il s'appliquera à partir de demain (%1)."_s.arg(tomorrow);
    const QString empty = u"Le début et la fin doivent être différents."_s;
    // Returns an edit that moves only the hours and leaves the minutes as they were.
    const auto hours = [](int start, int end) {
        return [=](Program& p) {
            p.startHour = start;
            p.endHour = end;
        };
    };
    // Rituals change at once, and the overlap test applies only when the result is switched on:
    // Repas (12 to 14) may be switched off over Midi (12 to 13) but not on. Loosening a block
    // waits for the next day, unless the block was made today, and is refused while it runs.
    // Making it stricter applies even then. An empty window is refused for both kinds.
    const std::vector<ChangeCase> cases = {
        {"ritual off",
         {ritual("Midi", 12, 13)},
         0,
         ProgramChange::setEnabled(false),
         kEditingDaytime,
         {},
         Kind::applied,
         {}},
        {"ritual with an empty window, even switched off",
         {ritual("Midi", 12, 12)},
         0,
         ProgramChange::setEnabled(false),
         kEditingDaytime,
         {},
         Kind::refused,
         empty},
        {"ritual on over another",
         {ritual("Midi", 12, 13), ritual("Repas", 12, 14, false)},
         1,
         ProgramChange::setEnabled(true),
         kEditingDaytime,
         {},
         Kind::refused,
         Rituals::conflictMessage(u"Midi"_s)},
        {"ritual off over another",
         {ritual("Midi", 12, 13), ritual("Repas", 12, 14)},
         1,
         ProgramChange::setEnabled(false),
         kEditingDaytime,
         {},
         Kind::applied,
         {}},
        {"block off in the day",
         {defaultBlock()},
         0,
         ProgramChange::setEnabled(false),
         kEditingDaytime,
         {},
         Kind::deferred,
         deferred},
        {"block off the day it was made",
         {defaultBlock()},
         0,
         ProgramChange::setEnabled(false),
         kEditingDaytime,
         {{0, "2026-03-09"}},
         Kind::applied,
         {}},
        {"block off the day after it was made",
         {defaultBlock()},
         0,
         ProgramChange::setEnabled(false),
         kEditingDaytime,
         {{0, "2026-03-08"}},
         Kind::deferred,
         deferred},
        {"block off while it runs",
         {defaultBlock()},
         0,
         ProgramChange::setEnabled(false),
         kEditingRunning,
         {},
         Kind::refused,
         u"Blocage en cours : tu peux seulement le prolonger ou le rendre plus strict."_s},
        {"block made stricter while it runs",
         {defaultBlock()},
         0,
         ProgramChange::setDifficulty(u"sansissue"_s),
         kEditingRunning,
         {},
         Kind::applied,
         {}},
        {"block with an empty window",
         {defaultBlock()},
         0,
         hours(23, 23),
         kEditingDaytime,
         {},
         Kind::refused,
         empty},
    };
    for (const ChangeCase& c : cases) {
        const Config draft = editorSettings(c.programs);
        NewBlocks created;
        // The table names blocks by position, since the id that NewBlocks needs belongs to the
        // program in the draft.
        for (const auto& [index, day] : c.created) {
            created.add(draft.programs[index].id, QString::fromLatin1(day));
        }
        const AppState state;
        const ProgramChange change(state, parisMoment(c.now), parisCalendar(), created, frenchLocale());
        const ProgramChange::Outcome outcome = change.apply(draft, draft.programs[c.edited].id, c.edit);
        EXPECT_EQ(outcome.kind, c.kind) << c.name;
        EXPECT_EQ(outcome.message, c.message) << c.name;
        if (c.kind == Kind::refused) {
            EXPECT_EQ(outcome.config, draft) << c.name;
        } else {
            // A deferred change also alters the config, because it is stored as pending on the
            // program.
            EXPECT_NE(outcome.config, draft) << c.name;
            EXPECT_EQ(outcome.config.programs[c.edited].pending.has_value(), c.kind == Kind::deferred)
                << c.name;
        }
    }
}

TEST(ProgramChangeTest, DeferredChangesBuildOnEachOther)
{
    // The change keeps references: its inputs must outlive it.
    const AppState state;
    const NewBlocks none;
    const ProgramChange change(state, parisMoment(kEditingDaytime), parisCalendar(), none, frenchLocale());
    Config draft = editorSettings({defaultBlock()});
    const QUuid id = draft.programs[0].id;
    // Each result becomes the next draft, as in an editor where several fields are changed in
    // turn.
    draft = change.apply(draft, id, [](Program& p) { p.startHour = 0; }).config;
    draft = change.apply(draft, id, [](Program& p) { p.weekdays = {2, 3, 4, 5, 6}; }).config;
    const Program& stored = draft.programs[0];
    EXPECT_EQ(stored.startHour, 23) << "the block runs tonight as before";
    ASSERT_TRUE(stored.pending);
    // The second edit only touched the weekdays. Hour 0 survives because the edit started from the
    // pending schedule, not from the current one, which still says 23.
    EXPECT_EQ(stored.pending->startHour, 0);
    EXPECT_EQ(stored.pending->weekdays, (std::set<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(stored.pendingFrom, u"2026-03-10"_s);

    // A pending removal reads as a block switched off; switching it on starts from tomorrow's hours.
    Program removed = defaultBlock();
    removed.pending = BlockSchedule::of(removed, true);
    // Differs from the current 23, which shows which of the two schedules the new change starts
    // from.
    removed.pending->startHour = 22;
    removed.pendingFrom = u"2026-03-10"_s;
    EXPECT_FALSE(ProgramChange::upcoming(removed).enabled);
    const ProgramChange::Outcome on =
        change.apply(editorSettings({removed}), removed.id, ProgramChange::setEnabled(true));
    ASSERT_TRUE(on.config.programs[0].pending);
    // Switching on has to clear the removal mark, or the block would still disappear tomorrow.
    EXPECT_FALSE(on.config.programs[0].pending->remove);
    EXPECT_EQ(on.config.programs[0].pending->startHour, 22);

    // An id that matches no program has its own outcome, separate from a refusal, and leaves the
    // draft as it was.
    const ProgramChange::Outcome unknown =
        change.apply(draft, QUuid::createUuid(), ProgramChange::flipEnabled());
    EXPECT_EQ(unknown.kind, ProgramChange::Outcome::Kind::unknown);
    EXPECT_EQ(unknown.config, draft);
}

TEST(NewBlocksTest, NewOnlyOnTheDayOfCreation)
{
    NewBlocks blocks;
    const QUuid id = QUuid::createUuid();
    blocks.add(id, u"2026-03-09"_s);
    EXPECT_TRUE(blocks.isNew(id, u"2026-03-09"_s));
    // The day is compared exactly: one day later the block is no longer new, although its entry
    // was never removed.
    EXPECT_FALSE(blocks.isNew(id, u"2026-03-10"_s));
    EXPECT_FALSE(blocks.isNew(QUuid::createUuid(), u"2026-03-09"_s));
    // After forget, even the day of creation no longer counts.
    blocks.forget(id);
    EXPECT_FALSE(blocks.isNew(id, u"2026-03-09"_s));
}

TEST(FolderOperationsTest, AddRefusesOverlaps)
{
    const Result<FolderOperations::Added, QString> midi = FolderOperations::add(Config(), u"midi"_s);
    ASSERT_TRUE(midi);
    ASSERT_EQ(midi->config.programs.size(), 1U);
    // The result carries the new folder's id, so the caller does not have to search for it in the
    // config.
    EXPECT_EQ(midi->folderID, idOf(midi->config.programs[0]));

    // The same template has the same hours, so a second one overlaps the first. The message names
    // the folder already there, not the new one.
    const Result<FolderOperations::Added, QString> again = FolderOperations::add(midi->config, u"midi"_s);
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error(), Rituals::conflictMessage(u"Midi"_s));

    Config morningAtNine;
    // The reset time places the morning ritual. At 9:30 it overlaps the hours of the travail
    // template.
    morningAtNine.resetHour = 9;
    morningAtNine.resetMinute = 30;
    const auto work = FolderOperations::add(morningAtNine, u"travail"_s);
    ASSERT_FALSE(work);
    EXPECT_EQ(work.error(), Rituals::conflictMessage(u"Matin"_s));

    // A night block never collides with the morning ritual.
    Config morningAtNight;
    // 23:30 falls inside the default block's 23:00 to 06:00 window, so a plain overlap test would
    // refuse this.
    morningAtNight.resetHour = 23;
    morningAtNight.resetMinute = 30;
    const auto night = FolderOperations::add(morningAtNight, u"blocage"_s);
    ASSERT_TRUE(night);
    EXPECT_TRUE(night->program.isBlock());
}

TEST(FolderOperationsTest, DeleteOutrightOrFromTomorrow)
{
    using Kind = FolderOperations::Deletion::Kind;
    const Program midi = ritual("Midi", 12, 13);
    const Config draft = editorSettings({midi, defaultBlock()});
    // The same draft is passed for both configs, so no case here depends on a difference between
    // them.
    const auto remove = [&](const QString& id, const char* now, bool engaged, bool createdToday) {
        return FolderOperations::remove(
            draft, id, parisMoment(now), draft, AppState(), engaged, createdToday, parisCalendar());
    };

    // The morning ritual cannot be deleted at all, and an unknown id is refused in the same way.
    EXPECT_EQ(remove(u"matin"_s, kEditingDaytime, false, false).kind, Kind::refused);
    EXPECT_EQ(remove(u"UNKNOWN"_s, kEditingDaytime, false, false).kind, Kind::refused);
    EXPECT_EQ(remove(idOf(midi), kEditingDaytime, true, false).kind, Kind::refused)
        << "a commitment keeps every folder";
    EXPECT_EQ(remove(idOf(defaultBlock()), kEditingRunning, false, false).kind, Kind::refused)
        << "a running block stays";

    // A ritual goes at once, with no waiting day.
    const FolderOperations::Deletion timed = remove(idOf(midi), kEditingDaytime, false, false);
    EXPECT_EQ(timed.kind, Kind::removed);
    EXPECT_EQ(timed.config.programs, std::vector<Program>{defaultBlock()});

    // Same block and same moment as the next case; only the flag for a block created today turns a
    // pending removal into an immediate one.
    const FolderOperations::Deletion fresh = remove(idOf(defaultBlock()), kEditingDaytime, false, true);
    EXPECT_EQ(fresh.kind, Kind::removed);
    EXPECT_EQ(fresh.config.programs, std::vector<Program>{midi});

    const FolderOperations::Deletion old = remove(idOf(defaultBlock()), kEditingDaytime, false, false);
    EXPECT_EQ(old.kind, Kind::pending);
    EXPECT_EQ(old.notice, u"Suppression enregistrée : le blocage s'arrête à partir de demain."_s);
    // The block stays in the list with a removal mark that takes effect on 10 March, so tonight's
    // run is not lost.
    ASSERT_EQ(old.config.programs.size(), 2U);
    ASSERT_TRUE(old.config.programs[1].pending);
    EXPECT_TRUE(old.config.programs[1].pending->remove);
    EXPECT_EQ(old.config.programs[1].pendingFrom, u"2026-03-10"_s);

    // Keeping the current schedule cancels the removal.
    EXPECT_EQ(FolderOperations::keepCurrentSchedule(old.config, idOf(defaultBlock())), draft);
}

TEST(FolderOperationsTest, MoveNameLookAndDetail)
{
    const Program a = ritual("A", 8, 9);
    const Program b = ritual("B", 10, 11);
    const Config draft = editorSettings({a, b});
    // A move is possible only if the target place exists: A is first and cannot go up, B is last
    // and cannot go down. The morning folder is not in the program list, so it has no place to
    // change.
    EXPECT_FALSE(FolderOperations::canMove(draft, idOf(a), -1));
    EXPECT_TRUE(FolderOperations::canMove(draft, idOf(a), 1));
    EXPECT_FALSE(FolderOperations::canMove(draft, idOf(b), 1));
    EXPECT_FALSE(FolderOperations::canMove(draft, u"matin"_s, 1));
    EXPECT_FALSE(FolderOperations::canMove(editorSettings({a}), idOf(a), 1));
    EXPECT_EQ(FolderOperations::move(draft, idOf(b), -1).programs, (std::vector<Program>{b, a}));
    // An impossible move returns the draft unchanged, so callers need not ask canMove first.
    EXPECT_EQ(FolderOperations::move(draft, idOf(b), 1), draft);

    // A row dropped on another takes its place: after it dragged down, before it dragged up.
    const Program c = ritual("C", 12, 13);
    const Config three = editorSettings({a, b, c});
    // A lands after C when dragged down, giving B, C, A. C lands before A when dragged up, giving
    // C, A, B. Dropping on the morning folder or on the row itself changes nothing.
    EXPECT_EQ(FolderOperations::drop(three, idOf(a), idOf(c)).programs, (std::vector<Program>{b, c, a}));
    EXPECT_EQ(FolderOperations::drop(three, idOf(c), idOf(a)).programs, (std::vector<Program>{c, a, b}));
    EXPECT_EQ(FolderOperations::drop(three, idOf(a), idOf(b)).programs, (std::vector<Program>{b, a, c}));
    EXPECT_EQ(FolderOperations::drop(three, idOf(a), u"matin"_s), three);
    EXPECT_EQ(FolderOperations::drop(three, idOf(a), idOf(a)), three);

    Config renamed = FolderOperations::rename(draft, idOf(b), u"Bilan"_s);
    // The spaces are kept: rename stores the text as given, here for the morning folder.
    renamed = FolderOperations::rename(renamed, u"matin"_s, u" Réveil "_s);
    EXPECT_EQ(FolderOperations::name(renamed, idOf(b)), u"Bilan"_s);
    EXPECT_EQ(FolderOperations::name(renamed, u"matin"_s), u" Réveil "_s);
    EXPECT_EQ(FolderOperations::rename(draft, u"UNKNOWN"_s, u"x"_s), draft);

    // A missing symbol or colour means leave it alone, so each can be set without knowing the
    // other.
    const Config looked = FolderOperations::setLook(draft, idOf(a), u"book.fill"_s, std::nullopt);
    EXPECT_EQ(looked.programs[0].symbol, u"book.fill"_s);
    EXPECT_EQ(looked.programs[0].color, a.color);
    // The morning ritual is not a Program, so its look is stored in a field of the Config itself.
    EXPECT_EQ(FolderOperations::setLook(Config(), u"matin"_s, std::nullopt, u"blue"_s).morningColor,
              u"blue"_s);
    EXPECT_EQ(FolderOperations::setLook(draft, u"UNKNOWN"_s, u"x"_s, u"y"_s), draft);

    Program odd = defaultBlock();
    // Not a known difficulty: the detail line must still show a label, and it falls back to
    // Stricte.
    odd.difficulty = u"autre"_s;
    odd.weekdays = {2, 3, 4, 5, 6};
    const Config withBlock = editorSettings({odd});
    // The morning folder comes first, so the block is at index 1. Days 2 to 6 are Monday to
    // Friday, which reads as En semaine.
    const std::vector<RitualFolder> folders = Rituals::folders(withBlock);
    EXPECT_EQ(FolderDetail::line(folders[1], withBlock), u"Blocage 23:00 – 06:00 · En semaine · Stricte"_s);
    EXPECT_TRUE(FolderDetail::line(folders[0], withBlock).endsWith(u" · Tous les jours · 1 étape"_s));
}

TEST(StepListTest, ReordersDuplicatesAndStores)
{
    std::vector<Step> four;
    for (const char* title : {"1", "2", "3", "4"}) {
        four.push_back(Step::make(StepKind::write, QString::fromLatin1(title)));
    }
    // Joins the titles into one text, so an order such as 2134 can be compared at a glance.
    const auto titles = [](const StepList& list) {
        QString text;
        for (const Step& step : list.steps()) {
            text += step.title;
        }
        return text;
    };

    struct Case
    {
        const char* name;
        std::function<bool(StepList&)> operation;
        const char* order;
    };

    const QUuid first = four[0].id;
    const QUuid last = four[3].id;
    // move shifts a step by an offset, while drop takes a gap counted in the list before the step
    // is taken out. Dropping the first step at 3 puts it between the third and fourth, giving
    // 2314. Gap 1 is just below the first step itself, so nothing moves.
    const std::vector<Case> cases = {
        {"move down", [&](StepList& l) { return l.move(first, 1); }, "2134"},
        {"move first up", [&](StepList& l) { return l.move(first, -1); }, "1234"},
        {"move last down", [&](StepList& l) { return l.move(last, 1); }, "1234"},
        {"drop first after the third", [&](StepList& l) { return l.drop(first, 3); }, "2314"},
        {"drop last before the second", [&](StepList& l) { return l.drop(last, 1); }, "1423"},
        {"drop first at the end", [&](StepList& l) { return l.drop(first, 4); }, "2341"},
        {"drop onto itself", [&](StepList& l) { return l.drop(first, 1); }, "1234"},
        {"unknown id", [&](StepList& l) { return l.move(QUuid::createUuid(), 1); }, "1234"},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh list, so the operations do not build on each other.
        StepList list(four);
        const bool changed = c.operation(list);
        EXPECT_EQ(titles(list), QString::fromLatin1(c.order)) << c.name;
        // The returned flag must be true exactly when the order changed.
        EXPECT_EQ(changed, titles(list) != u"1234"_s) << c.name;
    }

    StepList list(four);
    // The copy goes right after its original and gets a new id, which is returned so that the
    // caller can find it.
    const std::optional<QUuid> copy = list.duplicate(four[1].id);
    ASSERT_TRUE(copy);
    EXPECT_EQ(titles(list), u"12234"_s);
    EXPECT_EQ(list.steps()[2].id, *copy);
    Step same = list.steps()[2];
    // With the id put back, equality covers the remaining fields of the step.
    same.id = four[1].id;
    EXPECT_EQ(same, four[1]) << "a copy differs only by its id";

    Config config = editorSettings({ritual("Midi", 12, 13), defaultBlock()});
    const QString timed = idOf(config.programs[0]);
    EXPECT_TRUE(list.storeInto(config, timed));
    EXPECT_EQ(config.programs[0].steps, list.steps());
    // The same list goes to two places: a ritual keeps its steps in its Program, the morning
    // folder in the Config.
    EXPECT_TRUE(list.storeInto(config, u"matin"_s));
    EXPECT_EQ(config.steps, list.steps());
    // A block and an unknown folder take no steps. The call must say so by returning false, and
    // must not leave the config half changed.
    const Config before = config;
    EXPECT_FALSE(list.storeInto(config, idOf(defaultBlock())));
    EXPECT_FALSE(list.storeInto(config, u"UNKNOWN"_s));
    EXPECT_EQ(config, before);
    EXPECT_EQ(StepList::of(config, timed).steps(), list.steps());
}
