/*
 * Checks the deliveries that go through osascript, and the outlets built on them, without touching
 * a real application. A small shell script stands first and alone on PATH: it saves its arguments
 * to a file and ends as the environment tells it, so a test sets the answer, makes the call, then
 * reads what was passed. The first fixture covers notes, the partner message and the consent
 * check. The second adds the store, task connections, backup job and notifications, and judges
 * results mainly by the connection log.
 */
#include "app/services/local/LocalDeliveries.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ServicesFixture.h"
#include "app/services/local/AppleScripts.h"
#include "app/services/local/CloudBackupJob.h"
#include "app/services/local/LocalOutlets.h"
#include "app/services/tasks/RemindersStore.h"
#include "app/services/tasks/SchemeHandlers.h"
#include "app/services/tasks/TaskConnections.h"
#include "core/cloud/CloudBackup.h"
#include "platform/NotificationPoster.h"
#include "platform/fake/FakeNotificationScheduler.h"

using namespace Qt::StringLiterals;

namespace {

/// An `osascript` that writes its arguments, each ended by a NUL, to $FAKE_OSA_LOG, prints $FAKE_OSA_OUT and
/// ends with $FAKE_OSA_STATUS, after $FAKE_OSA_SLEEP seconds when set.
constexpr char fakeOsaScript[] = R"(#!/bin/sh
for a in "$@"; do printf '%s\0' "$a"; done > "$FAKE_OSA_LOG"
[ -n "$FAKE_OSA_SLEEP" ] && sleep "$FAKE_OSA_SLEEP"
printf '%s' "$FAKE_OSA_OUT"
exit "${FAKE_OSA_STATUS:-0}"
)";

// Stands for a system where no application handles any scheme: opening a link fails before the
// call returns.
class NoSchemeHandlers final : public SchemeHandlers
{
public:
    std::optional<QString> handler(const QString&) const override { return std::nullopt; }

    void open(const QUrl&, QObject*, std::function<void(bool)> done) override { done(false); }
};

class LocalDeliveriesTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        // The environment belongs to the whole process, so PATH is kept here and put back in
        // TearDown for the tests that follow.
        savedPath = qgetenv("PATH");
        QDir(bin.path()).mkpath(u"with"_s);
        QDir(bin.path()).mkpath(u"without"_s);
        QFile script(bin.path() + u"/with/osascript"_s);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(fakeOsaScript);
        // Closing writes the text out before the script is run; Linux also refuses to execute a
        // file that is still open for writing.
        script.close();
        ASSERT_TRUE(
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        qputenv("FAKE_OSA_LOG", QFile::encodeName(logPath()));
        installed(true);
        answer("", 0);
    }

    void TearDown() override
    {
        qputenv("PATH", savedPath);
        qunsetenv("FAKE_OSA_LOG");
        qunsetenv("FAKE_OSA_OUT");
        qunsetenv("FAKE_OSA_STATUS");
        qunsetenv("FAKE_OSA_SLEEP");
        ServicesFixture::TearDown();
    }

    // PATH is replaced, not extended, so an osascript installed on the machine cannot be picked
    // up. The "without" folder stays empty, which makes the program missing.
    void installed(bool present)
    {
        qputenv("PATH", QFile::encodeName(bin.path() + (present ? u"/with"_s : u"/without"_s)));
    }

    // Sets what the script prints and its exit status. Both travel through the environment, so
    // this must come before the call that starts the script.
    static void answer(const QByteArray& out, int status)
    {
        qputenv("FAKE_OSA_OUT", out);
        qputenv("FAKE_OSA_STATUS", QByteArray::number(status));
    }

    QString logPath() const { return bin.path() + u"/arguments"_s; }

    /// The arguments of the last run; nothing when the program did not run.
    std::optional<QStringList> arguments() const
    {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly)) {
            return std::nullopt;
        }
        // Each argument ends with a NUL, so the split leaves one empty piece too many: "-e", NUL,
        // "x", NUL gives "-e", "x" and "", and the last is dropped. An empty last argument still
        // survives.
        QStringList list = QString::fromUtf8(file.readAll()).split(QChar(u'\0'));
        list.removeLast();
        // Reading consumes the log, so a later call reports only a run that happened since. Call
        // it once per run and keep the result.
        file.remove();
        return list;
    }

    /// The values after the script's lines.
    std::optional<QStringList> values() const
    {
        std::optional<QStringList> all = arguments();
        if (!all) {
            return std::nullopt;
        }
        // The first "--" separates the script's own lines from the data. Without one the list is
        // empty, which differs from the nullopt of a program that did not run.
        const qsizetype end = all->indexOf(u"--"_s);
        return end < 0 ? QStringList() : all->mid(end + 1);
    }

    // Turns a call that answers through a callback into a plain result. An answer given at once or
    // later both work; if none comes, the expectation fails and the result is false.
    bool sync(const std::function<void(std::function<void(bool)>)>& call)
    {
        std::optional<bool> outcome;
        call([&](bool ok) { outcome = ok; });
        EXPECT_TRUE(waitFor([&] { return outcome.has_value(); }));
        return outcome.value_or(false);
    }

    QByteArray savedPath;
    QTemporaryDir bin;
    LocalDeliveries local;
};

