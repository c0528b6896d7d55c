// The self-check's groups on a store of the test's own: they hold against the real services, and they do not
// hold on a fixture that breaks what they check.

#include "app/selfcheck/CheckGroups.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/selfcheck/CheckRun.h"
#include "app/selfcheck/TaskFixtures.h"
#include "core/Paths.h"
#include "core/connections/LifeOSTasks.h"
#include "core/store/LocalSecret.h"
#include "core/store/Seal.h"
#include "core/store/SealKey.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/linux/NetworkHttpClient.h"
#include "platform/linux/SystemClock.h"

using namespace Qt::Literals::StringLiterals;

namespace {

/// Hands every request on without its query: the day filter and the page offset never reach the service.
class QueryLosingClient final : public HttpClient
{
public:
    // The inner client is held by reference and must outlive this one. The fixture below declares
    // `client` before `lossy`, so the wrapper is destroyed first.
    explicit QueryLosingClient(HttpClient& inner)
        : m_inner(inner)
    {}

    void send(const QUrl& origin,
              const HttpRequest& request,
              QObject* context,
              std::function<void(HttpReply)> done) override
    {
        // The request comes in as const, so a copy loses its query while its method, path, headers
        // and body go on as they were.
        HttpRequest bare = request;
        bare.query.clear();
        // `done` is handed to the inner client, which answers the caller directly: replies are
        // left untouched and only the way out is altered.
        m_inner.send(origin, bare, context, std::move(done));
    }

private:
    HttpClient& m_inner;
};

// A struct, because the helpers and lambdas below reach into the fixture through a
// `CheckGroupsTest&`. Protected members would be out of reach from there, even inside a TEST_F
// body, whose class merely derives from this one.
struct CheckGroupsTest : public ::testing::Test
{
    // GoogleTest does not run a test's body when SetUp() fails fatally, so no group ever runs
    // without a valid folder.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        // The address is noted before ownership moves into the client. `network` is therefore
        // valid exactly as long as `client` lives, and is never deleted here.
        auto owned = std::make_unique<ReliabilityNetwork>();
        network = owned.get();
        client = std::make_unique<NetworkHttpClient>(std::move(owned));
        openRun(*client);
    }

    /// A check run over `through` on a store of its own, with LifeOS switched on and two tasks queued, and
    /// the fake network as it starts.
    void openRun(HttpClient& through)
    {
        // The old run goes before the network is reset and before its successor is built.
        // Assigning over it further down would construct the new run first, and for a moment two
        // runs would share one keychain and one network.
        run.reset();
        // The network outlives the runs, so its table of answers, default reply, hook and record
        // are all put back here. Otherwise the successes installed by one broken fixture would
        // still be answering during the next one.
        network->setResponses({});
        network->setReply(ReliabilityNetwork::Reply());
        network->setBeforeReply(nullptr);
        network->clearRecorded();
        Store::Setup setup;
        setup.paths = Paths::under(folder.path());
        // The counter gives each run a store directory of its own: SetUp() opens check-1, and the
        // first pass of a loop that calls openRun() again gets check-2. Nothing saved by an
        // earlier run is read back by a later one.
        setup.directory = folder.filePath(u"check-%1"_s.arg(++opened));
        setup.ignoreEngagementFile = true;
        run = std::make_unique<CheckRun>(setup, keychain, clock, *network, through);
        // This is a copy: the edits below reach the store through update(), and a refused update
        // is a fatal failure.
        Config config = run->store().config();
        config.lifeOSEnabled = true;
        config.lifeOSKey = u"sample-token-unused-here"_s;
        ASSERT_TRUE(run->store().update(config));
        // This is the run's own reset(), called on a living object. `run.reset()` at the top is
        // the smart pointer's and destroys the run, so the two must not be mixed up.
        run->reset();
    }

    // An empty list also comes from a run that reported nothing, so the tests that use it pair it
    // with a count or with a name that must be present.
    std::vector<QString> failed() const
    {
        std::vector<QString> names;
        for (const auto& [name, passed] : run->results()) {
            if (!passed) {
                names.push_back(name);
            }
        }
        return names;
    }

