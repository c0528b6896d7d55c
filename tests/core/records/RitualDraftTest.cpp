/*
 * Checks the saved progress of a ritual that was left before its end. A draft is created for a
 * day, a scope and a list of steps, moves forward as steps are passed, is written to JSON and read
 * back, and may be taken up again only if it fits the run being opened. If it is not continued,
 * the writing of its current step can still be taken out as a journal piece. Most tests start from
 * one draft stopped at its third step and change a single thing in it.
 */
#include "core/records/RitualDraft.h"

#include <functional>

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "support/JsonFuzz.h"

using namespace Qt::StringLiterals;

namespace {

const QString kDraftDay = QStringLiteral("2026-03-07");
const QString kScope = QStringLiteral("morning.2026-03-07");

// The order is relied on below: index 0 is a writing step, 1 a list and 2 a timer, and a draft's
// index points into this list.
std::vector<Step> threeSteps()
{
    return {Step::make(StepKind::write, QStringLiteral("Intention")),
            Step::make(StepKind::bullets),
            Step::make(StepKind::timer)};
}

DraftJournalPiece draftPiece(int index, const char* title, const char* body)
{
    DraftJournalPiece result;
    result.index = index;
    result.title = QString::fromUtf8(title);
    result.body = QString::fromUtf8(body);
    return result;
}

// A draft two steps in, with something from every field.
RitualDraft runningDraft()
{
    RitualDraft draft = RitualDraft::make(
        kDraftDay, kScope, threeSteps(), 2, QDateTime(QDate(2026, 3, 7), QTime(6, 30), QTimeZone::utc()));
    // Two steps passed means that index, completed, doneIDs and the journal must agree: ids of
    // steps 0 and 1 are done, and the pieces carry the indexes 0 and 1. The canResume cases break
    // one of these relations at a time.
    draft.index = 2;
    draft.completed = 2;
    draft.doneIDs = {draft.steps[0].id, draft.steps[1].id};
    draft.text = QStringLiteral("en cours");
    draft.lines = {QStringLiteral("a")};
    draft.checked = {0, 2};
    RitualResult::Entry entry;
    entry.title = QStringLiteral("Intention");
    entry.kind = StepKind::write;
    entry.text = QStringLiteral("Finir le rapport");
    draft.entries = {entry};
    draft.memory = {MorningMemory::Entry::make(draft.steps[0].id, StepKind::write, entry.text, {})};
    draft.journal = {draftPiece(0, "Intention", "Finir le rapport"), draftPiece(1, "Liste", "- a")};
    return draft;
}

TEST(RitualDraft, NewDraftStartsEmptyOnAWholeSecond)
{
    // The 900 milliseconds must be dropped when the draft is made. The file holds whole seconds,
    // so a fraction kept in memory would make the draft differ from its own saved form.
    const QDateTime startedAt = QDateTime(QDate(2026, 3, 7), QTime(8, 15, 42, 900), QTimeZone::utc());
    const RitualDraft draft = RitualDraft::make(kDraftDay, kScope, threeSteps(), 3, startedAt);
    EXPECT_EQ(draft.startedAt, QDateTime(QDate(2026, 3, 7), QTime(8, 15, 42), QTimeZone::utc()));
    EXPECT_NE(draft.session, draft.revision);
    EXPECT_FALSE(draft.session.isNull());
    EXPECT_EQ(draft.index, 0);
    EXPECT_EQ(draft.completed, 0);
    EXPECT_TRUE(draft.doneIDs.empty() && draft.checked.empty() && draft.text.isEmpty()
                && draft.lines.isEmpty() && draft.entries.empty() && draft.memory.empty()
                && draft.journal.empty());
    EXPECT_EQ(RitualDraft::fromJson(draft.toJson()), draft);

    // Before 1970 the second is still rounded down, not toward zero.
    const RitualDraft early =
        RitualDraft::make(kDraftDay, kScope, {}, 1, QDateTime::fromMSecsSinceEpoch(-1500, QTimeZone::utc()));
    // -1500 ms lies between second -2 and second -1; flooring gives -2, while integer division
    // would give -1.
    EXPECT_EQ(early.startedAt.toSecsSinceEpoch(), -2);

    const RitualDraft other = RitualDraft::make(kDraftDay, kScope, {}, 1, startedAt);
    // The same day, scope and start still give another session, so two drafts can be told apart.
    EXPECT_NE(other.session, draft.session);
}

TEST(RitualDraft, FileFormWritesEverySixteenKeys)
{
    const RitualDraft empty =
        RitualDraft::make(kDraftDay, kScope, {}, 0, QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc()));
    const QJsonObject json = empty.toJson();
    // Empty lists and an empty text are written too, because reading refuses a file in which one
    // of the keys is missing.
    EXPECT_EQ(json.keys(),
              (QStringList{u"checked"_s,
                           u"completed"_s,
                           u"day"_s,
                           u"doneIDs"_s,
                           u"entries"_s,
                           u"index"_s,
                           u"journal"_s,
                           u"lines"_s,
                           u"memory"_s,
                           u"required"_s,
                           u"revision"_s,
                           u"scope"_s,
                           u"session"_s,
                           u"startedAt"_s,
                           u"steps"_s,
                           u"text"_s}));
    EXPECT_EQ(json.value(QStringLiteral("text")), QJsonValue(QString()));
    EXPECT_EQ(json.value(QStringLiteral("doneIDs")), QJsonValue(QJsonArray{}));
    EXPECT_EQ(json.value(QStringLiteral("startedAt")).toString(), QStringLiteral("1970-01-01T00:00:00Z"));