TEST_F(LocalDeliveriesTest, NoteCarriesTheResultAsOneInertArgument)
{
    RitualResult result;
    result.day = u"2026-03-07"_s;
    RitualResult::Entry writing;
    writing.title = u"Écrire <vite>"_s;
    writing.text = u"Il a dit \"fin\" & tell app \"X\"\\\nligne 2"_s;
    RitualResult::Entry list;
    list.title = u"Liste"_s;
    list.kind = StepKind::bullets;
    list.items = QStringList{u"a<b"_s, u"c\"d"_s};
    // Text and items that are set but empty must give the heading alone, with no empty paragraph
    // or list.
    RitualResult::Entry bare;
    bare.title = u"Respirer"_s;
    bare.text = u""_s;
    bare.items = QStringList{};
    result.entries = {writing, list, bare};

    EXPECT_TRUE(sync([&](auto done) { local.appendToNotes(result, done); }));
    const std::optional<QStringList> all = arguments();
    ASSERT_TRUE(all);
    QStringList expected;
    for (const QString& line : AppleScripts::noteScript()) {
        expected << u"-e"_s << line;
    }
    // Markup characters are escaped and the line break becomes a br tag, while quotes and the
    // backslash pass unchanged: as a separate argument the text is never parsed as script, so they
    // need no escaping.
    expected
        << u"--"_s
        << u"<h1>Zelmar du 2026-03-07</h1><h3>✓ Écrire &lt;vite&gt;</h3><p>Il a dit \"fin\" &amp; tell app "
           "\"X\"\\<br>ligne 2</p><h3>✓ Liste</h3><ul><li>a&lt;b</li><li>c\"d</li></ul><h3>✓ Respirer</h3>"_s;
    EXPECT_EQ(*all, expected);
    // The script itself is fixed text: nothing of the result is in it.
    EXPECT_FALSE(AppleScripts::noteScript().join(u'\n').contains(u"Zelmar du"_s));
}

