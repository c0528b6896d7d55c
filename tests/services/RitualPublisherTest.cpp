/*
 * Runs RitualPublisher against a scripted local HTTP server and a temporary store, covering its
 * two outlets: a JSON POST to a webhook and a Markdown block in a daily note. `sendResult` hands
 * its outcome to a callback, while `publish` and `testObsidian` are judged by the store's
 * connection log, the requests received and the files written. Settings reach the publisher
 * through the store's config, so tests call `configure` before they publish. Webhook time-outs
 * follow the fixture's fake clock, so a test moves the clock once a request has arrived instead of
 * really waiting.
 */
#include "app/services/publish/RitualPublisher.h"

#include <QDir>
#include <QFile>

#include "ServicesFixture.h"
#include "core/time/Calendar.h"

using namespace Qt::StringLiterals;

namespace {

// Only the day and the completion time vary; streak and entry are fixed. The text holds an
// accented letter and a slash, so comparisons of JSON and Markdown also cover non-ASCII content.
RitualResult result(const QString& day, const QDateTime& at)
{
    RitualResult result;
    result.day = day;
    result.completedAt = at;
    result.streak = 4;
    RitualResult::Entry intention;
    intention.title = QStringLiteral("Intention");
    intention.text = QStringLiteral("Écrire / relire");
    result.entries = {intention};
    return result;
}

class RitualPublisherTest : public ServicesFixture
{
protected:
    // The base set-up has to run first: it opens `store`, which is dereferenced here.
    void SetUp() override
    {
        ServicesFixture::SetUp();
        publisher = std::make_unique<RitualPublisher>(*store, link(), zone);
    }

    /// Posts `sample` to the server's `path` and waits for the outcome.
    RitualPublisher::WebhookOutcome
    post(const QString& key, const QByteArray& path = "/hook", const std::function<void()>& meanwhile = {})
    {
        std::optional<RitualPublisher::WebhookOutcome> outcome;
        // The call returns before the answer is in. The outcome arrives through the callback,
        // which runs while `waitFor` below turns the event loop.
        publisher->sendResult(sample, server.url(path), key, [&](const auto& o) { outcome = o; });
        if (meanwhile) {
            // Runs between sending and waiting, which is where a caller can move the clock while
            // the request is still open.
            meanwhile();
        }
        // EXPECT rather than ASSERT, because a GoogleTest ASSERT can't be used in a function that
        // returns a value. If the wait fails, the default outcome below avoids reading an empty
        // optional.
        EXPECT_TRUE(waitFor([&] { return outcome.has_value(); }));
        return outcome.value_or(RitualPublisher::WebhookOutcome{});
    }