    // Members are destroyed in reverse order of declaration: the run goes first, then the clients,
    // the clock and the keychain it was given, and last the folder its files are in. Keep `run`
    // below whatever it refers to.
    QTemporaryDir folder;
    FakeKeychain keychain;
    SystemClock clock;
    // Borrowed from `client`, which owns it.
    ReliabilityNetwork* network = nullptr;
    std::unique_ptr<NetworkHttpClient> client;
    // Set by the fixtures that drop the query. It is a member, not a local of their lambdas,
    // because the run still refers to it when the results are read after the lambda has returned.
    std::unique_ptr<QueryLosingClient> lossy;
    std::unique_ptr<CheckRun> run;
    int opened = 0;
};

// All groups share one run here, so each also has to cope with the state its predecessors left in
// the store and on the network.
TEST_F(CheckGroupsTest, EveryGroupHoldsOneAfterTheOther)
{
    for (const CheckGroups::Group& group : CheckGroups::inOrder()) {
        group.run(*run);
    }
    // The count catches a group that stops early or loses a check, which the list of failures
    // alone would not show. Results are looked up by name, so a new check has to bring a new name
    // and raise this number.
    EXPECT_EQ(run->results().size(), 99U);
    EXPECT_EQ(failed(), std::vector<QString>());
}

/// A fixture that breaks what a group checks, and the checks that must then fail.
struct BrokenFixture
{
    // Shown through SCOPED_TRACE beside each failure, since all fixtures run inside a single test.
    const char* what;
    std::function<void(CheckGroupsTest&)> breakAndRun;
    // Names that must be present and false. Other checks of the same group are not looked at and
    // may go either way.
    std::vector<QString> turnFalse;
};

/// Whatever a group asks, the service confirms: the failures it expects never come.
void answerEverythingWithSuccess(CheckGroupsTest& test)
{
    // Built once, so each request to the tasks address gets the same receipt with the same
    // identifier, whatever key the request carried.
    const auto confirmed =
        ReliabilityNetwork::Reply::withStatus(200, CheckRun::replayReceipt(QUuid::createUuid()));
    // Paths outside this table fall back on the default reply, which openRun() has set to a lost
    // connection.
    test.network->setResponses({
        {u"/api/v1/tasks"_s, confirmed},
        {QString::fromLatin1(LifeOSTasks::plannerEndpoint), ReliabilityNetwork::Reply::withStatus(200, "{}")},
        {u"/hook"_s, ReliabilityNetwork::Reply::withStatus(200)},
        {u"/v1/models"_s,
         ReliabilityNetwork::Reply::withStatus(200, R"({"data":[{"id":"fictional-model"}]})")},
        {u"/v1/messages"_s,
         ReliabilityNetwork::Reply::withStatus(
             200, R"({"content":[{"type":"text","text":"Bilan fictif"}],"stop_reason":"end_turn"})")},
    });
}