TEST_F(LocalDeliveriesTest, PartnerMessageAndHandle)
{
    // French uses the singular for 0 as well as 1, so the plural starts at 2.
    const QString singular =
        u"Zelmar : je viens d'utiliser un passage de secours au lieu de faire mon zelmar du matin "
        "(%1 restant ce mois). Tu peux me le rappeler 🙂"_s;
    const QString plural =
        u"Zelmar : je viens d'utiliser un passage de secours au lieu de faire mon zelmar du matin "
        "(%1 restants ce mois). Tu peux me le rappeler 🙂"_s;
    const std::pair<int, QString> cases[] = {
        {0, singular.arg(0)}, {1, singular.arg(1)}, {2, plural.arg(2)}, {5, plural.arg(5)}};
    for (const auto& [remaining, message] : cases) {
        SCOPED_TRACE(remaining);
        // The copy in the capture list is needed because lambdas could not capture structured
        // bindings before C++20.
        EXPECT_TRUE(sync([&, remaining = remaining](auto done) {
            local.notifyPartner(u"\"lea@example.com\"\\ "_s, remaining, done);
        }));
        // The message comes before the handle. Quotes and backslashes are stripped from the handle
        // but its trailing space stays, so this is not a general trim.
        EXPECT_EQ(values(), (QStringList{message, u"lea@example.com "_s}));
    }

    // A handle of nothing but quotes and backslashes sends nothing and fails at once.
    bool called = false;
    local.notifyPartner(u"\"\\\""_s, 1, [&](bool ok) {
        called = true;
        EXPECT_FALSE(ok);
    });
    // Checked without waiting: the refusal must arrive before notifyPartner returns. The settle
    // that follows gives a wrongly started script time to leave its log.
    EXPECT_TRUE(called);
    settle();
    EXPECT_FALSE(arguments());
}

TEST_F(LocalDeliveriesTest, ScriptFailuresAndMissingProgramAreFailures)
{
    RitualResult result;
    result.day = u"2026-03-07"_s;
    // The program runs but exits with 1, which both deliveries must report as a failure.
    answer("", 1);
    EXPECT_FALSE(sync([&](auto done) { local.appendToNotes(result, done); }));
    EXPECT_FALSE(sync([&](auto done) { local.notifyPartner(u"+33600000000"_s, 1, done); }));

    installed(false);
    // The status goes back to 0, so the failures below can only come from the missing program.
    answer("", 0);
    EXPECT_FALSE(sync([&](auto done) { local.appendToNotes(result, done); }));
    EXPECT_FALSE(sync([&](auto done) { local.notifyPartner(u"+33600000000"_s, 1, done); }));
    std::optional<LocalDeliveries::Permission> permission;
    // With no program to start, the answer comes within the call, so nothing is waited for.
    local.checkPermission(ConnectionKind::notes, [&](auto p) { permission = p; });
    EXPECT_EQ(permission, (LocalDeliveries::Permission{false, u"automation-unavailable"_s}));
}

TEST_F(LocalDeliveriesTest, ConsentCheck)
{
    // The script exits with 0 and the printed number decides. A trailing newline is accepted, as
    // in "-600\n", and both a number outside the table and text that is no number end as
    // automation-unavailable.
    const std::pair<QByteArray, LocalDeliveries::Permission> cases[] = {
        {"0", {true, u"ok"_s}},
        {"-1743", {false, u"permission"_s}},
        {"-1744", {false, u"consent-required"_s}},
        {"-600\n", {false, u"app-closed"_s}},
        {"-1728", {false, u"automation-unavailable"_s}},
        {"none", {false, u"automation-unavailable"_s}},
    };
    for (const auto& [out, expected] : cases) {
        SCOPED_TRACE(out.toStdString());
        answer(out, 0);
        std::optional<LocalDeliveries::Permission> permission;
        local.checkPermission(ConnectionKind::partner, [&](auto p) { permission = p; });
        ASSERT_TRUE(waitFor([&] { return permission.has_value(); }));
        EXPECT_EQ(*permission, expected);
        // Both application identifiers are passed to the script in this order, after the "--".
        EXPECT_EQ(values(), (QStringList{u"com.apple.MobileSMS"_s, u"com.apple.iChat"_s}));
    }

    // Only notes and partner drive an application.
    std::optional<LocalDeliveries::Permission> other;
    local.checkPermission(ConnectionKind::webhook, [&](auto p) { other = p; });
    EXPECT_EQ(other, (LocalDeliveries::Permission{false, u"automation-unavailable"_s}));
    EXPECT_FALSE(arguments());
}

