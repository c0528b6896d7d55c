/*
 * Tests the review service against a test server: the exact request it sends, the text it gives
 * for each kind of reply, and the key check that fills the list of models. Reviews report through
 * a callback, while key checks report through the store, in its model list and connection log. The
 * helpers wait on whichever of the two applies. Replies are queued before the call that needs
 * them.
 */
#include "app/services/review/WeeklyReview.h"

#include "ServicesFixture.h"

using namespace Qt::StringLiterals;

namespace {

class WeeklyReviewTest : public ServicesFixture
{
protected:
    // The service keeps working on the store made by the base fixture, so that setup has to run
    // first.
    void SetUp() override
    {
        ServicesFixture::SetUp();
        service = std::make_unique<WeeklyReview>(*store, link());
    }

    // The journal text and model name are fixed, so that the tests vary just the key and the
    // reply. On a timeout the test fails and a default answer is returned.
    WeeklyReview::Answer review(const QString& key = u"sk-key"_s)
    {
        std::optional<WeeklyReview::Answer> answer;
        service->review(u"Lundi : calme."_s, key, u"model-a"_s, [&](const auto& a) { answer = a; });
        EXPECT_TRUE(waitFor([&] { return answer.has_value(); }));
        return answer.value_or(WeeklyReview::Answer{});
    }

    void setKey(const QString& key)
    {
        configure([&](Config& c) { c.anthropicKey = key; });
    }

    /// Runs one key check and waits for its log line.
    void checkKey()
    {
        // The copy must be taken before the check starts, or a fast log line would go unnoticed.
        // The wait relies on the check changing the log, so it does not suit a check whose result
        // is dropped.
        const auto before = store->connectionLog();
        service->checkKey();
        ASSERT_TRUE(waitFor([&] { return store->connectionLog() != before; }));
    }

    std::optional<ConnectionRecord> authLog() const
    {
        return logged(ConnectionKind::claude, u"authentication"_s);
    }

    std::unique_ptr<WeeklyReview> service;
};

TEST_F(WeeklyReviewTest, TheRequestIsFixed)
{
    server.answer("/v1/messages", Reply{200, {}, R"({"content":[{"type":"text","text":"Bilan."}]})"});
    // The key is given with a space and a newline around it, and the header below must carry it
    // without them.
    EXPECT_EQ(review(u" sk-key\n"_s), (WeeklyReview::Answer{u"Bilan."_s, true}));
    ASSERT_EQ(server.received().size(), 1U);
    const HttpTestServer::Request& request = server.received().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target(), "/v1/messages");
    EXPECT_EQ(request.header("content-type"), QByteArray("application/json"));
    EXPECT_EQ(request.header("x-api-key"), QByteArray("sk-key"));
    EXPECT_EQ(request.header("anthropic-version"), QByteArray("2023-06-01"));
    // The body is compared byte for byte, so any change to the prompt, the token limit or the
    // model field fails here. The fields stand in alphabetical order because QJsonObject keeps its
    // keys sorted.
    EXPECT_EQ(
        request.body,
        QByteArray(
            R"({"max_tokens":2048,"messages":[{"content":"Voici mon journal des derniers jours :\n\n)"
            R"(Lundi : calme.","role":"user"}],"model":"model-a","system":"Tu aides une personne à )"
            R"(tenir son zelmar du matin. Tu lis les notes qu'elle a écrites ces derniers jours et tu )"
            R"(rédiges, en français et en tutoyant, un bilan court : ce qui revient, ce qui avance, ce )"
            R"(qui coince, et une seule suggestion concrète pour la semaine à venir. Pas de titre, pas )"
            R"(de liste à rallonge : quelques paragraphes simples."})"));
}