    // A note that is missing or can't be opened comes back as a null string, which compares equal
    // to an empty one.
    QString note(const QString& folder, const QString& day) const
    {
        QFile file(folder + QLatin1Char('/') + day + QStringLiteral(".md"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Declared in the derived class, so it is destroyed before the store, client and server of the
    // base.
    std::unique_ptr<RitualPublisher> publisher;
    // Built before `SetUp` runs; this works because `fakeClock` belongs to the base class and is
    // already constructed.
    RitualResult sample = RitualPublisher::sample(fakeClock.now(), Calendar(zone));
};

TEST_F(RitualPublisherTest, WebhookAddressRule)
{
    const std::pair<const char*, bool> cases[] = {
        {"  https://hooks.example/x?a=1\t", true},
        {"https://hooks.example", true},
        {"http://localhost/hook", true},
        {"http://127.0.0.1:8080/hook", true},
        {"http://[::1]:9000/hook", true},
        {"http://localhost:3000", true},
        {"http://192.168.1.20/hook", false},
        {"http://hooks.example/hook", false},
        {"http://LOCALHOST/hook", false},
        {"HTTPS://hooks.example/x", false},
        {"ftp://hooks.example/x", false},
        {"http:///hook", false},
        {"hooks.example/hook", false},
        {"https://hooks .example/x", false},
        {"\nhttps://hooks.example/x", false},
        {"", false},
    };
    for (const auto& [text, used] : cases) {
        SCOPED_TRACE(text);
        Config config;
        config.webhookURL = QString::fromUtf8(text);
        EXPECT_EQ(RitualPublisher::webhook(config).has_value(), used);
    }
}

TEST_F(RitualPublisherTest, PublishPostsTheResultWithTheKey)
{
    server.answer("/hook", Reply{204, {}, {}});
    configure([&](Config& c) {
        // The query mixes a plus sign, an escaped slash and a name without a value. The target
        // compared below shows that it arrives unchanged, with no decoding or re-encoding.
        c.webhookURL = server.url("/hook?sig=a+b%2Fc&flag").toString();
        c.apiKey = QStringLiteral("zel_0123456789abcdef0123456789abcdef");
    });
    const RitualResult done = result(QStringLiteral("2026-03-07"), fakeClock.now());
    publisher->publish(done, store->config());
    // `publish` is given no callback, so the log record marks the end of the call. ASSERT matters
    // here, since the record is dereferenced further down.
    ASSERT_TRUE(waitFor([&] { return logged(ConnectionKind::webhook, QStringLiteral("send")).has_value(); }));

    ASSERT_EQ(server.received().size(), 1U);
    const HttpTestServer::Request& got = server.received().front();
    EXPECT_EQ(got.method, "POST");
    EXPECT_EQ(got.target(), "/hook?sig=a+b%2Fc&flag");
    EXPECT_EQ(got.header("content-type"), QByteArray("application/json"));
    EXPECT_EQ(got.header("user-agent"), QByteArray("Zelmar/1.0"));
    EXPECT_EQ(got.header("authorization"), QByteArray("Bearer zel_0123456789abcdef0123456789abcdef"));
    // Compared with the result's own serialisation, so this checks that the body is sent
    // unaltered, not what the JSON looks like.
    EXPECT_EQ(got.body, done.json().value());
    const auto record = logged(ConnectionKind::webhook, QStringLiteral("send"));
    EXPECT_EQ(record->outcome, ConnectionRecord::Outcome::success);
    EXPECT_EQ(record->code, QStringLiteral("ok"));
}

TEST_F(RitualPublisherTest, WebhookReplyClasses)
{
    using Outcome = RitualPublisher::WebhookOutcome;

    struct Case
    {
        const char* name;
        Reply reply;
        // When set, the clock jumps 15 seconds as soon as the server has the request.
        bool late;
        Outcome expected;
    };

    // An HTTP error keeps its status and is `refused`; a call that ends without an answer is
    // `network` and has no status. The time-out row would answer 200 after 2000 ms of real time,
    // but the clock jump ends the call first.
    const Case cases[] = {
        {"200", Reply{200, {}, "ok"}, false, {true, u"ok"_s, 200}},
        {"204", Reply{204, {}, {}}, false, {true, u"ok"_s, 204}},
        {"404", Reply{404, {}, {}}, false, {false, u"refused"_s, 404}},
        {"500", Reply{500, {}, "<html>"}, false, {false, u"refused"_s, 500}},
        {"dropped", HttpTestServer::dropped(), false, {false, u"network"_s, std::nullopt}},
        {"time-out", Reply{200, {}, {}, 2000}, true, {false, u"network"_s, std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row has its own path, so a repeated request after a dropped connection can't draw
        // the next row's reply.
        const QByteArray path = "/hook/" + QByteArray(c.name);
        server.answer(path, c.reply);
        const std::size_t before = server.received().size();
        const Outcome outcome = post(QString(), path, [&] {
            if (c.late) {
                // The clock may move only once the request has arrived; otherwise the call could
                // time out before the server saw it.
                ASSERT_TRUE(server.waitForRequests(before + 1));
                fakeClock.advance(15s);
            }
        });
        EXPECT_EQ(outcome, c.expected);
        // Qt tries a dropped connection a second time on its own.
        ASSERT_GE(server.received().size(), before + 1);
        // An empty key means no Authorization header at all, not an empty one.
        EXPECT_FALSE(server.received().back().header("authorization").has_value());
    }
    const std::size_t sent = server.received().size();
    // A key with a line break would add a header of its own. It is refused before sending: there
    // is no status, and the request count stays the same.
    EXPECT_EQ(post(QStringLiteral("key\r\nX-Other: 1")), (Outcome{false, u"refused"_s, std::nullopt}));
    EXPECT_EQ(server.received().size(), sent);
}

TEST_F(RitualPublisherTest, AWebhookAnswerThatOutrunsItsTimeOrItsSizeIsCutOff)
{
    const std::size_t before = server.received().size();
    server.answer("/hook/trickle", HttpTestServer::trickle(100'000, 10));
    const RitualPublisher::WebhookOutcome late = post(QString(), "/hook/trickle", [&] {
        ASSERT_TRUE(server.waitForRequests(before + 1));
        fakeClock.advance(15s);
    });
    EXPECT_EQ(late.code, u"network"_s);
    // Answered as timed out, and no longer downloading.
    EXPECT_TRUE(waitFor([&] { return server.abandoned() == 1; }));

    // One byte over the limit. The status is 200, yet the call fails because of the size.
    server.answer("/hook/large", Reply{200, {}, QByteArray(HttpRequest::defaultMaxReplyBytes + 1, 'a')});
    EXPECT_FALSE(post(QString(), "/hook/large").success);
}

TEST_F(RitualPublisherTest, AKeyNeverFollowsARedirectToAnotherServer)
{
    HttpTestServer elsewhere;
    elsewhere.answer("/catch", Reply{200, {}, {}});
    // A 307 asks the client to repeat the same method and body at the new address, so a followed
    // redirect would show up as a request at the second server.
    server.answer("/hook", HttpTestServer::redirect(307, elsewhere.url("/catch").toEncoded()));
    EXPECT_EQ(post(QStringLiteral("zel_secret")).code, QStringLiteral("network"));
    // Gives a followed redirect time to arrive before its absence is checked.
    settle();
    EXPECT_TRUE(elsewhere.received().empty());
}

TEST_F(RitualPublisherTest, AReplyToChangedSettingsIsDropped)
{
    const std::function<void(Config&)> changes[] = {
        [](Config& c) { c.webhookURL += QStringLiteral("?v=2"); },
        [](Config& c) { c.apiKey = QStringLiteral("zel_other"); },
    };
    // The 200 ms delay leaves room to change the settings while the reply is still pending.
    server.answer("/hook", Reply{200, {}, {}, 200});
    for (const auto& change : changes) {
        // Puts both values back, because the previous round's change is still in the store.
        configure([&](Config& c) {
            c.webhookURL = server.url("/hook").toString();
            c.apiKey = QStringLiteral("zel_first");
        });
        const std::size_t before = server.received().size();
        publisher->publish(sample, store->config());
        configure(change);
        // The request itself still goes out; it is the outcome that is dropped.
        ASSERT_TRUE(server.waitForRequests(before + 1));
        // Longer than the 200 ms delay, so the reply has come in before the log is checked.
        settle(400);
    }
    EXPECT_FALSE(logged(ConnectionKind::webhook, QStringLiteral("send")).has_value());
}

TEST_F(RitualPublisherTest, ForbiddenAddressSendsAndRecordsNothing)
{
    configure([](Config& c) { c.webhookURL = QStringLiteral("http://192.168.1.20/hook"); });
    publisher->publish(sample, store->config());
    settle();
    EXPECT_TRUE(server.received().empty());
    // A refused address is treated as no webhook at all, so not even a failure is logged.
    EXPECT_FALSE(logged(ConnectionKind::webhook, QStringLiteral("send")).has_value());
}

TEST_F(RitualPublisherTest, DailyNoteGetsOneBlockPerPublish)
{
    const QString folder = root.path() + QStringLiteral("/vault");
    ASSERT_TRUE(QDir().mkpath(folder));
    configure([&](Config& c) {
        c.obsidianEnabled = true;
        c.obsidianFolder = folder;
    });
    const QString day = QStringLiteral("2026-03-07");
    const RitualResult first = result(day, fakeClock.now());
    // One hour later on the same day, so both results belong in the same note.
    const RitualResult second = result(day, fakeClock.now().addSecs(3600));
    publisher->publish(first, store->config());
    // Read without waiting: the note is written before `publish` returns.
    EXPECT_EQ(note(folder, day), first.markdown(Calendar(zone)));
    publisher->publish(second, store->config());
    EXPECT_EQ(note(folder, day), first.markdown(Calendar(zone)) + second.markdown(Calendar(zone)));
    EXPECT_EQ(logged(ConnectionKind::obsidian, QStringLiteral("send"))->code, QStringLiteral("ok"));

    // A missing folder is never created; an empty one is a storage failure too.
    for (const QString& missing : {QString(root.path() + QStringLiteral("/gone")), QString()}) {
        configure([&](Config& c) { c.obsidianFolder = missing; });
        publisher->publish(first, store->config());
        const auto record = logged(ConnectionKind::obsidian, QStringLiteral("send"));
        EXPECT_EQ(record->outcome, ConnectionRecord::Outcome::failure);
        EXPECT_EQ(record->code, QStringLiteral("storage"));
    }
    EXPECT_FALSE(QDir(root.path() + QStringLiteral("/gone")).exists());
}

TEST_F(RitualPublisherTest, FolderTestLeavesNothingBehind)
{
    const QString folder = root.path() + QStringLiteral("/vault");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString aFile = root.path() + QStringLiteral("/plain");
    QFile plain(aFile);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    struct Case
    {
        bool enabled;
        QString folder;
        const char* code;
    };

    // The switch counts before the folder: a good folder with the connector off is `unconfigured`.
    // An empty folder is `unconfigured` here, whereas `publish` logs it as `storage`. The last row
    // names a regular file where a folder is needed.
    const Case cases[] = {
        {false, folder, "unconfigured"},
        {true, QString(), "unconfigured"},
        {true, folder, "ok"},
        {true, aFile, "storage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        configure([&](Config& config) {
            config.obsidianEnabled = c.enabled;
            config.obsidianFolder = c.folder;
        });
        publisher->testObsidian();
        EXPECT_EQ(logged(ConnectionKind::obsidian, QStringLiteral("folder-test"))->code,
                  QLatin1String(c.code));
    }
    // Hidden entries are listed too, so a leftover probe file with a dot name would also be found.
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

}  // namespace
