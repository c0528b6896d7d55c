#include "app/services/tasks/TaskConnections.h"

#include <csignal>

#include <QFile>
#include <QUrlQuery>

#include <sys/wait.h>
#include <unistd.h>

#include "ServicesFixture.h"
#include "app/services/tasks/RemindersStore.h"
#include "app/services/tasks/SchemeHandlers.h"
#include "app/services/tasks/TaskDeliveryFile.h"
#include "core/json/Json.h"

using namespace Qt::StringLiterals;

namespace {

/// A desktop where Things may or may not be registered, and which records what it was asked to open.
class FakeSchemeHandlers final : public SchemeHandlers
{
public:
    // An empty optional means that no application is registered for the scheme.
    std::optional<QString> handler(const QString& scheme) const override
    {
        return scheme == u"things"_s && registered ? std::optional<QString>(u"things.desktop"_s)
                                                   : std::nullopt;
    }

    // Calls `done` before returning, so the caller has its answer within the same call.
    // `directory` must already name the folder of a readable log, because the loaded log is
    // dereferenced unchecked.
    void open(const QUrl& url, QObject*, std::function<void(bool)> done) override
    {
        opened.push_back(url);
        // What the log says at the moment the address leaves.
        int handoffs = 0;
        const auto log = TaskDeliveryFile::load(directory);
        for (const TaskDelivery& d : log->items) {
            handoffs += d.status == QLatin1String(TaskDelivery::handoff) ? 1 : 0;
        }
        // Counts across the whole log. If the delivery being opened was marked beforehand, it is
        // included in its own count.
        handoffsAtOpening.push_back(handoffs);
        done(opens);
    }

    bool registered = true;
    // The answer passed to `done`; false stands for an opening that failed. The address is
    // recorded either way.
    bool opens = true;
    QString directory;
    std::vector<int> handoffsAtOpening;
    std::vector<QUrl> opened;
};

// Puts the lines in a single entry of kind `bullets`. With one connector on, each non-blank line
// becomes one delivery.
RitualResult ritual(const QStringList& lines, const QString& day = u"2026-03-07"_s)
{
    RitualResult result;
    result.day = day;
    RitualResult::Entry entry;
    entry.title = u"À faire"_s;
    entry.kind = StepKind::bullets;
    entry.items = lines;
    result.entries = {entry};
    return result;
}

QByteArray receipt(const QUuid& id, const QByteArray& taskID)
{
    const QByteArray key = Json::uuidText(id).toUtf8();
    return R"({"sync_status":{")" + key + R"(":"ok"},"temp_id_mapping":{")" + key + R"(":")" + taskID
           + R"("}})";
}

class TaskConnectionsTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        // Has to come first, since the store opened there supplies the directory used below.
        ServicesFixture::SetUp();
        dir = store->directory();
        things.directory = dir;
        config.todoistEnabled = true;
        // The surrounding space and newline are deliberate input: the request is expected to carry
        // `Bearer secret-key`, so the key has to be trimmed before use.
        config.todoistKey = u" secret-key\n"_s;
        tasks = std::make_unique<TaskConnections>(link(), things, reminders);
    }

    // An unreadable log looks the same as an empty one here, so a test that needs the difference
    // must call `load` itself.
    std::vector<TaskDelivery> items() const
    {
        const auto log = TaskDeliveryFile::load(dir);
        return log ? log->items : std::vector<TaskDelivery>{};
    }

    /// Answers each queued Todoist delivery, in log order, with a receipt.
    void confirmAll()
    {
        // Call this after `prepare`, when the ids exist, and before `flush`. Replies queued on one
        // path are handed out in order, so they must line up with the order of the requests.
        for (const TaskDelivery& d : items()) {
            if (d.connector == TaskConnector::todoist) {
                server.answer("/api/v1/sync",
                              HttpTestServer::json(200, receipt(d.id, "T-" + d.title.toUtf8())));
            }
        }
    }

    // Without `selected`, the flush is not limited to chosen deliveries. The ASSERT leaves only
    // this helper, so the calling test carries on after a time-out.
    void flush(const std::optional<QSet<QUuid>>& selected = std::nullopt,
               TaskConnections::ConfigProvider provider = {})
    {
        bool done = false;
        tasks->flush(config, dir, selected, std::move(provider), [&] { done = true; });
        ASSERT_TRUE(waitFor([&] { return done; }));
    }

    QString dir;
    // Separate from the store's own config. It is passed to `prepare` and `flush` directly, so a
    // test changes it in place without updating the store.
    Config config;
    FakeSchemeHandlers things;
    RemindersStore reminders;
    // Declared last, so it is destroyed before the handler and the reminders store it was given.
    std::unique_ptr<TaskConnections> tasks;
};