    const RitualDraft draft = runningDraft();
    const QJsonObject full = draft.toJson();
    EXPECT_EQ(full.value(QStringLiteral("session")).toString(), Json::uuidText(draft.session));
    // The count has to be a JSON number; written as text it would be refused on reading.
    EXPECT_TRUE(full.value(QStringLiteral("required")).isDouble());
    EXPECT_EQ(full.value(QStringLiteral("checked")), QJsonValue(QJsonArray{0, 2}));
    EXPECT_EQ(full.value(QStringLiteral("journal")).toArray().at(0).toObject().keys(),
              (QStringList{u"body"_s, u"index"_s, u"title"_s}));
    EXPECT_EQ(RitualDraft::fromJson(full), draft);

    // Sets carry no order.
    QJsonObject reordered = full;
    // A repeated 2 and another order still give the set {0, 2}, so the draft read back compares
    // equal.
    reordered.insert(QStringLiteral("checked"), QJsonArray{2, 0, 2});
    EXPECT_EQ(RitualDraft::fromJson(reordered), draft);
}

TEST(RitualDraft, ReadingIsStrictForEveryKey)
{
    const QJsonObject valid = runningDraft().toJson();
    // The keys come from the written form itself, so a key added to toJson is tested here without
    // a change to the list.
    for (const QString& key : valid.keys()) {
        SCOPED_TRACE(key.toStdString());
        QJsonObject missing = valid;
        missing.remove(key);
        EXPECT_FALSE(RitualDraft::fromJson(missing));
        QJsonObject null = valid;
        // A null is not taken as an empty value: it is refused like a missing key.
        null.insert(key, QJsonValue(QJsonValue::Null));
        EXPECT_FALSE(RitualDraft::fromJson(null));
    }

    struct Case
    {
        const char* name;
        const char* key;
        QJsonValue value;
        // Rows that leave this out expect a refusal, which is the case for all but the first.
        bool decodes = false;
    };

    // Each row replaces one value in a valid draft, so a refusal can come only from that value.
    // The nested rows show that one bad step result, memory entry or journal piece refuses the
    // whole draft. A start time with a fraction is refused as well, in keeping with the whole
    // seconds that make produces.
    const Case cases[] = {
        {"lower-case uuid is still a uuid",
         "session",
         QStringLiteral("6f1c2d3e-4a5b-4c6d-8e9f-0a1b2c3d4e5f"),
         true},
        {"session not a uuid", "session", QStringLiteral("x")},
        {"date with a fraction", "startedAt", QStringLiteral("2026-03-07T06:30:00.5Z")},
        {"date as a number", "startedAt", 0},
        {"index as text", "index", QStringLiteral("1")},
        {"fractional index", "index", 1.5},
        {"day as a number", "day", 20260307},
        {"checked with text", "checked", QJsonArray{QStringLiteral("0")}},
        {"doneIDs with a bad id", "doneIDs", QJsonArray{QStringLiteral("x")}},
        {"lines with a number", "lines", QJsonArray{1}},
        {"steps not a list", "steps", QJsonObject{}},
        {"memory entry without items",
         "memory",
         QJsonArray{QJsonObject{{u"stepID"_s, QStringLiteral("6F1C2D3E-4A5B-4C6D-8E9F-0A1B2C3D4E5F")},
                                {u"kind"_s, QStringLiteral("write")}}}},
        {"entry without kind", "entries", QJsonArray{QJsonObject{{u"title"_s, QStringLiteral("t")}}}},
        {"journal piece without title",
         "journal",
         QJsonArray{QJsonObject{{u"index"_s, 0}, {u"body"_s, QStringLiteral("b")}}}},
        {"journal piece with a text index",
         "journal",
         QJsonArray{QJsonObject{
             {u"index"_s, QStringLiteral("0")}, {u"title"_s, QString()}, {u"body"_s, QString()}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject json = valid;
        json.insert(QLatin1String(c.key), c.value);
        EXPECT_EQ(RitualDraft::fromJson(json).has_value(), c.decodes);
    }
    EXPECT_FALSE(RitualDraft::fromJson(QJsonObject{}));
    // A top-level value that is not an object has to be refused, not read as an empty draft.
    EXPECT_FALSE(RitualDraft::fromJson(QJsonValue(QJsonArray{})));
}

TEST(RitualDraft, CanResumeOnlyTheSameRunInAConsistentState)
{
    const RitualDraft base = runningDraft();
    // Taken from the draft itself, so each case starts from an exact match with the run being
    // opened.
    const std::vector<Step> steps = base.steps;

    std::vector<Step> editedSteps = steps;
    // The id stays the same and only the minutes change. The refusal shows that whole steps are
    // compared, not just their ids.
    editedSteps[2].minutes += 1;

    struct Case
    {
        const char* name;
        std::function<void(RitualDraft&)> change;
        QString day;
        QString scope;
        std::vector<Step> steps;
        qint64 required;
        bool expected;
    };

    const auto same = [](RitualDraft&) {
    };
    // Where a row changes required in the draft, it also asks for the same number, so the refusal
    // does not come from the two being different. Together the rows ask for 0 <= completed <=
    // index <= number of steps, completed <= required, and 1 <= required <= number of steps.
    const Case cases[] = {
        {"same run", same, kDraftDay, kScope, steps, 2, true},
        {"required 0", [](RitualDraft& d) { d.required = 0; }, kDraftDay, kScope, steps, 0, false},
        {"fewer steps than required",
         [](RitualDraft& d) { d.required = 4; },
         kDraftDay,
         kScope,
         steps,
         4,
         false},
        {"another day", same, QStringLiteral("2026-03-08"), kScope, steps, 2, false},
        {"another scope", same, kDraftDay, QStringLiteral("morning.2026-03-08"), steps, 2, false},
        {"a step edited since", same, kDraftDay, kScope, editedSteps, 2, false},
        {"steps reordered", same, kDraftDay, kScope, {steps[1], steps[0], steps[2]}, 2, false},
        {"another required count", same, kDraftDay, kScope, steps, 3, false},
        {"every step passed",
         [](RitualDraft& d) {
             // An index equal to the number of steps is allowed: all three are passed and nothing
             // is current. The third id must be added too, since each passed step has to be done.
             d.index = 3;
             d.doneIDs.insert(d.steps[2].id);
         },
         kDraftDay,
         kScope,
         steps,
         2,
         true},
        {"index beyond the steps", [](RitualDraft& d) { d.index = 4; }, kDraftDay, kScope, steps, 2, false},
        {"negative index",
         [](RitualDraft& d) {
             d.index = -1;
             // Lowered along with the index, and the journal emptied, so that neither completed >
             // index nor a piece past the index can explain the refusal.
             d.completed = -1;
             d.journal.clear();
         },
         kDraftDay,
         kScope,
         steps,
         2,
         false},
        {"completed beyond index",
         [](RitualDraft& d) {
             d.index = 1;
             // Piece 1 would belong to the current step once index is 1, which is refused on its
             // own. Without it, completed 2 against index 1 is what remains.
             d.journal.pop_back();
         },
         kDraftDay,
         kScope,
         steps,
         2,
         false},
        {"completed beyond required",
         [](RitualDraft& d) {
             // Only two steps are passed, but with required at 1 a completed count of 2 is too
             // high.
             d.required = 1;
             d.completed = 2;
         },
         kDraftDay,
         kScope,
         steps,
         1,
         false},
        {"negative completed", [](RitualDraft& d) { d.completed = -1; }, kDraftDay, kScope, steps, 2, false},
        {"a passed step not done",
         [](RitualDraft& d) { d.doneIDs.erase(d.steps[1].id); },
         kDraftDay,
         kScope,
         steps,
         2,
         false},
        {"more done than passed",
         [](RitualDraft& d) { d.doneIDs.insert(d.steps[2].id); },
         kDraftDay,
         kScope,
         steps,
         2,
         true},
        {"piece of the current step",
         [](RitualDraft& d) { d.journal.push_back(draftPiece(2, "t", "b")); },
         kDraftDay,
         kScope,
         steps,
         2,
         false},
        {"interrupted piece stored",
         [](RitualDraft& d) { d.journal.push_back(draftPiece(-1, "t", "b")); },
         kDraftDay,
         kScope,
         steps,
         2,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case changes a fresh copy, so no change carries over to the next row.
        RitualDraft draft = base;
        c.change(draft);
        EXPECT_EQ(draft.canResume(c.day, c.scope, c.steps, c.required), c.expected);
    }
}

TEST(RitualDraft, UnfinishedKeepsTheWritingOfTheCurrentStep)
{
    // Put in front of the step's title to set an interrupted piece apart from a finished one.
    const QString prefix = QStringLiteral("Brouillon interrompu — ");

    struct Case
    {
        const char* name;
        qint64 index;
        QString text;
        QStringList lines;
        std::optional<QString> body;
    };

    // The kind of the step at index decides the source: a list uses its lines and leaves the text
    // alone, while writing and timer steps use the text. A text that is only white space gives
    // nothing, but other text is kept exactly, outer spaces included. An index of 3 or -1 points
    // at no step, so there is nothing to rescue.
    const Case cases[] = {
        {"writing step", 0, QStringLiteral("  Deux espaces\n"), {}, QStringLiteral("  Deux espaces\n")},
        {"blank writing", 0, QStringLiteral(" \n\t "), {QStringLiteral("ignored")}, std::nullopt},
        {"list step",
         1,
         QStringLiteral("ignored"),
         {QStringLiteral("a"), QString(), QStringLiteral("b")},
         QStringLiteral("- a\n- b")},
        {"a line of spaces is kept",
         1,
         {},
         {QStringLiteral("  "), QStringLiteral("b")},
         QStringLiteral("-   \n- b")},
        {"empty lines only", 1, QStringLiteral("ignored"), {QString(), QString()}, std::nullopt},
        // Only empty lines are dropped: a line of spaces still makes a piece.
        {"lines of spaces", 1, {}, {QString(), QStringLiteral("  ")}, QStringLiteral("-   ")},
        {"other kinds keep the text", 2, QStringLiteral("note"), {}, QStringLiteral("note")},
        {"every step passed", 3, QStringLiteral("note"), {}, std::nullopt},
        {"negative index", -1, QStringLiteral("note"), {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RitualDraft draft = runningDraft();
        draft.index = c.index;
        draft.text = c.text;
        draft.lines = c.lines;
        const std::optional<DraftJournalPiece> piece = draft.unfinished();
        // An assertion that stops the test here, since c.body is dereferenced below and must hold
        // a value whenever there is a piece.
        ASSERT_EQ(piece.has_value(), c.body.has_value());
        if (piece) {
            // -1 marks a piece that belongs to no passed step. It must not be stored in the
            // draft's journal, where canResume would refuse it.
            EXPECT_EQ(piece->index, -1);
            EXPECT_EQ(piece->body, *c.body);
            // The cast is sound because a piece exists only for an index from 0 to 2.
            EXPECT_EQ(piece->title, prefix + draft.steps[static_cast<size_t>(c.index)].title);
        }
    }
}

TEST(RitualDraft, DamagedJsonNeverCrashes)
{
    // Starts from the filled draft so that the nested entries, memory and journal pieces are
    // damaged as well, not only the outer keys.
    JsonFuzz::forEachVariant(QJsonDocument(runningDraft().toJson()).toJson(),
                             [](const QJsonValue& value) { (void)RitualDraft::fromJson(value); });
}

}  // namespace
