/*
 * Feeds JSON replies and items to LifeOSReceipt and compares the results with fixed strings. A day
 * plan reply goes through outcome and a task reply through taskOutcome; both give either a receipt
 * or a French error text. Once a receipt is stored in an item that has a sending time, detail
 * turns it into a sentence. The label and the planner address come from the item alone, without a
 * reply.
 */
#include "core/connections/LifeOSReceipt.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kPlanError = u"Réponse LifeOS non confirmée : vérifie le planning avant de réessayer."_s;
const QString kTaskError =
    u"Tâche non confirmée : vérifie LifeOS avant de renvoyer. La même demande sera réutilisée."_s;
// The only failure in the plan table that is not kPlanError: the reply is valid and lists the
// priority as having no place.
const QString kNoSlot = u"plus de créneau libre ce jour-là"_s;

// The default day must equal the due_date of the successful rows in TaskReply, as the day is part
// of what confirms a task.
LifeOSItem receiptItem(const QString& kind, const QString& title, const QString& day = u"2026-03-29"_s)
{
    LifeOSItem item;
    item.kind = kind;
    item.title = title;
    item.day = day;
    return item;
}

// Splices raw JSON fragments, so a string argument must bring its own quotes: R"("gardee")" as the
// last one gives "intention":"gardee".
QByteArray plan(const char* places, const char* dejaLa, const char* sansPlace, const char* intention)
{
    return QByteArray(R"({"places":)") + places + R"(,"dejaLa":)" + dejaLa + R"(,"sansPlace":)" + sansPlace
           + R"(,"intention":)" + intention + "}";
}

using ReceiptOutcome = LifeOSReceipt::Outcome;

TEST(LifeOSReceipt, DayPlanReply)
{
    // Two of the four hours are malformed, yet the rows for appeler and dormir succeed: a bad hour
    // fails only the item it belongs to. A wrong JSON type goes further: the number 730 below
    // makes even an intention fail.
    const char* placed = R"([{"priorite":"appeler","heure":"07:30"},{"priorite":"lire","heure":"7:30"},)"
                         R"({"priorite":"courir","heure":"24:00"},{"priorite":"dormir","heure":"23:59"}])";

    struct Case
    {
        const char* name;
        QByteArray reply;
        LifeOSItem item;
        // Receipt first, error second; each row fills exactly one.
        ReceiptOutcome expected;
    };

    // The lookup ignores case but keeps spaces, so "Appeler" is found and "appeler " is not. For
    // the same title, sansPlace and dejaLa both win over a place, even though 07:30 is in the
    // reply. An intention is confirmed by ajoutee or gardee, not by absente, and still needs a
    // reply with the four keys and the right types. An item of kind tache fails here even when its
    // title is placed.
    const Case cases[] = {
        {"placed, case ignored",
         plan(placed, "[]", "[]", R"("absente")"),
         receiptItem(u"planning"_s, u"Appeler"_s),
         {u"placed:07:30"_s, std::nullopt}},
        {"last minute of the day",
         plan(placed, "[]", "[]", R"("gardee")"),
         receiptItem(u"planning"_s, u"dormir"_s),
         {u"placed:23:59"_s, std::nullopt}},
        {"one hour digit",
         plan(placed, "[]", "[]", R"("absente")"),
         receiptItem(u"planning"_s, u"lire"_s),
         {std::nullopt, kPlanError}},
        {"24:00",
         plan(placed, "[]", "[]", R"("absente")"),
         receiptItem(u"planning"_s, u"courir"_s),
         {std::nullopt, kPlanError}},
        {"no slot outranks a place",
         plan(placed, "[]", R"(["APPELER"])", R"("absente")"),
         receiptItem(u"planning"_s, u"appeler"_s),
         {std::nullopt, kNoSlot}},
        {"already outranks a place",
         plan(placed, R"(["appeler"])", "[]", R"("absente")"),
         receiptItem(u"planning"_s, u"appeler"_s),
         {u"already"_s, std::nullopt}},
        {"not mentioned",
         plan(placed, "[]", "[]", R"("absente")"),
         receiptItem(u"planning"_s, u"nager"_s),
         {std::nullopt, kPlanError}},
        {"title not trimmed",
         plan(placed, "[]", "[]", R"("absente")"),
         receiptItem(u"planning"_s, u"appeler "_s),
         {std::nullopt, kPlanError}},
        {"unknown intention word spoils every item",
         plan(placed, "[]", "[]", R"("autre")"),
         receiptItem(u"planning"_s, u"appeler"_s),
         {std::nullopt, kPlanError}},
        {"intention added",
         plan("[]", "[]", "[]", R"("ajoutee")"),
         receiptItem(u"intention"_s, u"Calme"_s),
         {u"intention-added"_s, std::nullopt}},
        {"intention kept",
         plan("[]", "[]", "[]", R"("gardee")"),
         receiptItem(u"intention"_s, u"Calme"_s),
         {u"intention-kept"_s, std::nullopt}},
        {"intention absent",
         plan("[]", "[]", "[]", R"("absente")"),
         receiptItem(u"intention"_s, u"Calme"_s),
         {std::nullopt, kPlanError}},
        {"a task through the plan",
         plan(placed, "[]", "[]", R"("ajoutee")"),
         receiptItem(u"tache"_s, u"appeler"_s),
         {std::nullopt, kPlanError}},
        {"missing key",
         R"({"places":[],"dejaLa":[],"intention":"ajoutee"})",
         receiptItem(u"intention"_s, u"C"_s),
         {std::nullopt, kPlanError}},
        {"wrong place type",
         plan(R"([{"priorite":"appeler","heure":730}])", "[]", "[]", R"("ajoutee")"),
         receiptItem(u"intention"_s, u"C"_s),
         {std::nullopt, kPlanError}},
        {"not JSON", "oops", receiptItem(u"intention"_s, u"C"_s), {std::nullopt, kPlanError}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LifeOSReceipt::outcome(c.reply, c.item), c.expected);
    }
}