TEST_F(TaskConnectionsTest, PrepareQueuesNothingWhenThereIsNothingToDeliver)
{
    // Has a real line and an active connector, so the emergency flag alone keeps it from being
    // queued.
    RitualResult emergency = ritual({u"Appeler"_s});
    emergency.emergency = true;
    Config off = config;
    off.todoistEnabled = false;

    struct Case
    {
        const char* name;
        RitualResult result;
        Config settings;
        QString folder;
    };

    const Case cases[] = {
        {"emergency pass", emergency, config, u"matin"_s},
        {"blank lines only", ritual({u"  "_s, u""_s}), config, u"matin"_s},
        {"no connector on", ritual({u"Appeler"_s}), off, u"matin"_s},
        {"unknown folder", ritual({u"Appeler"_s}), config, u"disparu"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Having nothing to queue counts as success: the call returns true, creates no file and
        // leaves the revision at 0.
        EXPECT_TRUE(tasks->prepare(c.result, c.settings, dir, c.folder, std::nullopt));
        EXPECT_FALSE(QFile::exists(TaskDeliveryFile::path(dir)));
        EXPECT_EQ(tasks->revision(), 0);
    }
}

TEST_F(TaskConnectionsTest, CompletedRitualReachesTodoistAndThingsOnce)
{
    config.thingsEnabled = true;
    const RitualResult result = ritual({u"Appeler Léa"_s, u"  "_s, u"Payer & ranger"_s});
    ASSERT_TRUE(tasks->prepare(result, config, dir, u"matin"_s, u"matin:2026-03-07"_s));
    const std::vector<TaskDelivery> queued = items();
    // Three lines of which one is blank leave two titles, and two connectors make that four
    // deliveries.
    ASSERT_EQ(queued.size(), 4u);
    EXPECT_EQ(FileMode::of(TaskDeliveryFile::path(dir)), 0600);
    // The revision rises once for the whole preparation, not once per delivery.
    EXPECT_EQ(tasks->revision(), 1);

    // Again for the same occurrence: same ids, no write.
    ASSERT_TRUE(tasks->prepare(result, config, dir, u"matin"_s, u"matin:2026-03-07"_s));
    // Equality includes the ids, so repeating the occurrence keeps the existing entries instead of
    // replacing them with look-alikes.
    EXPECT_EQ(items(), queued);
    EXPECT_EQ(tasks->revision(), 1);

    confirmAll();
    flush();
    const std::vector<TaskDelivery> after = items();
    for (const TaskDelivery& d : after) {
        SCOPED_TRACE(d.title.toStdString());
        if (d.connector == TaskConnector::todoist) {
            EXPECT_EQ(d.status, u"confirmed"_s);
            // `confirmAll` put each title into its own receipt, so this shows that every reply was
            // stored with the right delivery.
            EXPECT_EQ(d.receipt, u"T-"_s + d.title);
            EXPECT_FALSE(d.issue);
        } else {
            EXPECT_EQ(d.status, u"handoff"_s);
            EXPECT_EQ(d.issue,
                      u"Transmis à Things. Vérifie sa présence dans l’app ; la création n’est pas "
                      "confirmée par Zelmar."_s);
        }
    }
    // At the first opening one delivery is already marked as handed off, at the second two. The
    // status is therefore saved before the address leaves; saving afterwards would give 0 and 1,
    // and a crash in between could open the same task twice.
    EXPECT_EQ(things.handoffsAtOpening, (std::vector<int>{1, 2}));
    ASSERT_EQ(things.opened.size(), 2u);
    EXPECT_EQ(things.opened[0].scheme(), u"things"_s);
    const auto sent = server.receivedAt("/api/v1/sync");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].header("Authorization"), QByteArray("Bearer secret-key"));
    // The body is form-encoded, so the id is looked for in its percent-encoded form.
    EXPECT_TRUE(sent[0].body.contains(QUrl::toPercentEncoding(Json::uuidText(queued[0].id))));
    EXPECT_FALSE(tasks->busy());
    EXPECT_TRUE(tasks->message().isEmpty());

    // Final deliveries are never sent again, even when chosen.
    QSet<QUuid> all;
    for (const TaskDelivery& d : after) {
        all.insert(d.id);
    }
    flush(all);
    EXPECT_EQ(server.receivedAt("/api/v1/sync").size(), 2u);
    EXPECT_EQ(things.opened.size(), 2u);
}