TEST_F(LocalDeliveriesTest, AConsentQuestionPutInPlaceOfTheSystemsRunsNoScript)
{
    // Asked of the connection's applications, its answer goes through the same table; nothing is run.
    for (const bool osascript : {true, false}) {
        // The result must be the same with and without osascript on PATH, which shows that the
        // given question fully replaces the program.
        SCOPED_TRACE(osascript);
        installed(osascript);
        QStringList asked;
        std::optional<LocalDeliveries::Permission> permission;
        // The question answers on the spot, so permission is already set when checkPermission
        // returns. Its answer parameter hides the fixture's method of the same name.
        local.checkPermission(
            ConnectionKind::partner,
            [&asked](const QStringList& targets, QObject*, std::function<void(std::optional<int>)> answer) {
                asked = targets;
                answer(-1743);
            },
            [&](auto p) { permission = p; });
        EXPECT_EQ(permission, (LocalDeliveries::Permission{false, u"permission"_s}));
        EXPECT_EQ(asked, LocalDeliveries::bundleIDs(ConnectionKind::partner));
        EXPECT_FALSE(arguments());
    }

    // A question that could not be asked is no consent.
    std::optional<LocalDeliveries::Permission> unasked;
    local.checkPermission(
        ConnectionKind::notes,
        [](const QStringList&, QObject*, std::function<void(std::optional<int>)> answer) {
            answer(std::nullopt);
        },
        [&](auto p) { unasked = p; });
    EXPECT_EQ(unasked, (LocalDeliveries::Permission{false, u"automation-unavailable"_s}));
}

/// The outlets of a finished morning ritual, on a store whose cloud folder is in the test's home.
class LocalOutletsTest : public LocalDeliveriesTest
{
protected:
    // The base setup must come first: the store and the fake script have to exist before the
    // services are built on them.
    void SetUp() override
    {
        LocalDeliveriesTest::SetUp();
        cloud = paths.cloudFolder();
        tasks = std::make_unique<TaskConnections>(link(), handlers, reminders);
        backup = std::make_unique<CloudBackupJob>(*store, fakeClock, cloud);
        outlets = std::make_unique<LocalOutlets>(*store, *tasks, local, *backup, &poster);
    }

    // Waits for the end of a run, whatever its outcome. A caller has to read the log to learn
    // whether a copy was made.
    void runBackup()
    {
        bool done = false;
        backup->run([&] { done = true; });
        ASSERT_TRUE(waitFor([&] { return done; }));
    }

    // Order matters here: members are destroyed from last to first, so the outlets go before the
    // tasks, backup job and poster they were given, and the poster goes before its scheduler.
    FakeNotificationScheduler notifications;
    NotificationPoster poster{notifications, fakeClock};
    QString cloud;
    NoSchemeHandlers handlers;
    RemindersStore reminders;
    std::unique_ptr<TaskConnections> tasks;
    std::unique_ptr<CloudBackupJob> backup;
    std::unique_ptr<LocalOutlets> outlets;
};

TEST_F(LocalOutletsTest, HandoffsAreRecordedAndFailuresNeverShowAsSuccess)
{
    configure([](Config& c) {
        c.notesEnabled = true;
        c.partnerEnabled = true;
        c.partnerHandle = u"lea@example.com"_s;
    });
    RitualResult result;
    result.day = u"2026-03-07"_s;

    outlets->appendToNotes(result);
    ASSERT_TRUE(waitFor([&] { return logged(ConnectionKind::notes, u"handoff"_s).has_value(); }));
    EXPECT_EQ(logged(ConnectionKind::notes, u"handoff"_s)->outcome, ConnectionRecord::Outcome::success);

    installed(false);
    ASSERT_FALSE(OsaScript::available());
    ASSERT_TRUE(store->config().partnerEnabled);
    // No partner record may exist yet, or the wait below would end on an old one instead of this
    // call's.
    ASSERT_FALSE(logged(ConnectionKind::partner, u"handoff"_s));
    outlets->notifyPartner(store->config(), 2);
    ASSERT_TRUE(waitFor([&] { return logged(ConnectionKind::partner, u"handoff"_s).has_value(); }));
    EXPECT_EQ(logged(ConnectionKind::partner, u"handoff"_s)->outcome, ConnectionRecord::Outcome::failure);
    // A missing program is logged under the permission code, not under one of its own.
    EXPECT_EQ(logged(ConnectionKind::partner, u"handoff"_s)->code, u"permission"_s);

    // An answer for a handle the user has since replaced is dropped.
    const Config before = store->config();
    installed(true);
    // Slow enough that the settings change first, even when saving them runs the event loop.
    qputenv("FAKE_OSA_SLEEP", "0.5");
    // The call gets the earlier settings, with the old handle, while the store moves on to a new
    // one. That mismatch is what marks the answer as outdated.
    outlets->notifyPartner(before, 2);
    configure([](Config& c) { c.partnerHandle = u"+33600000000"_s; });
    ASSERT_EQ(store->config().partnerHandle, u"+33600000000"_s);
    // The store forgets the old partner's records; the late answer adds none.
    settle(1500);
    EXPECT_FALSE(logged(ConnectionKind::partner, u"handoff"_s));
}