TEST(LifeOSReceipt, TaskReply)
{
    // The trailing space matters: the replies carry the title without it, so the created row
    // passes only if the title is trimmed before the comparison. Plan items are expected to behave
    // the other way.
    const LifeOSItem task = receiptItem(u"tache"_s, u"Appeler Léa "_s);

    struct Case
    {
        const char* name;
        QByteArray reply;
        ReceiptOutcome expected;
    };

    // A confirmation needs a UUID, the same title and the same day. Case counts in the title,
    // unlike in the plan, while the id is put in capitals, so both spellings of it give one
    // receipt. An absent or false rejouee gives task: and true gives task-replayed:, but the
    // string "oui" is refused rather than read as false.
    const Case cases[] = {
        {"created",
         R"({"tache":{"id":"3f2504e0-4f89-41d3-9a0c-0305e82c3301","title":"Appeler Léa","due_date":"2026-03-29"}})",
         {u"task:3F2504E0-4F89-41D3-9A0C-0305E82C3301"_s, std::nullopt}},
        {"replayed",
         R"({"rejouee":true,"tache":{"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","title":"Appeler Léa",)"
         R"("due_date":"2026-03-29"}})",
         {u"task-replayed:3F2504E0-4F89-41D3-9A0C-0305E82C3301"_s, std::nullopt}},
        {"not replayed",
         R"({"rejouee":false,"tache":{"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","title":"Appeler Léa",)"
         R"("due_date":"2026-03-29"}})",
         {u"task:3F2504E0-4F89-41D3-9A0C-0305E82C3301"_s, std::nullopt}},
        {"other case",
         R"({"tache":{"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","title":"appeler léa","due_date":"2026-03-29"}})",
         {std::nullopt, kTaskError}},
        {"no due date",
         R"({"tache":{"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","title":"Appeler Léa"}})",
         {std::nullopt, kTaskError}},
        {"null due date",
         R"({"tache":{"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","title":"Appeler Léa","due_date":null}})",
         {std::nullopt, kTaskError}},
        {"other day",
         R"({"tache":{"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","title":"Appeler Léa","due_date":"2026-03-30"}})",
         {std::nullopt, kTaskError}},
        {"id not a UUID",
         R"({"tache":{"id":"42","title":"Appeler Léa","due_date":"2026-03-29"}})",
         {std::nullopt, kTaskError}},
        {"replay flag not Boolean",
         R"({"rejouee":"oui","tache":{"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","title":"Appeler Léa",)"
         R"("due_date":"2026-03-29"}})",
         {std::nullopt, kTaskError}},
        {"no task", R"({"rejouee":true})", {std::nullopt, kTaskError}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LifeOSReceipt::taskOutcome(c.reply, task), c.expected);
    }
}