TEST_F(TaskConnectionsTest, FailuresHoldTheirConnectorOnlyAndKeepTheDeliveryQueued)
{
    config.thingsEnabled = true;
    ASSERT_TRUE(tasks->prepare(ritual({u"Un"_s, u"Deux"_s}), config, dir, u"matin"_s, std::nullopt));

    // Each reply class gives its own text; the command id stays the same for the resend.
    struct Case
    {
        Reply reply;
        QString issue;
    };

    // One later flush per row. The dropped connection comes last, so that a second try by Qt can't
    // use up a reply meant for another row.
    const Case cases[] = {
        {HttpTestServer::json(401, "{}"), u"Clé refusée. Remplace-la puis vérifie l’accès."_s},
        {HttpTestServer::json(200, R"({"sync_status":{}})"),
         u"Réception non confirmée. Réessaie avec la même demande."_s},
        {HttpTestServer::json(500, "{}"), u"Réception non confirmée. Réessaie avec la même demande."_s},
        {HttpTestServer::dropped(),
         u"Connexion interrompue. La demande reste conservée ; réessaie plus tard."_s},
    };
    server.answer("/api/v1/sync", HttpTestServer::json(429, "{}"));
    for (const Case& c : cases) {
        server.answer("/api/v1/sync", c.reply);
    }
    flush();
    const std::vector<TaskDelivery> after = items();
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(server.receivedAt("/api/v1/sync").size(), 1u);
    EXPECT_EQ(after[0].status, u"queued"_s);
    EXPECT_EQ(after[0].issue, u"Limite Todoist atteinte. Réessaie plus tard."_s);
    EXPECT_EQ(after[2].status, u"queued"_s);
    EXPECT_FALSE(after[2].issue);
    EXPECT_EQ(after[1].status, u"handoff"_s);
    EXPECT_EQ(after[3].status, u"handoff"_s);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.issue.toStdString());
        flush();
        EXPECT_EQ(items()[0].status, u"queued"_s);
        EXPECT_EQ(items()[0].issue, c.issue);
        // A failed connector is reported on its delivery; the general message stays empty.
        EXPECT_TRUE(tasks->message().isEmpty());
    }
    const auto sent = server.receivedAt("/api/v1/sync");
    // Identical bodies mean that the command id is reused, which lets the service recognise a
    // resend of the same command.
    EXPECT_EQ(sent.front().body, sent.back().body);
}

