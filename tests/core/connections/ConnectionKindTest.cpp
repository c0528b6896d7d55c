/*
 * Pins down the table of connection kinds: their order, identifiers, display names, diagnostic
 * operations and JSON form, and which setting turns each one on. A hand-written table is compared
 * with `ConnectionKinds::all` position by position, so adding or moving a kind means changing
 * both. The last test switches on one setting at a time and checks the answer for each kind.
 */
#include "core/connections/ConnectionKind.h"

#include <functional>

#include <gtest/gtest.h>

#include "core/model/Config.h"

using namespace Qt::StringLiterals;

namespace {

struct KindCase
{
    ConnectionKind kind;
    QString id;
    QString name;
    std::set<QString> operations;
};

// Rows must stand in the order of `ConnectionKinds::all`, because the test pairs them by index.
const KindCase kindCases[] = {
    {ConnectionKind::icloud, u"icloud"_s, u"Dossier synchronisé"_s, {u"copy"_s, u"verify"_s, u"cleanup"_s}},
    {ConnectionKind::obsidian, u"obsidian"_s, u"Obsidian"_s, {u"folder-test"_s, u"send"_s}},
    {ConnectionKind::webhook, u"webhook"_s, u"Webhook"_s, {u"send"_s}},
    {ConnectionKind::lifeos, u"lifeos"_s, u"LifeOS"_s, {u"authentication"_s, u"read"_s, u"send"_s}},
    {ConnectionKind::notes, u"notes"_s, u"Apple Notes"_s, {u"permission"_s, u"handoff"_s}},
    {ConnectionKind::partner, u"partner"_s, u"iMessage"_s, {u"permission"_s, u"handoff"_s}},
    {ConnectionKind::claude, u"claude"_s, u"Claude"_s, {u"authentication"_s, u"review"_s}},
};

}  // namespace

TEST(ConnectionKind, ListsEveryKindInOrderWithItsNamesAndOperations)
{
    // Stops the test when the sizes differ, before the loop could index past the end of the
    // shorter table.
    ASSERT_EQ(std::size(kindCases), ConnectionKinds::all.size());
    for (size_t i = 0; i < ConnectionKinds::all.size(); ++i) {
        const KindCase& expected = kindCases[i];
        SCOPED_TRACE(expected.id.toStdString());
        EXPECT_EQ(ConnectionKinds::all[i], expected.kind);
        EXPECT_EQ(ConnectionKinds::id(expected.kind), expected.id);
        EXPECT_EQ(ConnectionKinds::fromId(expected.id), expected.kind);
        EXPECT_EQ(ConnectionKinds::displayName(expected.kind), expected.name);
        EXPECT_EQ(ConnectionKinds::diagnosticOperations(expected.kind), expected.operations);
        EXPECT_EQ(Json::encode(expected.kind), QJsonValue(expected.id));
        EXPECT_EQ(Json::decode<ConnectionKind>(QJsonValue(expected.id)), expected.kind);
    }
}

TEST(ConnectionKind, IdentifiersAreExactLowerCaseTexts)
{
    // Matching ignores neither case nor spaces. `imessage` is close to a display name, but that
    // kind's identifier is `partner`.
    for (const QString& text : {u"LifeOS"_s, u"ICLOUD"_s, u" notes"_s, u""_s, u"imessage"_s}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(ConnectionKinds::fromId(text), std::nullopt);
    }
    // A JSON value that is not a text gives no kind.
    EXPECT_EQ(Json::decode<ConnectionKind>(QJsonValue(3)), std::nullopt);
}

TEST(ConnectionKind, IsEnabledReadsEachKindsSwitchAndUntrimmedTexts)
{
    struct Case
    {
        ConnectionKind kind;
        std::function<void(Config&)> switchOn;
    };

    // The webhook and Claude have no switch of their own: a text that is not empty turns them on.
    // A lone space or newline is enough, which shows that the text is not trimmed first.
    const Case cases[] = {
        {ConnectionKind::icloud,
         [](Config& c) {
             c.iCloudBackup = true;
         }},
        {ConnectionKind::obsidian,
         [](Config& c) {
             c.obsidianEnabled = true;
         }},
        {ConnectionKind::webhook,
         [](Config& c) {
             c.webhookURL = u" "_s;
         }},
        {ConnectionKind::lifeos,
         [](Config& c) {
             c.lifeOSEnabled = true;
         }},
        {ConnectionKind::notes,
         [](Config& c) {
             c.notesEnabled = true;
         }},
        {ConnectionKind::partner,
         [](Config& c) {
             c.partnerEnabled = true;
         }},
        {ConnectionKind::claude,
         [](Config& c) {
             c.anthropicKey = u"\n"_s;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ConnectionKinds::id(c.kind).toStdString());
        Config config;
        // With default settings each kind is off, so whatever is on afterwards was caused by the
        // one change.
        for (const ConnectionKind kind : ConnectionKinds::all) {
            EXPECT_FALSE(ConnectionKinds::isEnabled(kind, config));
        }
        c.switchOn(config);
        for (const ConnectionKind kind : ConnectionKinds::all) {
            // Also checks the other kinds, to catch a setting wired to more than one of them.
            EXPECT_EQ(ConnectionKinds::isEnabled(kind, config), kind == c.kind);
        }
    }
}