TEST(LifeOSReceipt, LabelsAndDetails)
{
    EXPECT_EQ(LifeOSReceipt::destination(receiptItem(u"planning"_s, {})), u"Priorité du planning"_s);
    EXPECT_EQ(LifeOSReceipt::destination(receiptItem(u"intention"_s, {})), u"Intention du bilan du jour"_s);
    EXPECT_EQ(LifeOSReceipt::destination(receiptItem(u"tache"_s, {})), u"Tâche datée"_s);
    EXPECT_EQ(LifeOSReceipt::destination(receiptItem(u"autre"_s, {})), u"Échange LifeOS"_s);

    // The part after the prefix is shown only for placed:, and it must be an exact hour: the extra
    // digit in 07:300 leaves no text, just like an unknown receipt.
    const std::pair<QString, std::optional<QString>> cases[] = {
        {u"task-replayed:X"_s, u"Demande déjà reçue : la même tâche a été confirmée, sans nouvel ajout."_s},
        {u"task:X"_s, u"Tâche et date confirmées par LifeOS."_s},
        {u"already"_s, u"Déjà présente dans le planning, aucun doublon ajouté."_s},
        {u"intention-kept"_s,
         u"L’intention déjà présente dans LifeOS a été conservée ; ce texte ne l’a pas remplacée."_s},
        {u"intention-added"_s, u"Intention ajoutée au bilan."_s},
        {u"placed:07:30"_s, u"Créneau confirmé : 07:30"_s},
        {u"placed:07:300"_s, std::nullopt},
        {u"other"_s, std::nullopt},
    };
    for (const auto& [receipt, expected] : cases) {
        SCOPED_TRACE(receipt.toStdString());
        LifeOSItem sent = receiptItem(u"planning"_s, u"A"_s);
        sent.receipt = receipt;
        // Without a sending time even a known receipt gives no text. Second 0 of the epoch, set
        // next, is a valid time and must count as sent.
        EXPECT_EQ(LifeOSReceipt::detail(sent), std::nullopt);
        sent.sentAt = QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc());
        EXPECT_EQ(LifeOSReceipt::detail(sent), expected);
    }
}

TEST(LifeOSReceipt, PlannerAddressOnlyForPlanItemsOfRealDays)
{
    const std::optional<QUrl> url =
        LifeOSReceipt::plannerURL(receiptItem(u"intention"_s, u"A"_s, u"2026-03-01"_s));
    ASSERT_TRUE(url);
    EXPECT_TRUE(url->toString().endsWith(u"/planner/2026-03-01"_s));
    EXPECT_EQ(url->scheme(), u"https"_s);
    EXPECT_TRUE(LifeOSReceipt::plannerURL(receiptItem(u"planning"_s, u"A"_s, u"2026-03-01"_s)));
    EXPECT_EQ(LifeOSReceipt::plannerURL(receiptItem(u"tache"_s, u"A"_s, u"2026-03-01"_s)), std::nullopt);
    // 30 February has the right shape but is not in the calendar. The next case is a real date
    // that fails on its one-digit month.
    EXPECT_EQ(LifeOSReceipt::plannerURL(receiptItem(u"planning"_s, u"A"_s, u"2026-02-30"_s)), std::nullopt);
    EXPECT_EQ(LifeOSReceipt::plannerURL(receiptItem(u"planning"_s, u"A"_s, u"2026-3-01"_s)), std::nullopt);
}

}  // namespace
