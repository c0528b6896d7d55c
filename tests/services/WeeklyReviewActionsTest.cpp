/*
 * Tests the path from the journal file to a review shown in the window: prepare makes a proposal
 * from recent entries, and send passes the confirmed one to the review service. The fixture joins
 * a real service and network client to a test server, and gives the actions access to the page
 * model through a set of functions. State lives in the model as proposal, answer and loading flag,
 * and the tests read it after each step. A send needs the key, model and proposal to still match
 * what was prepared.
 */
#include "app/services/review/WeeklyReviewActions.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "app/services/review/WeeklyReview.h"
#include "platform/linux/NetworkHttpClient.h"
#include "support/HttpTestServer.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

// The fixture's clock reads Friday 2026-03-27 in Paris: the week runs from the 21st.
const QString recentJournal = u"## 2026-03-10 — Matin\nTrop ancien\n"
                              u"## 2026-03-26 — Matin\nHier, calme.\n"_s;

class WeeklyReviewActionsTest : public PageFixture
{
protected:
    // The base fixture goes first because the service is built on its store. The model must also
    // be in the offered list, or a send would be refused.
    void SetUp() override
    {
        PageFixture::SetUp();
        service = std::make_unique<WeeklyReview>(*store, OutboundLink{&client, server.origin(), &fakeClock});
        sending = service.get();
        configure([](Config& c) {
            c.anthropicKey = u"sk-cle"_s;
            c.anthropicModel = u"modele-a"_s;
        });
        store->setAnthropicModels({u"modele-a"_s});
    }