TEST_F(TaskConnectionsTest, AttemptLimitAndTitleLength)
{
    QStringList lines;
    for (int i = 0; i < 25; ++i) {
        lines << u"Ligne %1"_s.arg(i);
    }
    config.todoistEnabled = false;
    config.thingsEnabled = true;
    ASSERT_TRUE(tasks->prepare(ritual(lines), config, dir, u"matin"_s, std::nullopt));
    flush();
    // Of 25 queued deliveries one flush opens 20, indexes 0 to 19; numbers 20 to 24 wait for a
    // later flush.
    EXPECT_EQ(things.opened.size(), 20u);
    EXPECT_EQ(items()[19].status, u"handoff"_s);
    EXPECT_EQ(items()[20].status, u"queued"_s);

    // 500 characters as the user sees them go; 501 are refused before anything is sent.
    const QString accent = u"e\u0301"_s;
    // `accent` is a letter plus a combining mark, two UTF-16 units shown as one character. 500
    // repeats are 1000 units long and still pass, so the limit can't be a plain `size()` check.
    ASSERT_TRUE(tasks->prepare(ritual({accent.repeated(500), accent.repeated(501)}, u"2026-03-08"_s),
                               config,
                               dir,
                               u"matin"_s,
                               std::nullopt));
    flush();  // the five left
    flush();
    const std::vector<TaskDelivery> after = items();
    // The second ritual is appended after the first 25 entries, so its two titles sit at 25 and
    // 26.
    EXPECT_EQ(after[25].status, u"handoff"_s);
    EXPECT_EQ(after[26].status, u"queued"_s);
    EXPECT_EQ(after[26].issue, TaskConnections::issueMessage(TaskConnections::ConnectorIssue::tooLong));
}

TEST_F(TaskConnectionsTest, ThingsWithoutHandlerStaysRetryable)
{
    config.todoistEnabled = false;
    config.thingsEnabled = true;
    things.registered = false;
    ASSERT_TRUE(tasks->prepare(ritual({u"Lire"_s}), config, dir, u"matin"_s, std::nullopt));
    flush();
    EXPECT_EQ(items()[0].status, u"queued"_s);
    EXPECT_EQ(items()[0].issue, u"Installe Things 3 sur cet ordinateur, puis réessaie."_s);
    EXPECT_TRUE(things.opened.empty());
    // A missing handler leaves the delivery queued, so it can be sent once the application is
    // there.
    EXPECT_TRUE(TaskDeliveryLog::canRetry(items()[0], config));

    // Registered but the opening fails: handed off all the same, with the doubt said.
    things.registered = true;
    things.opens = false;
    flush();
    // After a failed opening it is unknown whether the task was created. The delivery leaves the
    // queue, so that a later flush can't create it twice.
    EXPECT_EQ(items()[0].status, u"handoff"_s);
    EXPECT_EQ(items()[0].issue,
              u"Ouverture de Things non confirmée. Vérifie Things avant de recréer cette tâche."_s);
}

TEST_F(TaskConnectionsTest, RemindersWithoutStoreAsksForPermission)
{
    config.todoistEnabled = false;
    config.remindersEnabled = true;
    // A calendar is set, so the issue below comes from the missing access and not from an
    // incomplete setting.
    config.remindersCalendarID = u"cal"_s;
    ASSERT_TRUE(tasks->prepare(ritual({u"Lire"_s}), config, dir, u"matin"_s, std::nullopt));
    flush();
    EXPECT_EQ(items()[0].status, u"queued"_s);
    EXPECT_EQ(items()[0].issue, u"Autorise Rappels avec le bouton prévu dans les réglages du connecteur."_s);
}

TEST_F(TaskConnectionsTest, KeyChangedWhileARequestIsInFlightLeavesTheRest)
{
    ASSERT_TRUE(tasks->prepare(ritual({u"Un"_s, u"Deux"_s}), config, dir, u"matin"_s, std::nullopt));
    confirmAll();
    Config current = config;
    int asked = 0;
    // The provider is asked again while the flush runs. Its second answer carries another key, and
    // the flush stops there: the first receipt is still saved, and the second delivery stays
    // queued without an issue.
    flush(std::nullopt, [&] {
        // The user changes the key once the first request has left.
        if (++asked == 2) {
            current.todoistKey = u"new-key"_s;
        }
        return current;
    });
    EXPECT_EQ(server.receivedAt("/api/v1/sync").size(), 1u);
    EXPECT_EQ(items()[0].status, u"confirmed"_s);
    EXPECT_EQ(items()[1].status, u"queued"_s);
    EXPECT_FALSE(items()[1].issue);
}