TEST_F(LocalOutletsTest, ATaskDeliveryFailureIsPostedAsANotification)
{
    const QString message = u"Zelmar terminé, mais les envois n’ont pas pu être préparés."_s;
    outlets->reportUnprepared(message);
    // Looked up straight away, since the notice is posted before reportUnprepared returns.
    const NotificationRequest* notice = notifications.find(LocalOutlets::failureNotice);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->body, message);
    EXPECT_TRUE(notice->sound);

    // The message going away posts nothing.
    notifications.remove({LocalOutlets::failureNotice});
    // The earlier notice was removed first, so anything found after this call would be a new one.
    tasks->setMessage(QString());
    EXPECT_EQ(notifications.find(LocalOutlets::failureNotice), nullptr);
}

TEST_F(LocalOutletsTest, BackupAfterAMorningRitual)
{
    // No cloud drive yet: the switch alone is not enough.
    configure([](Config& c) { c.iCloudBackup = true; });
    runBackup();
    EXPECT_EQ(logged(ConnectionKind::icloud, u"copy"_s)->code, u"unconfigured"_s);

    // Only the parent of the backup folder is created. Its presence alone turns the result from
    // unconfigured into a real copy.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(cloud).absolutePath()));
    bool done = false;
    outlets->backup();
    // The job is still busy when backup returns, so the copy finishes later, through the event
    // loop.
    EXPECT_TRUE(backup->busy());
    backup->run([&] { done = true; });  // a second start while the first runs
    // The second start calls back at once instead of joining the first, so its callback does not
    // mean that a copy is ready.
    EXPECT_TRUE(done);
    ASSERT_TRUE(waitFor([&] { return !backup->busy(); }));
    const auto copy = logged(ConnectionKind::icloud, u"copy"_s);
    EXPECT_EQ(copy->outcome, ConnectionRecord::Outcome::success);
    EXPECT_EQ(copy->code, u"ok"_s);
    EXPECT_TRUE(CloudBackup::current(cloud));
    // A cleanup record would stand for a further step to report; a plain successful copy leaves
    // none.
    EXPECT_FALSE(logged(ConnectionKind::icloud, u"cleanup"_s));
    backup->verify();
    EXPECT_EQ(logged(ConnectionKind::icloud, u"verify"_s)->code, u"ok"_s);

    // The folder and its copy are still there, so the switch alone makes this run unconfigured.
    configure([](Config& c) { c.iCloudBackup = false; });
    runBackup();
    EXPECT_EQ(logged(ConnectionKind::icloud, u"copy"_s)->code, u"unconfigured"_s);
}

TEST_F(LocalOutletsTest, VerifyingAnEmptyBackupFolderIsAStorageFailure)
{
    // The folder exists but holds no copy, which verify must report as a storage failure and not
    // as a missing setup.
    ASSERT_TRUE(QDir().mkpath(cloud));
    backup->verify();
    const auto verify = logged(ConnectionKind::icloud, u"verify"_s);
    ASSERT_TRUE(verify);
    EXPECT_EQ(verify->outcome, ConnectionRecord::Outcome::failure);
    EXPECT_EQ(verify->code, u"storage"_s);
}

}  // namespace
