/*
 * Tests how addresses, launch arguments, a second start and termination signals become actions of
 * the shell. An address is first parsed into a request; the shell then runs it against the
 * fixture's lock, main model and counters, which the tests read back. An ordinary quit must pass a
 * rule on the lock and the commitment, while termination does not. The launch tests claim the
 * place of the single instance through a fake channel, and at the end through the local socket
 * one. Where table rows share one shell, the counters they compare are set back before each row.
 */
#include <csignal>
#include <optional>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "app/ShellFixture.h"
#include "app/shell/Address.h"
#include "app/shell/Launch.h"
#include "app/shell/ShellExit.h"
#include "core/model/RitualTemplate.h"
#include "platform/linux/LocalSocketInstanceChannel.h"

namespace {

using Kind = AddressRequest::Kind;

// Leaves the other fields at their defaults, so a parse that fills in something the address did
// not give fails the comparison.
AddressRequest request(Kind kind)
{
    AddressRequest made;
    made.kind = kind;
    return made;
}

TEST(ShellAddress, ParsesTheTableOfHostsAndSkipsWhatIsNotOurs)
{
    // Both key and cle carry the signal's key, percent-decoded. An empty value, as in done?cle=,
    // gives no key at all, just like a missing one.
    auto done = [](std::optional<QString> key) {
        AddressRequest made = request(Kind::done);
        made.key = std::move(key);
        return made;
    };
    // Expected from ouvrir/x/stats?etape=2&icone=x&etape=3: only the last path component counts
    // and the first of two equal names wins. The values stay text here, so icone=x passes; turning
    // them into step numbers comes later, in stepIndex.
    AddressRequest stats = request(Kind::ouvrir);
    stats.lastComponent = QStringLiteral("stats");
    stats.etape = QStringLiteral("2");
    stats.icone = QStringLiteral("x");
    // The slash at the end of the address is dropped and %20 becomes a space.
    AddressRequest preview = request(Kind::apercu);
    preview.lastComponent = QStringLiteral("matin calme");

    const struct
    {
        const char* address;
        std::optional<AddressRequest> expected;
    } cases[] = {
        {"zelmar://done?cle=K", done(QStringLiteral("K"))},
        {"zelmar://done?key=K", done(QStringLiteral("K"))},
        {"zelmar://done?key=A&cle=B", done(QStringLiteral("A"))},
        {"zelmar://done?autre=1&cle=a%20b", done(QStringLiteral("a b"))},
        {"zelmar://done", done(std::nullopt)},
        {"zelmar://done?cle=", done(std::nullopt)},
        {"zelmar://essai", request(Kind::essai)},
        {"zelmar://essai-blocage", request(Kind::essaiBlocage)},
        {"zelmar://fin-essai", request(Kind::finEssai)},
        {"zelmar://apercu/matin%20calme/", preview},
        {"zelmar://apercu", request(Kind::apercu)},
        {"zelmar://ouvrir/x/stats?etape=2&icone=x&etape=3", stats},
        // Scheme and host compare exactly, letter case included.
        {"Zelmar://essai", std::nullopt},
        {"zelmar://Essai", std::nullopt},
        {"zelmar:essai", std::nullopt},
        {"zelmar://", std::nullopt},
        {"zelmar://ailleurs", std::nullopt},
        {"https://essai", std::nullopt},
        {"", std::nullopt},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Compares whole optionals: a skipped address must give nothing, not a request with empty
        // fields.
        EXPECT_EQ(Address::parse(QString::fromUtf8(c.address)), c.expected);
    }
}

TEST(ShellAddress, StepNumbersCountFromOneWithinTheSteps)
{
    // Numbers are 1-based in addresses and 0-based in the result: with three steps, 3 gives index
    // 2, while 0 and 4 fall outside. The twenty-digit number does not fit in 64 bits and must give
    // nothing rather than wrap round to a valid step.
    const struct
    {
        std::optional<QString> text;
        std::optional<std::size_t> index;
    } cases[] = {
        {QStringLiteral("1"), 0},
        {QStringLiteral("3"), 2},
        {QStringLiteral("0"), std::nullopt},
        {QStringLiteral("4"), std::nullopt},
        {QStringLiteral("-1"), std::nullopt},
        {QStringLiteral("deux"), std::nullopt},
        {QStringLiteral("99999999999999999999"), std::nullopt},
        {std::nullopt, std::nullopt},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or(QStringLiteral("(none)")).toStdString());
        EXPECT_EQ(Address::stepIndex(c.text, 3), c.index);
    }
}