TEST_F(TaskConnectionsTest, DamagedLogIsReportedAndLeftAlone)
{
    QFile file(TaskDeliveryFile::path(dir));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{");
    file.close();

    // An unreadable log makes `prepare` fail rather than start a new one, which would wipe out
    // whatever the old one held.
    EXPECT_FALSE(tasks->prepare(ritual({u"Lire"_s}), config, dir, u"matin"_s, std::nullopt));
    EXPECT_EQ(tasks->message(),
              u"Impossible de conserver les demandes. Aucun nouvel envoi : vérifie l’espace disque."_s);
    // The flush still calls its completion callback, otherwise this helper would run into its
    // time-out.
    flush();
    EXPECT_EQ(tasks->message(),
              u"Le journal d’envoi est illisible ou ne peut pas être enregistré. Aucun autre envoi : "
              "conserve ce fichier pour la récupération."_s);
    EXPECT_FALSE(tasks->busy());
    EXPECT_TRUE(server.received().empty());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("{"));
}

TEST_F(TaskConnectionsTest, SecondFlushWhileOneRunsDoesNothing)
{
    ASSERT_TRUE(tasks->prepare(ritual({u"Un"_s}), config, dir, u"matin"_s, std::nullopt));
    // The receipt needs the delivery's id, so it can be built only after `prepare`.
    Reply slow = HttpTestServer::json(200, receipt(items()[0].id, "T1"));
    slow.delayMs = 200;
    server.answer("/api/v1/sync", slow);
    bool first = false;
    bool second = false;
    tasks->flush(config, dir, std::nullopt, {}, [&] { first = true; });
    tasks->flush(config, dir, std::nullopt, {}, [&] { second = true; });
    // The rejected flush calls back before it returns; no event loop has run yet. Its callback
    // therefore doesn't mean that the deliveries are finished.
    EXPECT_TRUE(second);
    EXPECT_TRUE(tasks->busy());
    ASSERT_TRUE(waitFor([&] { return first; }));
    EXPECT_EQ(server.receivedAt("/api/v1/sync").size(), 1u);
    flush(QSet<QUuid>{});
    EXPECT_EQ(server.receivedAt("/api/v1/sync").size(), 1u);
}

TEST_F(TaskConnectionsTest, CrashBetweenPreparingAndSendingLosesAndRepeatsNothing)
{
    config.thingsEnabled = true;
    const RitualResult result = ritual({u"Un"_s, u"Deux"_s});
    // The child shares the temporary folder with the parent. It must never return from the test
    // body, or it would run the fixture's clean-up on that folder.
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The session prepares its deliveries, then the process dies before any flush.
        TaskConnections preparing(link(), things, reminders);
        // The signal carries the result to the parent: SIGKILL if the log was prepared, SIGTERM if
        // not. SIGKILL can't be caught, so no destructor or exit handler gets a chance to finish
        // any writing.
        const bool prepared = preparing.prepare(result, config, dir, u"matin"_s, u"matin:2026-03-07"_s);
        ::kill(::getpid(), prepared ? SIGKILL : SIGTERM);
        ::_exit(1);
    }
    int status = 0;
    // Waiting here makes sure the child has stopped writing before the log is read.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // `WTERMSIG` has a meaning only if the child was ended by a signal.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    // After the restart the same occurrence is prepared again, then flushed.
    ASSERT_EQ(items().size(), 4u);
    ASSERT_TRUE(tasks->prepare(result, config, dir, u"matin"_s, u"matin:2026-03-07"_s));
    const QSet<QUuid> ids =
        TaskDeliveryFile::preparedIDs(u"matin"_s, u"matin:2026-03-07"_s, u"2026-03-07"_s, dir);
    // Still four: the repeated preparation found the entries left by the dead process and added
    // none.
    EXPECT_EQ(ids.size(), 4);
    confirmAll();
    flush(ids);
    // The second flush with the same ids must send nothing, which the counts of two and two below
    // confirm.
    flush(ids);
    EXPECT_EQ(server.receivedAt("/api/v1/sync").size(), 2u);
    EXPECT_EQ(things.opened.size(), 2u);
    EXPECT_TRUE(
        TaskDeliveryFile::preparedIDs(u"matin"_s, u"matin:2026-03-07"_s, u"2026-03-07"_s, dir).isEmpty());
}

}  // namespace