/// A plain file where the check expects to make the folder `name` of the throw-away folder.
void occupyCheckFolder(CheckGroupsTest& test, const char* name)
{
    // Building a QFile touches nothing on disk, so the path can be named before the next line
    // makes the folder around it.
    QFile file(QDir(test.run->folder()).filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(QDir().mkpath(test.run->folder()));
    // A file holding the name stops a folder from being made there whatever rights the user has,
    // whereas removed write permission would not stop root.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("in the way");
}

/// A Todoist that takes every key for a user's and answers every command with a success that confirms none.
void acceptEveryTodoistKey(CheckGroupsTest& test)
{
    // Both answers are a plain 200: the user request gets an id whatever the key, and the sync
    // request gets an empty object, which names no command.
    test.network->setResponses({
        {u"/api/v1/user"_s, ReliabilityNetwork::Reply::withStatus(200, R"({"id":"someone"})")},
        {u"/api/v1/sync"_s, ReliabilityNetwork::Reply::withStatus(200, "{}")},
    });
}

// The first field is true for each status and only the code differs: 0 gives true with "ok", 5
// gives true with "permission". A refusal therefore reads as a consent.
LocalDeliveries::Permission consentForAnyStatus(int status)
{
    return {true, status == 0 ? u"ok"_s : u"permission"_s};
}

// The kind is ignored, so each connection claims to drive Notes, which the check on the permitted
// targets has to turn down.
QStringList notesDrivesEverything(ConnectionKind)
{
    return {u"com.apple.Notes"_s};
}

TEST_F(CheckGroupsTest, EachGroupFailsOnAFixtureThatBreaksWhatItChecks)
{
    // Each entry breaks one thing and then runs one group. The lambdas receive the fixture as a
    // parameter and capture nothing, so the table can be built before any run it is used on.
    const std::vector<BrokenFixture> fixtures{
        {"a delivery that never fails",
         [](CheckGroupsTest& test) {
             // The answers go in after openRun(), which empties the table, and before the group
             // sends its first request.
             answerEverythingWithSuccess(test);
             CheckGroups::lifeOSFailures(*test.run);
         },
         {u"rate_limit_stops_batch"_s,
          u"rate_limit_has_specific_diagnostic"_s,
          u"http_401_keeps_queue_and_stops_batch"_s,
          u"http_503_specific_diagnostic"_s,
          u"network_loss_has_network_diagnostic"_s}},
        {"a network that never times out, refuses or drops",
         [](CheckGroupsTest& test) {
             answerEverythingWithSuccess(test);
             CheckGroups::networkFailures(*test.run);
         },
         {u"timeout_keeps_requests_and_network_diagnostic"_s,
          u"slow_connection_repeated_send_does_not_duplicate"_s,
          u"planner_http_401_keeps_queue_and_diagnostic"_s,
          u"planner_http_429_keeps_queue_and_diagnostic"_s,
          u"planner_http_503_keeps_queue_and_diagnostic"_s}},
        // No request is ever made, and the first delivery ends at once: the wait for its request is over
        // then, not only at its deadline.
        {"a switched-off LifeOS connection",
         [](CheckGroupsTest& test) {
             // openRun() has just switched LifeOS on, so the fixture has to switch it off again in
             // the store before the group starts.
             Config config = test.run->store().config();
             config.lifeOSEnabled = false;
             ASSERT_TRUE(test.run->store().update(config));
             CheckGroups::networkFailures(*test.run);
         },
         {u"timeout_keeps_requests_and_network_diagnostic"_s,
          u"slow_connection_repeated_send_does_not_duplicate"_s,
          u"planner_http_429_keeps_queue_and_diagnostic"_s}},
        {"services that always answer yes",
         [](CheckGroupsTest& test) {
             answerEverythingWithSuccess(test);
             CheckGroups::serviceProbes(*test.run);
         },
         {u"webhook_http_500_honest_result"_s,
          u"claude_refusal_clears_verified_models"_s,
          u"claude_review_empty_honest_result"_s,
          u"claude_review_refusal_honest_result"_s,
          u"claude_review_http_failure_honest_result"_s}},
        {"a transport that loses the day filter",
         [](CheckGroupsTest& test) {
             // A run keeps the client it was built with, so losing the query takes a second
             // openRun() over the wrapper. No living run uses the previous wrapper at this point,
             // since the loop has just opened one over `client`.
             test.lossy = std::make_unique<QueryLosingClient>(*test.client);
             test.openRun(*test.lossy);
             CheckGroups::lifeOSOverview(*test.run);
         },
         {u"lifeos_overview_requires_day_filter_on_both_requests"_s,
          u"lifeos_day_pagination_preserves_all_slots"_s}},
        {"a consent table that takes every status for a consent",
         [](CheckGroupsTest& test) {
             // This entry point takes the status table and the target list as functions, so the
             // fixture breaks the rule itself and needs no altered reply from the network.
             CheckGroups::automationPermissionOf(*test.run, &consentForAnyStatus, &notesDrivesEverything);
         },
         {u"apple_permission_denied"_s,
          u"apple_permission_consent"_s,
          u"apple_permission_closed"_s,
          u"apple_permission_unknown"_s,
          u"apple_permission_targets_only_notes_and_messages"_s}},
        {"plain files where the restore, the evidence and the journey keep their stores",
         [](CheckGroupsTest& test) {
             // The three names must match the folders the group makes under run->folder(). With
             // another name the file would block nothing and the checks would hold.
             for (const char* name : {"sealed-recovery", "connection-evidence", "setup-journey"}) {
                 occupyCheckFolder(test, name);
             }
             CheckGroups::cloudRestoreAndJourney(*test.run);
         },
         {u"cloud_restore_sealed_files_survive_native_restart"_s,
          u"connection_stages_survive_native_restart"_s,
          u"journey_setup_reopens_at_saved_stage_and_hour"_s}},
        {"a Todoist that accepts every key and confirms no command",
         [](CheckGroupsTest& test) {
             // The preparation comes first and the accepting answers right after it, so they are
             // the ones in force when the connector group starts.
             CheckGroups::prepareTaskChecks(*test.run);
             acceptEveryTodoistKey(test);
             CheckGroups::todoistConnector(*test.run);
         },
         {u"todoist_auth_denied_not_confirmed"_s,
          u"todoist_auth_empty_user_not_confirmed"_s,
          u"todoist_retry_same_command_then_confirmed"_s}},
        {"a plain file where the preparations are kept",
         [](CheckGroupsTest& test) {
             occupyCheckFolder(test, "route-preparation");
             CheckGroups::taskPreparation(*test.run);
         },
         {u"task_prepared_before_delivery_survives_service_restart"_s,
          u"task_reprepare_same_occurrence_keeps_request_identity"_s,
          u"task_automatic_batch_scoped_to_completed_occurrence"_s}},
        {"a transport that loses the project cursor",
         [](CheckGroupsTest& test) {
             test.lossy = std::make_unique<QueryLosingClient>(*test.client);
             test.openRun(*test.lossy);
             CheckGroups::todoistProjects(*test.run);
         },
         {u"todoist_projects_read_pagination_and_personal_projects"_s}},
        {"a plain file where the stopped batch is kept",
         [](CheckGroupsTest& test) {
             occupyCheckFolder(test, "live-export-stop");
             CheckGroups::taskGlobalStop(*test.run);
         },
         {u"task_global_stop_during_batch_holds_following_requests"_s}},
    };
    for (const BrokenFixture& fixture : fixtures) {
        SCOPED_TRACE(fixture.what);
        // A fresh store and a reset network for each fixture, so a failure can be put down to the
        // break that was just made.
        openRun(*client);
        // The fixture may replace `run` by calling openRun() itself, so the results are read
        // through the member afterwards and not through a reference taken earlier.
        fixture.breakAndRun(*this);
        for (const QString& name : fixture.turnFalse) {
            // A missing name is told apart from a false one: a group that ended before its check
            // proves nothing. The assertion is fatal because at() throws on an absent key.
            ASSERT_TRUE(run->results().contains(name)) << name.toStdString();
            EXPECT_FALSE(run->results().at(name)) << name.toStdString();
        }
    }
}

/// Each file and folder under `root` by relative path, with its bytes.
std::map<QString, QByteArray> userSecretsTree(const QString& root)
{
    std::map<QString, QByteArray> entries;
    // Hidden entries count because the user's files sit under .local and .config, which a plain
    // listing would pass over.
    QDirIterator it(
        root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A folder cannot be opened for reading, so it is recorded as the word "folder":
        // .local/share maps to that, while a file maps to its bytes. An added empty folder
        // therefore shows up too.
        entries[QDir(root).relativeFilePath(file.fileName())] =
            file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("folder");
    }
    return entries;
}

/// Points the user's locations at a home of the test's own while it lives.
class FakeUserHome
{
public:
    FakeUserHome()
    {
        // HOME becomes the temporary folder itself and the two XDG variables folders below it.
        // They are set as well because inherited values would otherwise take precedence over HOME.
        for (const auto& [name, below] : {std::pair{"HOME", ""},
                                          std::pair{"XDG_DATA_HOME", "/.local/share"},
                                          std::pair{"XDG_CONFIG_HOME", "/.config"}}) {
            // The old value is saved before it is overwritten. An unset variable is kept as
            // nullopt, distinct from one set to an empty string.
            m_saved.emplace_back(
                name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            qputenv(name, (m_home.path() + QLatin1String(below)).toUtf8());
        }
    }

    // The variables are restored here, before the members are destroyed, so the environment no
    // longer names the temporary home when that is deleted.
    ~FakeUserHome()
    {
        for (const auto& [name, value] : m_saved) {
            if (value) {
                qputenv(name, *value);
            } else {
                // A variable that was unset is removed again; setting it to an empty string would
                // leave it defined.
                qunsetenv(name);
            }
        }
    }

    // A copy would restore the environment a second time, possibly over a later change.
    FakeUserHome(const FakeUserHome&) = delete;
    FakeUserHome& operator=(const FakeUserHome&) = delete;

    QString path() const { return m_home.path(); }

private:
    // Declared first, so the folder exists when the constructor's body builds the paths from it.
    QTemporaryDir m_home;
    // The names are string literals, which last as long as the program, so bare pointers are
    // enough.
    std::vector<std::pair<const char*, std::optional<QByteArray>>> m_saved;
};

TEST_F(CheckGroupsTest, TheSealedRestoreKeepsItsKeyInTheThrowAwayFolder)
{
    // A user's home with a store, its seal key and a keyring item of the same store.
    const FakeUserHome home;
    // Asked once the fake home is in place: before that, these would be the real user's locations
    // and the writes below would land there.
    const Paths user = Paths::standard();
    ASSERT_TRUE(QDir().mkpath(user.storeDirectory()));
    const LocalSecret userSecrets(user.secretsDirectory(), keychain);
    const QString account = Seal::account(user.storeDirectory());
    ASSERT_TRUE(userSecrets.write("clé de la personne", QString::fromLatin1(Seal::keyService), account));
    // The keyring item has the same service and account as the file but another value, so a change
    // to either one is visible by itself.
    keychain.put(QString::fromLatin1(Seal::keyService), account, "clé du trousseau de la personne");
    // Both pictures are taken after the user's items are written and before the group runs, so a
    // later difference comes from the group.
    const auto homeBefore = userSecretsTree(home.path());
    const auto keyringBefore = keychain.items();

    CheckGroups::cloudRestoreAndJourney(*run);

    EXPECT_EQ(userSecretsTree(home.path()), homeBefore);
    EXPECT_EQ(keychain.items(), keyringBefore);
    EXPECT_EQ(failed(), std::vector<QString>());
    // Shows that the group got as far as its sealed restore; an untouched home would prove nothing
    // if it had not.
    EXPECT_TRUE(run->results().contains(u"cloud_restore_sealed_undo_survives_native_restart"_s));
    // The sealed folder's key is in the throw-away folder's own secrets.
    const LocalSecret checkSecrets(run->setup().paths.secretsDirectory(), keychain);
    // The account is derived from the store's folder, so the lookup has to name the very folder
    // the group sealed.
    EXPECT_TRUE(checkSecrets.read(QString::fromLatin1(Seal::keyService),
                                  Seal::account(QDir(run->folder()).filePath(u"sealed-recovery"_s))));
}

TEST_F(CheckGroupsTest, AWaitThatRunsOutReportsFalse)
{
    // The condition is never met, so the wait has to end by its 20 ms limit and say so, without
    // hanging.
    EXPECT_FALSE(run->waitUntil([] { return false; }, std::chrono::milliseconds(20)));
    EXPECT_TRUE(run->waitUntil([] { return true; }, std::chrono::milliseconds(20)));
}

}  // namespace