TEST_F(WeeklyReviewTest, EveryReplyGivesATextToShow)
{
    struct Case
    {
        const char* name;
        Reply reply;
        WeeklyReview::Answer expected;
    };

    // Text blocks are joined by an empty line and other block types are skipped. Having text is
    // not enough for success: blank text and text with status 500 are returned unchanged but
    // marked as failed. A refusal replaces the text it came with, and a body that is not JSON is
    // reported with its HTTP status.
    const Case cases[] = {
        {"two blocks",
         Reply{200,
               {},
               R"({"stop_reason":"end_turn","content":[{"type":"text","text":"Un."},)"
               R"({"type":"tool_use"},{"type":"text","text":"Deux."}]})"},
         {u"Un.\n\nDeux."_s, true}},
        {"blank text", Reply{200, {}, R"({"content":[{"type":"text","text":" \n "}]})"}, {u" \n "_s, false}},
        {"text with 500", Reply{500, {}, R"({"content":[{"type":"text","text":"Un."}]})"}, {u"Un."_s, false}},
        {"api error",
         Reply{401, {}, R"({"error":{"message":"invalid x-api-key"}})"},
         {u"Erreur de l'API : invalid x-api-key"_s, false}},
        {"api error without message",
         Reply{400, {}, R"({"error":{}})"},
         {u"Erreur de l'API : inconnue"_s, false}},
        {"html page",
         Reply{502, {}, "<html>Bad gateway</html>"},
         {u"Réponse illisible (HTTP 502)."_s, false}},
        {"no body", Reply{200, {}, {}}, {u"Réponse illisible (HTTP 200)."_s, false}},
        {"refusal",
         Reply{200, {}, R"({"stop_reason":"refusal","content":[{"type":"text","text":"Non."}]})"},
         {u"Claude n'a pas pu rédiger ce bilan."_s, false}},
        {"no content", Reply{200, {}, R"({"content":"texte"})"}, {u"Réponse vide."_s, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer("/v1/messages", c.reply);
        EXPECT_EQ(review(), c.expected);
    }
    // Kept out of the table because only the start of this message is fixed; the rest depends on
    // the network error.
    const WeeklyReview::Answer dropped = [&] {
        server.answer("/v1/messages", HttpTestServer::dropped());
        return review();
    }();
    EXPECT_TRUE(dropped.text.startsWith(u"Échec : "_s));
    EXPECT_FALSE(dropped.success);
    // A key that would split the request never leaves, and never shows.
    const std::size_t sent = server.received().size();
    // The line break is in the middle of the key, so trimming the ends would not remove it. The
    // request count was taken just before, which leaves the earlier cases out of the comparison.
    const WeeklyReview::Answer unsafe = review(u"sk\r\nX-Other: 1"_s);
    EXPECT_FALSE(unsafe.success);
    EXPECT_FALSE(unsafe.text.contains(u"sk"_s));
    EXPECT_EQ(server.received().size(), sent);
}

TEST_F(WeeklyReviewTest, TheKeyCheckPublishesTheModels)
{
    struct Case
    {
        const char* name;
        Reply reply;
        QStringList models;
        const char* code;
    };

    // The case with models comes first, so the empty lists expected afterwards also show that a
    // failed check clears what was published. Ids that are empty or not strings are skipped. A 200
    // without any id counts as refused, like the 401, while an HTML page counts as a network
    // problem.
    const Case cases[] = {
        {"models",
         Reply{200, {}, R"({"data":[{"id":"model-a"},{"id":""},{"id":7},{"id":"model-b"}]})"},
         {u"model-a"_s, u"model-b"_s},
         "ok"},
        {"no ids", Reply{200, {}, R"({"data":[{"name":"x"}]})"}, {}, "refused"},
        {"401", Reply{401, {}, R"({"error":{"message":"no"}})"}, {}, "refused"},
        {"proxy page", Reply{502, {}, "<html>"}, {}, "network"},
        {"dropped", HttpTestServer::dropped(), {}, "network"},
    };
    setKey(u"sk-key"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.answer("/v1/models", c.reply);
        checkKey();
        EXPECT_EQ(store->anthropicModels(), c.models);
        EXPECT_EQ(authLog()->code, QLatin1String(c.code));
    }
    // The first request stands for the rest, since the key is the same through the whole loop.
    const HttpTestServer::Request& request = server.received().front();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target(), "/v1/models?limit=100");
    EXPECT_EQ(request.header("x-api-key"), QByteArray("sk-key"));
    EXPECT_EQ(request.header("anthropic-version"), QByteArray("2023-06-01"));

    // With no key the check still writes a log line, which is what the helper waits for.
    setKey(QString());
    checkKey();
    EXPECT_EQ(authLog()->code, u"unconfigured"_s);
}

TEST_F(WeeklyReviewTest, AKeyCheckForAReplacedKeyIsDropped)
{
    setKey(u"sk-first"_s);
    server.answer("/v1/models", Reply{200, {}, R"({"data":[{"id":"model-a"}]})", 300});
    // Called directly and not through the helper, which would wait for a log line that must not
    // appear.
    service->checkKey();
    // The request has to be on its way with the first key before the key is replaced; otherwise
    // the check might use the second one.
    ASSERT_TRUE(server.waitForRequests(1));
    setKey(u"sk-second"_s);
    // Nothing signals a dropped result, so the test lets time pass and then confirms that neither
    // the models nor the log changed.
    settle(600);
    EXPECT_TRUE(store->anthropicModels().isEmpty());
    EXPECT_FALSE(authLog().has_value());
}

}  // namespace