    // Takes raw bytes so that a test can write invalid UTF-8. Opening for writing empties the
    // file, so each call replaces the whole journal.
    void writeJournal(const QByteArray& bytes) const
    {
        QFile file(store->journalPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    /// The review's view of the window's model, as the pages give it.
    WeeklyReviewActions::Window window() const
    {
        // The functions capture the model pointer and act on the model when they are called. The
        // key and model name are copied now, so a new window is built for each prepare or send to
        // pick up configuration changes.
        MainModel* shown = model;
        return {
            [shown] { return shown->journalReview().reviewProposal(); },
            [shown](std::optional<JournalReview> proposal) {
                shown->journalReview().setReviewProposal(std::move(proposal));
            },
            [shown](std::optional<QString> answer) { shown->journalReview().setAiReview(std::move(answer)); },
            [shown](bool loading) { shown->journalReview().setAiLoading(loading); },
            shown->settingsDraft().draft().anthropicKey,
            shown->settingsDraft().draft().anthropicModel};
    }

    // The journal is read from disk on each call, and the fixture's clock and calendar set the
    // week.
    void prepare() const
    {
        WeeklyReviewActions::prepare(
            window(), JournalSource::read(store->journalPath()), context->now(), context->calendar());
    }

    bool send(const JournalReview& proposal) const
    {
        // Prepared with the fixture's key and model.
        return WeeklyReviewActions::send(window(), *store, sending, proposal, {u"sk-cle"_s, u"modele-a"_s});
    }

    /// The proposal of the current journal, which must make one.
    JournalReview propose()
    {
        // Cleared first, so a proposal left from an earlier case cannot pass for a new one.
        model->journalReview().setReviewProposal(std::nullopt);
        prepare();
        EXPECT_TRUE(model->journalReview().reviewProposal().has_value());
        return model->journalReview().reviewProposal().value_or(JournalReview{});
    }

    // Network replies arrive through the event loop, so it is run in short turns until loading
    // ends. After ten seconds it gives up and returns false.
    bool waitWhileLoading() const
    {
        QElapsedTimer elapsed;
        elapsed.start();
        while (model->journalReview().aiLoading() && elapsed.elapsed() < 10'000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return !model->journalReview().aiLoading();
    }

    // The server and client are declared before the service, so they are destroyed after it. The
    // service's link holds a pointer to the client.
    HttpTestServer server;
    NetworkHttpClient client;
    std::unique_ptr<WeeklyReview> service;
    /// The service the sends go through; null: none.
    WeeklyReview* sending = nullptr;
};

TEST_F(WeeklyReviewActionsTest, AJournalThatGivesNoProposalSaysWhy)
{
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        QString message;
    };

    // The order matters: the first case needs a journal that has not been written yet, and the
    // last puts a folder where the earlier ones left a file. An absent file and an empty one give
    // the same message, while old entries alone give another.
    const std::vector<Case> cases = {
        {"missing", [] {}, WeeklyReviewActions::emptyJournalText()},
        {"empty file", [this] { writeJournal({}); }, WeeklyReviewActions::emptyJournalText()},
        {"nothing this week",
         [this] { writeJournal("## 2026-03-10 — Matin\nTrop ancien\n"); },
         WeeklyReviewActions::nothingRecentText()},
        {"invalid UTF-8",
         [this] { writeJournal("## 2026-03-26\n\xff\xfe\n"); },
         WeeklyReviewActions::unreadableText()},
        {"a folder in its place",
         [this] {
             // The file has to go first, because a folder cannot be created under a name that a
             // file already has.
             QFile::remove(store->journalPath());
             ASSERT_TRUE(QDir().mkpath(store->journalPath()));
         },
         WeeklyReviewActions::unreadableText()},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // Without this, the message of the case before could satisfy the check when two neighbours
        // expect the same text.
        model->journalReview().setAiReview(std::nullopt);
        item.arrange();
        prepare();
        EXPECT_EQ(model->journalReview().aiReview(), item.message);
        EXPECT_FALSE(model->journalReview().reviewProposal().has_value());
    }
    EXPECT_TRUE(server.received().empty());
}

TEST_F(WeeklyReviewActionsTest, TheConfirmedTextAloneIsSentAndItsAnswerShown)
{
    writeJournal(recentJournal.toUtf8());
    const JournalReview proposal = propose();
    // The week is seven days with both ends included: the 27th and the six days before it. The
    // entry of the 26th falls inside, and that of the 10th outside.
    EXPECT_EQ(proposal.since, u"2026-03-21"_s);
    EXPECT_EQ(proposal.until, u"2026-03-27"_s);
    EXPECT_TRUE(proposal.text.contains(u"Hier, calme."_s));
    EXPECT_FALSE(proposal.text.contains(u"Trop ancien"_s));
    // Preparing sends nothing.
    EXPECT_TRUE(server.received().empty());

    server.answer("/v1/messages",
                  HttpTestServer::json(200, R"({"content":[{"type":"text","text":"Bilan."}]})"));
    // An old answer is put in place to show that sending removes it.
    model->journalReview().setAiReview(u"ancien bilan"_s);
    ASSERT_TRUE(send(proposal));
    // These three checks run before any event is processed, so they see the state that send itself
    // leaves: proposal closed, loading on, old answer gone.
    EXPECT_FALSE(model->journalReview().reviewProposal().has_value());
    EXPECT_TRUE(model->journalReview().aiLoading());
    EXPECT_FALSE(model->journalReview().aiReview().has_value());
    ASSERT_TRUE(waitWhileLoading());
    EXPECT_EQ(model->journalReview().aiReview(), u"Bilan."_s);
    ASSERT_EQ(server.received().size(), 1u);
    const QJsonObject body = QJsonDocument::fromJson(server.received().front().body).object();
    EXPECT_EQ(body.value(u"model"_s).toString(), u"modele-a"_s);
    const QString content =
        body.value(u"messages"_s).toArray().at(0).toObject().value(u"content"_s).toString();
    // The journal text comes last in the message, after an introduction, and matches the confirmed
    // proposal exactly.
    EXPECT_TRUE(content.endsWith(proposal.text));
    EXPECT_FALSE(content.contains(u"Trop ancien"_s));
    const std::optional<ConnectionRecord> logged =
        store->connectionLog().latest(ConnectionKind::claude, {u"review"_s});
    ASSERT_TRUE(logged.has_value());
    EXPECT_EQ(logged->outcome, ConnectionRecord::Outcome::success);
    EXPECT_EQ(logged->code, u"ok"_s);
}

// Each case breaks one condition of a send. The refusal must leave the proposal in the model, so
// the user can still act on it, and must not turn loading on.
TEST_F(WeeklyReviewActionsTest, ARefusedSendLeavesTheProposalOpen)
{
    writeJournal(recentJournal.toUtf8());

    struct Case
    {
        const char* name;
        std::function<void(JournalReview&)> arrange;
    };

    const std::vector<Case> cases = {
        {"another proposal is current",
         [](JournalReview& p) {
             // This changes the local copy alone, so its id no longer matches the proposal held by
             // the model.
             p.id = QUuid::createUuid();
         }},
        {"no key",
         [this](JournalReview&) {
             configure([](Config& c) { c.anthropicKey.clear(); });
         }},
        {"no model",
         [this](JournalReview&) {
             configure([](Config& c) { c.anthropicModel.clear(); });
         }},
        {"a model the service does not offer",
         [this](JournalReview&) {
             // The configured model stays the same; only the list of offered models changes.
             store->setAnthropicModels({u"modele-b"_s});
         }},
        {"another key since it was prepared",
         [this](JournalReview&) {
             configure([](Config& c) { c.anthropicKey = u"sk-autre"_s; });
         }},
        {"another model since it was prepared",
         [this](JournalReview&) {
             configure([](Config& c) { c.anthropicModel = u"modele-b"_s; });
             // Both models are offered here, so the refusal comes from the difference with the
             // prepared model and not from the list.
             store->setAnthropicModels({u"modele-a"_s, u"modele-b"_s});
         }},
        {"no service",
         [this](JournalReview&) {
             sending = nullptr;
         }},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        JournalReview proposal = propose();
        item.arrange(proposal);
        EXPECT_FALSE(send(proposal));
        EXPECT_TRUE(model->journalReview().reviewProposal().has_value());
        EXPECT_FALSE(model->journalReview().aiLoading());
        // Back to a sendable state for the next case.
        configure([](Config& c) {
            c.anthropicKey = u"sk-cle"_s;
            c.anthropicModel = u"modele-a"_s;
        });
        store->setAnthropicModels({u"modele-a"_s});
        sending = service.get();
    }
    // Checked once after the loop, which covers all the cases, since the server is shared by them.
    EXPECT_TRUE(server.received().empty());
}

TEST_F(WeeklyReviewActionsTest, AFailureIsShownAndAnAnswerForAnOldKeyIsDropped)
{
    writeJournal(recentJournal.toUtf8());
    server.answer("/v1/messages", HttpTestServer::json(500, R"({"error":{"message":"surcharge"}})"));
    // The send is accepted although the reply will be an error: its return value says that the
    // request started, not how it ended.
    ASSERT_TRUE(send(propose()));
    ASSERT_TRUE(waitWhileLoading());
    // The message inside the error body is shown after a fixed prefix, and the log records the
    // failure as refused.
    EXPECT_EQ(model->journalReview().aiReview(), u"Erreur de l'API : surcharge"_s);
    const std::optional<ConnectionRecord> failed =
        store->connectionLog().latest(ConnectionKind::claude, {u"review"_s});
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->code, u"refused"_s);

    server.answer("/v1/messages",
                  HttpTestServer::Reply{200,
                                        {{"Content-Type", "application/json"}},
                                        R"({"content":[{"type":"text","text":"Trop tard."}]})",
                                        300});
    ASSERT_TRUE(send(propose()));
    // The key changes after the send is accepted and before the event loop runs again, so the
    // answer comes back for a key no longer in use.
    configure([](Config& c) { c.anthropicKey = u"sk-autre"_s; });
    ASSERT_TRUE(waitWhileLoading());
    // Loading still ends, but the late text is not shown. The earlier error is gone as well,
    // because the send cleared it.
    EXPECT_FALSE(model->journalReview().aiReview().has_value());
}

}  // namespace