class ShellAddressHandling : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        // After the push the ritual holds three steps, which the tables below rely on: 3 is the
        // last valid number and 4 is one too many.
        armRitual([](Config& config) {
            config.steps.push_back(Step());
            config.requiredSteps = 2;
        });
    }
};

TEST_F(ShellAddressHandling, EachAddressRunsInOrderAndAMalformedOneDoesNotStopTheRest)
{
    shell().openAddresses({QStringLiteral("zelmar://done?key=A&cle=B"),
                           QStringLiteral("nimporte quoi"),
                           QStringLiteral("zelmar://essai"),
                           QStringLiteral("zelmar://essai-blocage"),
                           QStringLiteral("zelmar://done")});
    // Both signals arrive, in the order of the list. The one without a key is passed on as
    // nullopt, not dropped, so it is the lock that judges it.
    EXPECT_EQ(lock.signalKeys, (std::vector<std::optional<QString>>{QStringLiteral("A"), std::nullopt}));
    EXPECT_EQ(lock.locks, std::vector<bool>{true});
    EXPECT_EQ(lock.blockTrials, 1);
}

TEST_F(ShellAddressHandling, TheRunningInstanceTakesOnlyAddressesItActsOn)
{
    // These requests come in through the instance channel, so the shell is started first, unlike
    // the tests that call openAddresses directly.
    shell().start(LaunchOptions::fromArguments({QStringLiteral("zelmar")}));
    FakeInstanceChannel& instance = fakes->instance();
    // An unknown host and an address without // are both turned down, and the refusal is returned
    // to the channel instead of being swallowed.
    EXPECT_FALSE(instance.receive(QStringLiteral("zelmar://inconnu")));
    EXPECT_FALSE(instance.receive(QStringLiteral("zelmar:sans-hote")));
    EXPECT_TRUE(instance.receive(QStringLiteral("zelmar://essai")));
    EXPECT_EQ(lock.locks, std::vector<bool>{true});
}

TEST_F(ShellAddressHandling, EndOfTestOnlyEndsATestLock)
{
    // The middle row matters most: a lock that is up but is no test must survive fin-essai, or an
    // address could end the morning lock.
    const struct
    {
        bool locked;
        bool test;
        int ended;
    } cases[] = {{true, true, 1}, {true, false, 0}, {false, false, 0}};

    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locked << c.test);
        lock.locked = c.locked;
        lock.test = c.test;
        lock.testsEnded = 0;
        shell().openAddresses({QStringLiteral("zelmar://fin-essai")});
        EXPECT_EQ(lock.testsEnded, c.ended);
    }
}

