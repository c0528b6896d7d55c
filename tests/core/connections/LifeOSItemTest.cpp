/*
 * Checks that a LifeOSItem survives the trip to JSON and back, and which input is refused on the
 * way in. Identity, title and day are required; the kind is forgiving and falls back to a default;
 * the remaining fields may be missing or null but must be well formed when present. A last test
 * feeds damaged versions of a full item to the decoder.
 */
#include "core/connections/LifeOSItem.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include "support/JsonMutations.h"

namespace {

// Parsed from lower case, while the JSON form is upper case; QUuid compares the value, so the
// spelling does not affect equality.
const QUuid kItemId = QUuid::fromString(QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301"));

// Sets the fields of a delivered item and leaves error absent, so the tests can cover both a
// missing and a filled error.
LifeOSItem sentItem()
{
    LifeOSItem item;
    item.id = kItemId;
    item.title = QStringLiteral("Relire le dossier");
    item.day = QStringLiteral("2026-03-29");
    item.kind = QStringLiteral("planning");
    item.sentAt = QDateTime::fromString(QStringLiteral("2026-03-29T06:05:00Z"), Qt::ISODate);
    item.receipt = QStringLiteral("rcp_12");
    item.destinationID = QStringLiteral("A1B2");
    return item;
}

// Text that is not a JSON object becomes an empty object here, and that is refused for its missing
// id. A typing mistake in a row would therefore look like an expected refusal.
std::optional<LifeOSItem> decodeItem(const char* json)
{
    return LifeOSItem::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

TEST(LifeOSItem, RoundTripsAndLeavesAbsentFieldsOut)
{
    const LifeOSItem sent = sentItem();
    const QJsonObject json = sent.toJson();
    // The id is written in upper case without braces, unlike QUuid's default text, and the time in
    // UTC with a Z and no milliseconds.
    EXPECT_EQ(json.value(QStringLiteral("id")),
              QJsonValue(QStringLiteral("3F2504E0-4F89-41D3-9A0C-0305E82C3301")));
    EXPECT_EQ(json.value(QStringLiteral("sentAt")), QJsonValue(QStringLiteral("2026-03-29T06:05:00Z")));
    EXPECT_FALSE(json.contains(QStringLiteral("error")));
    EXPECT_EQ(LifeOSItem::fromJson(json), sent);

    LifeOSItem pending = sent;
    pending.sentAt.reset();
    pending.receipt.reset();
    pending.destinationID.reset();
    pending.error = QStringLiteral("LifeOS refuse la clé.");
    const QJsonObject pendingJson = pending.toJson();
    // QJsonObject returns its keys sorted, so the list does not depend on writing order. Comparing
    // the full list proves that the three reset fields are left out and not written as null.
    EXPECT_EQ(pendingJson.keys(),
              (QStringList{QStringLiteral("day"),
                           QStringLiteral("error"),
                           QStringLiteral("id"),
                           QStringLiteral("kind"),
                           QStringLiteral("title")}));
    EXPECT_EQ(LifeOSItem::fromJson(pendingJson), pending);
}

TEST(LifeOSItem, RequiresIdTitleAndDayAndReadsAnyBadKindAsATask)
{
    struct Case
    {
        const char* json;
        std::optional<QString> kind;  // nothing: the item does not decode
    };

    // A missing, null or numeric kind reads as "tache". The day is required but not checked as a
    // date: "x" is accepted. A null error or sentAt counts as absent, whereas a number, an array,
    // an object or an unreadable time in an optional field rejects the item.
    const Case cases[] = {
        {R"({"id":"3f2504e0-4f89-41d3-9a0c-0305e82c3301","title":"t","day":"2026-03-29"})",
         QStringLiteral("tache")},
        {R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","title":"t","day":"x","kind":"intention"})",
         QStringLiteral("intention")},
        {R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","title":"t","day":"x","kind":null})",
         QStringLiteral("tache")},
        {R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","title":"t","day":"x","kind":3})",
         QStringLiteral("tache")},
        {R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","title":"t","day":"x","error":null,"sentAt":null})",
         QStringLiteral("tache")},
        {R"({"title":"t","day":"2026-03-29"})", std::nullopt},
        {R"({"id":"pas-un-uuid","title":"t","day":"2026-03-29"})", std::nullopt},
        {R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","day":"2026-03-29"})", std::nullopt},
        {R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","title":"t"})", std::nullopt},
        {R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","title":"t","day":"x","error":404})", std::nullopt},
        {R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","title":"t","day":"x","sentAt":"hier"})",
         std::nullopt},
        {R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","title":"t","day":"x","receipt":[]})", std::nullopt},
        {R"({"id":"3F2504E0-4F89-41D3-9A0C-0305E82C3301","title":"t","day":"x","destinationID":{}})",
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::optional<LifeOSItem> item = decodeItem(c.json);
        // Stops the test on a mismatch, so below a decoded item is sure to have an expected kind
        // to dereference.
        ASSERT_EQ(item.has_value(), c.kind.has_value());
        if (item) {
            EXPECT_EQ(item->kind, *c.kind);
            EXPECT_EQ(item->id, kItemId);
        }
    }
}

TEST(LifeOSItem, DamagedJsonNeverCrashes)
{
    LifeOSItem item = sentItem();
    // With the error filled in, the JSON holds every field the item tests use, which gives the
    // damage more places to land.
    item.error = QStringLiteral("Réseau");
    JsonMutations::expectDamageHandled<LifeOSItem>(item.toJson());
}

}  // namespace
