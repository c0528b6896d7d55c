/*
 * Sends the report card's text through the real HTTP client to a local server and checks the
 * status shown afterwards. Each test prepares an answer or an address, sends, and turns the event
 * loop until the card is no longer sending. Only then are the status and the received request
 * read.
 */
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "app/viewmodels/pages/practice/ReportCardModel.h"
#include "platform/linux/NetworkHttpClient.h"
#include "support/HttpTestServer.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

/// The anonymous report over the real HTTP client to a server on 127.0.0.1.
class ReportSendTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        progress([](AppState& s) { s.onboarded = true; });
        // The client and address go into the context before the card is built on it.
        context->http = &client;
        context->reportAddress = server.origin().toString();
        card = std::make_unique<ReportCardModel>(*context);
    }

    // True means that the sending ended, not that it succeeded; the status text tells which. After
    // ten seconds it gives up and returns false.
    bool sendAndWait()
    {
        card->send(card->report());
        QElapsedTimer elapsed;
        elapsed.start();
        while (card->sending() && elapsed.elapsed() < 10'000) {
            // The reply is handled on this thread's event loop, so sleeping here instead would
            // keep the card sending until the limit.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return !card->sending();
    }

    // The card is declared last so that it is destroyed before the client and the server it uses.
    HttpTestServer server;
    NetworkHttpClient client;
    std::unique_ptr<ReportCardModel> card;
};

TEST_F(ReportSendTest, OnlyA200FromTheServerCountsAsReceived)
{
    struct Case
    {
        const char* name;
        HttpTestServer::Reply reply;
        QString status;
    };

    // The other success codes, 201 and 204, count as failures too: only an exact 200 confirms
    // receipt.
    const std::vector<Case> cases = {
        {"200", HttpTestServer::json(200, "{}"), ReportCardModel::successText()},
        {"201", HttpTestServer::json(201, "{}"), ReportCardModel::failureText()},
        {"204", HttpTestServer::Reply{204, {}, {}}, ReportCardModel::failureText()},
        {"500", HttpTestServer::json(500, "{}"), ReportCardModel::failureText()},
        {"dropped", HttpTestServer::dropped(), ReportCardModel::failureText()},
    };
    // The server's list grows over all cases, so the bound is a running total: at least 3 requests
    // after the third case.
    std::size_t expected = 0;
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        server.answer("/api/retour", item.reply);
        ASSERT_TRUE(sendAndWait());
        EXPECT_EQ(card->status(), item.status);
        ++expected;
        // A connection dropped before the answer may be tried once more by the network stack.
        EXPECT_GE(server.receivedAt("/api/retour").size(), expected);
    }
}

TEST_F(ReportSendTest, TheBodyIsTheShownTextAsJson)
{
    server.answer("/api/retour", HttpTestServer::json(200, "{}"));
    // Taken before sending. The helper asks the card for its report again, so the comparison also
    // needs the text to stay the same between the two calls.
    const QString shown = card->report();
    ASSERT_TRUE(sendAndWait());
    ASSERT_EQ(server.received().size(), 1u);
    const HttpTestServer::Request& request = server.received().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target(), "/api/retour");
    EXPECT_EQ(request.header("content-type"), QByteArray("application/json"));
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    EXPECT_EQ(body.value(u"type"_s).toString(), u"bilan"_s);
    EXPECT_EQ(body.value(u"message"_s).toString(), shown);
    EXPECT_EQ(body.value(u"lang"_s).toString(), u"fr"_s);
}

TEST_F(ReportSendTest, AnUnreachableServiceFails)
{
    // The card already exists, so this test relies on the address being read from the context at
    // the time of sending.
    context->reportAddress = HttpTestServer::unreachableOrigin().toString();
    ASSERT_TRUE(sendAndWait());
    EXPECT_EQ(card->status(), ReportCardModel::failureText());
}

}  // namespace
