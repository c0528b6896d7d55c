/*
 * Checks the card that sends the user's summary to a web service through a fake HTTP client. A
 * send marks the main model's practice state as under way, posts JSON to the configured address
 * and records the outcome when the reply arrives through the event loop. That state belongs to the
 * window and not to the card, so it outlives a card and is shared by others. Tests queue a reply,
 * send, let events run with settle, and then read the request and the status.
 */
#include "app/viewmodels/pages/practice/ReportCardModel.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "platform/fake/FakeHttpClient.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

const QUrl service(u"https://retours.example.org"_s);
// The configured address is only the base; the card adds this path to it.
const QUrl endpoint(u"https://retours.example.org/api/retour"_s);

class ReportCardModelTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        progress([](AppState& s) { s.onboarded = true; });
        // The context has to hold the fake client and the address before a send, as the card finds
        // both there.
        context->http = &http;
        context->reportAddress = service.toString();
        card = std::make_unique<ReportCardModel>(*context);
    }

    // Replies come through the event loop, and handling one event may queue another, so a single
    // pass might not be enough. Five rounds keep it bounded.
    static void settle()
    {
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::processEvents();
        }
    }

    FakeHttpClient http;
    std::unique_ptr<ReportCardModel> card;
};

TEST_F(ReportCardModelTest, OnlyAnHttp200CountsAsReceived)
{
    struct Case
    {
        const char* name;
        QString address;
        bool client;
        // Empty means that no reply is queued for the endpoint.
        std::optional<HttpReply> reply;
        QString status;
        // The number of requests that must have left: 0 where the address or the client is
        // unusable, and the failure is then reported without trying.
        std::size_t sent;
    };

    const auto answer = [](int status) {
        HttpResponse response;
        response.status = status;
        return HttpReply(response);
    };
    // Codes 201 and 204 are successes in HTTP, but here only 200 confirms that the report was
    // received.
    const std::vector<Case> cases = {
        {"200", service.toString(), true, answer(200), ReportCardModel::successText(), 1},
        {"201", service.toString(), true, answer(201), ReportCardModel::failureText(), 1},
        {"204", service.toString(), true, answer(204), ReportCardModel::failureText(), 1},
        {"500", service.toString(), true, answer(500), ReportCardModel::failureText(), 1},
        {"time-out",
         service.toString(),
         true,
         make_unexpected(HttpError::timedOut),
         ReportCardModel::failureText(),
         1},
        {"no network", service.toString(), true, std::nullopt, ReportCardModel::failureText(), 1},
        {"no address", QString(), true, std::nullopt, ReportCardModel::failureText(), 0},
        {"address without host", u"retours"_s, true, std::nullopt, ReportCardModel::failureText(), 0},
        {"no client", service.toString(), false, std::nullopt, ReportCardModel::failureText(), 0},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // A new client for each case, so that its list of sent requests starts empty. The reply
        // has to be delivered before the turn ends, because the client goes with it.
        FakeHttpClient client;
        if (item.reply) {
            client.queue(endpoint, *item.reply);
        }
        context->http = item.client ? &client : nullptr;
        context->reportAddress = item.address;
        // The status lives in the main model and would otherwise carry over: a failure from the
        // case before could pass for this one.
        model->practice().setReportStatus(std::nullopt);
        card->send(card->report());
        settle();
        EXPECT_EQ(client.sent().size(), item.sent);
        EXPECT_EQ(card->status(), item.status);
        EXPECT_FALSE(card->sending());
    }
}

TEST_F(ReportCardModelTest, APressSendsTheShownTextOnceAsJson)
{
    HttpResponse ok;
    ok.status = 200;
    http.queue(endpoint, ok);
    int changes = 0;
    QObject::connect(card.get(), &PageModel::changed, [&] { ++changes; });
    const QString shown = card->report();
    card->send(shown);
    // The state changes during the call itself, before any event runs, which is what lets the
    // second press be ignored.
    EXPECT_TRUE(card->sending());
    EXPECT_EQ(card->status(), u"Envoi…"_s);
    EXPECT_GT(changes, 0);
    card->send(shown);  // a second press while the first runs
    settle();
    // Two presses, one request: the second was dropped, not queued for later.
    ASSERT_EQ(http.sent().size(), 1u);
    const HttpRequest& request = http.sent()[0].request;
    EXPECT_EQ(request.method, HttpRequest::Method::post);
    EXPECT_EQ(request.path, u"/api/retour"_s);
    EXPECT_EQ(request.header("content-type"), QByteArrayLiteral("application/json"));
    EXPECT_EQ(request.timeoutSeconds, 15);
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    EXPECT_EQ(body.value(u"type"_s).toString(), u"bilan"_s);
    // The message is the very text handed to send, not a summary built again.
    EXPECT_EQ(body.value(u"message"_s).toString(), shown);
    EXPECT_EQ(body.value(u"lang"_s).toString(), u"fr"_s);
    EXPECT_EQ(card->status(), u"Merci, bilan reçu."_s);
    EXPECT_FALSE(card->sending());
}

TEST_F(ReportCardModelTest, APressSendsTheTextOnDisplayEvenWhenTheSummaryHasMovedOnSince)
{
    HttpResponse ok;
    ok.status = 200;
    http.queue(endpoint, ok);
    const QString shown = card->shownReport();
    configure([](Config& c) { c.steps.push_back(Step::make(StepKind::timer)); });
    // Adding a step has to alter the summary, otherwise the displayed and the current text would
    // be equal and the test would prove nothing.
    ASSERT_NE(card->report(), shown);
    card->sendShown();
    settle();
    ASSERT_EQ(http.sent().size(), 1u);
    EXPECT_EQ(QJsonDocument::fromJson(http.sent()[0].request.body).object().value(u"message"_s).toString(),
              shown);
}

TEST_F(ReportCardModelTest, AnAnswerAfterTheCardIsGoneStillEndsTheWindowsSend)
{
    HttpResponse failed;
    failed.status = 503;
    http.queue(endpoint, failed);
    card->send(card->report());
    // The card is destroyed while its request is still open. The reply must then reach the
    // window's state without touching the card, or sending would stay on for good.
    card.reset();
    settle();
    EXPECT_FALSE(model->practice().reportSending());
    EXPECT_EQ(model->practice().reportStatus(), u"Envoi impossible : réessaie plus tard."_s);
    // Another card of the window shows the same outcome.
    ReportCardModel other(*context);
    EXPECT_EQ(other.status(), ReportCardModel::failureText());
}

TEST_F(ReportCardModelTest, NothingBeforeOnboardingAndFrenchWhenTheLocaleHasNoLanguage)
{
    EXPECT_TRUE(card->available());
    EXPECT_TRUE(card->report().startsWith(u"version: "_s));
    progress([](AppState& s) { s.onboarded = false; });
    EXPECT_FALSE(card->available());
    // The C locale names no language, so French is used.
    EXPECT_EQ(ReportCardModel::language(QLocale::c()), u"fr"_s);
    // Only the language part is kept: Canadian English gives "en", with no country.
    EXPECT_EQ(ReportCardModel::language(QLocale(QLocale::English, QLocale::Canada)), u"en"_s);
    EXPECT_EQ(ReportCardModel::language(QLocale(QLocale::French, QLocale::France)), u"fr"_s);
}

}  // namespace