TEST_F(ShellAddressHandling, OpenSetsThePageAndStepsAndShowsTheWindowOnlyWithoutALock)
{
    const std::vector<Step>& steps = store->config().steps;

    const struct
    {
        const char* address;
        bool locked;
        std::optional<Page> page;
        std::optional<QUuid> stats;
        std::optional<QUuid> icon;
        // How often this address shows the window. In the locked row it stays 0, although the page
        // and the icon step are still applied.
        int shown;
    } cases[] = {
        {"zelmar://ouvrir/stats?etape=2", false, Page::stats, steps[1].id, std::nullopt, 1},
        {"zelmar://ouvrir/stats?etape=0&icone=3", false, Page::stats, std::nullopt, steps[2].id, 1},
        {"zelmar://ouvrir/stats?etape=4", false, Page::stats, std::nullopt, std::nullopt, 1},
        // A wrong page keeps the page and still applies the steps.
        {"zelmar://ouvrir/nulle-part?etape=1", false, Page::journal, steps[0].id, std::nullopt, 1},
        {"zelmar://ouvrir/ritual?icone=1", true, Page::ritual, std::nullopt, steps[0].id, 0},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // The start value the unknown page nulle-part must leave in place.
        mainModel->navigation().setPage(Page::journal);
        // A random id comes first, so an expected nullopt proves that the address cleared the
        // step. The icon step is not set back: the third row expects none right after the second
        // has set steps[2].
        mainModel->ritualEditor().setStatsStepID(QUuid::createUuid());
        lock.locked = c.locked;
        shown = 0;
        shell().openAddresses({QString::fromUtf8(c.address)});
        EXPECT_EQ(mainModel->navigation().page(), c.page);
        EXPECT_EQ(mainModel->ritualEditor().statsStepID(), c.stats);
        EXPECT_EQ(mainModel->ritualEditor().iconStepID(), c.icon);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(ShellAddressHandling, PreviewShowsATemplateOnTheTemplatesPageOrElseTheMorningRitual)
{
    const RitualTemplate& first = RitualTemplate::all().front();
    mainModel->navigation().setPage(Page::today);
    // The known id leads to the templates page, and the title of the preview is the template's own
    // name.
    shell().openAddresses({QStringLiteral("zelmar://apercu/") + first.id});
    EXPECT_EQ(mainModel->navigation().page(), Page::templates);
    EXPECT_EQ(mainModel->looks().previewTitle(), first.name);
    EXPECT_EQ(shown, 1);

    // Set back from the templates page, so that finding today below shows the unknown template did
    // not change the page.
    mainModel->navigation().setPage(Page::today);
    lock.locked = true;
    shell().openAddresses({QStringLiteral("zelmar://apercu/inconnu")});
    EXPECT_EQ(mainModel->navigation().page(), Page::today);
    EXPECT_EQ(mainModel->looks().previewTitle(), QStringLiteral("Mon zelmar"));
    // The lock holds back the window, not the preview: the sheet is there all the same.
    ASSERT_NE(mainModel->sheets().preview(), nullptr);
    // Still the 1 of the first preview, since nothing was shown beside the lock.
    EXPECT_EQ(shown, 1);
}

TEST_F(ShellAddressHandling, QuitIsRefusedWhileLockedOrCommittedAndOtherwiseSavesFirst)
{
    Engagement running;
    running.since = fakes->clock().now().addDays(-1);
    running.until = fakes->clock().now().addDays(3);
    // Same start as the running one, but its end lies one second in the past. A commitment holds
    // the program only until its end, so this one no longer forbids quitting.
    Engagement over = running;
    over.until = fakes->clock().now().addSecs(-1);

    const struct
    {
        bool locked;
        std::optional<Engagement> commitment;
        bool allowed;
    } cases[] = {
        {false, std::nullopt, true},
        {true, std::nullopt, false},
        {false, running, false},
        {false, over, true},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locked << c.commitment.has_value());
        // The rule takes the moment as an argument and needs no shell; the steps below then go
        // through the shell itself.
        EXPECT_EQ(ShellExit::mayQuit(c.locked, c.commitment, fakes->clock().now()), c.allowed);
    }

    lock.locked = true;
    shell().requestQuit();
    EXPECT_EQ(quits, 0);
    // A refused quit must stop before the saving, not just before the end.
    EXPECT_EQ(lock.persisted, 0);

    lock.locked = false;
    shell().requestQuit();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(lock.persisted, 1);
    EXPECT_EQ(focusPaused, 1);

    // The termination signals cannot be refused.
    lock.locked = true;
    shell().terminate();
    // The counts run on from the accepted quit, 1 + 1 = 2: termination goes through with the lock
    // up, and it saves as well.
    EXPECT_EQ(quits, 2);
    EXPECT_EQ(lock.persisted, 2);
}

TEST(ShellSignals, ATerminationSignalArrivesOnTheEventLoop)
{
    TerminationSignals bridge;
    ASSERT_TRUE(bridge.isAvailable());
    // Attached before the first signal is raised, since a spy records only what is emitted after
    // it was made.
    QSignalSpy received(&bridge, &TerminationSignals::received);
    for (const int number : {SIGHUP, SIGTERM, SIGINT}) {
        // Caught by the bridge: the process goes on and the event loop hears of it.
        ASSERT_EQ(raise(number), 0);
        // wait() reports only what is emitted while it waits. A signal that was already recorded
        // before the call would make it time out, and the count covers that case.
        ASSERT_TRUE(received.wait(2000) || received.count() > 0);
        // Taking the entry out empties the spy, so the next number is judged by its own arrival.
        EXPECT_EQ(received.takeFirst().at(0).toInt(), number);
    }
}

TEST(ShellSignals, ProgramsStartedWhileTheSignalsAreCaughtCanBeTerminated)
{
    // The bridge has to exist before the child starts: a signal mask is inherited through fork and
    // exec, so a SIGTERM blocked here could stay blocked in the child.
    TerminationSignals bridge;
    ASSERT_TRUE(bridge.isAvailable());
    // A program run for a step, or one that runs a shortcut, as the session's end asks it to stop.
    QProcess child;
    // Thirty seconds outlast the ten-second wait below, so a child that finishes in time was ended
    // by terminate().
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    child.terminate();
    ASSERT_TRUE(child.waitForFinished(10000)) << "the child kept SIGTERM blocked";
    // Qt reports a process killed by a signal as CrashExit, so this is the expected end and not a
    // fault of the child.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
}

TEST(ShellLaunch, FlagsAreWholeArgumentsAnywhere)
{
    // The argument --essai=1 is neither the flag nor an address: it leaves no trace in the
    // options, and only the exact --essai counts.
    const LaunchOptions options = LaunchOptions::fromArguments({QStringLiteral("zelmar"),
                                                                QStringLiteral("zelmar://essai"),
                                                                QStringLiteral("--background"),
                                                                QStringLiteral("--essai=1"),
                                                                QStringLiteral("--essai")});
    EXPECT_TRUE(options.background);
    EXPECT_TRUE(options.essai);
    EXPECT_EQ(options.addresses, QStringList{QStringLiteral("zelmar://essai")});
    // The first argument is the program's name and is skipped, even when it looks like a flag.
    EXPECT_EQ(LaunchOptions::fromArguments({QStringLiteral("--background")}), LaunchOptions());
}

TEST(ShellLaunch, ASecondStartHandsOverAndABackgroundStartWaitsForTheOldOne)
{
    using Claim = InstanceChannel::Claim;

    // When the claim is taken, a start by hand sends its addresses, or show if it has none, and
    // exits. A background start sends quit instead and claims again: it runs if that second claim
    // is first and exits if it is not.
    const struct
    {
        const char* name;
        QStringList arguments;
        // The two failures lead to different ends: after failed the program runs without a
        // channel, after blocked it does not run.
        Result<Claim, InstanceChannel::Failure> claim;
        Launch::Decision decision;
        // The exact messages, in order. An empty list means the running instance was not
        // contacted.
        QStringList sent;
        // False when the other side does not take the message. A start by hand then reports a
        // failed hand-over, while a background start just exits.
        bool answering = true;
        // The result of the second claim, after quit was sent. Left empty, it keeps the fake's own
        // behaviour, where the old instance stays.
        std::optional<Result<Claim, InstanceChannel::Failure>> afterQuit = std::nullopt;
    } cases[] = {
        {"first", {QStringLiteral("z")}, Claim::first, Launch::Decision::run, {}},
        {"by hand", {QStringLiteral("z")}, Claim::taken, Launch::Decision::exit, {QStringLiteral("show")}},
        {"address",
         {QStringLiteral("z"), QStringLiteral("zelmar://essai")},
         Claim::taken,
         Launch::Decision::exit,
         {QStringLiteral("zelmar://essai")}},
        // Started for a trial while running (from a launcher or a shortcut): the running one locks.
        {"trial while running",
         {QStringLiteral("z"), QStringLiteral("--essai")},
         Claim::taken,
         Launch::Decision::exit,
         {QStringLiteral("zelmar://essai")}},
        {"background, old one quit",
         {QStringLiteral("z"), QStringLiteral("--background")},
         Claim::taken,
         Launch::Decision::run,
         {QStringLiteral("quit")},
         true,
         Claim::first},
        {"background, none running",
         {QStringLiteral("z"), QStringLiteral("--background")},
         Claim::first,
         Launch::Decision::run,
         {}},
        // Whether another start owns the store cannot be told: none runs, and a running one is left alone.
        {"lock blocked",
         {QStringLiteral("z")},
         make_unexpected(InstanceChannel::Failure::blocked),
         Launch::Decision::lockBlocked,
         {}},
        {"lock blocked, background",
         {QStringLiteral("z"), QStringLiteral("--background")},
         make_unexpected(InstanceChannel::Failure::blocked),
         Launch::Decision::lockBlocked,
         {}},
        // The old instance refused to quit (a lock is up): two owners of the store must never run.
        {"background, old one stays",
         {QStringLiteral("z"), QStringLiteral("--background")},
         Claim::taken,
         Launch::Decision::exit,
         {QStringLiteral("quit")}},
        {"no channel",
         {QStringLiteral("z")},
         make_unexpected(InstanceChannel::Failure::failed),
         Launch::Decision::run,
         {}},
        // What the running instance does not take is not lost in silence.
        {"address not taken",
         {QStringLiteral("z"), QStringLiteral("zelmar://essai")},
         Claim::taken,
         Launch::Decision::handOverFailed,
         {QStringLiteral("zelmar://essai")},
         false},
        {"show not taken",
         {QStringLiteral("z")},
         Claim::taken,
         Launch::Decision::handOverFailed,
         {QStringLiteral("show")},
         false},
        {"background, nobody answers",
         {QStringLiteral("z"), QStringLiteral("--background")},
         Claim::taken,
         Launch::Decision::exit,
         {QStringLiteral("quit")},
         false},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeInstanceChannel channel;
        channel.setClaim(c.claim);
        if (c.afterQuit) {
            channel.setClaimAfterQuit(*c.afterQuit);
        }
        channel.setAnswering(c.answering);
        EXPECT_EQ(Launch::claim(channel, LaunchOptions::fromArguments(c.arguments)), c.decision);
        EXPECT_EQ(channel.sent(), c.sent);
    }
}

TEST(ShellLaunch, TheLoginStartRunsOverALockFileThatNoInstanceHolds)
{
    // An empty lock file, as a crash while it was being written leaves it, and no instance running.
    QTemporaryDir runtime;
    // The socket's folder and the store's folder are kept apart; the lock file lies in the
    // store's.
    QTemporaryDir data;
    const QString store = data.filePath(QStringLiteral("Zelmar"));
    ASSERT_TRUE(QDir().mkpath(store));
    QFile lock(store + QStringLiteral("/instance.lock"));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    // What remains is a file of zero bytes that nobody holds. Its mere existence must not pass for
    // a running instance, or the login start would exit with no program running.
    lock.close();

    LocalSocketInstanceChannel channel(runtime.path(), store);
    EXPECT_EQ(
        Launch::claim(channel,
                      LaunchOptions::fromArguments({QStringLiteral("z"), QStringLiteral("--background")})),
        Launch::Decision::run);
}

}  // namespace
