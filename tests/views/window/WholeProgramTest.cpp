/*
 * Builds the whole program over fake backends and checks that its parts are wired together. A test
 * first sets up the fakes, then calls program(), which assembles everything on its first use, and
 * reaches the pages, store and models through world(). The fakes stay in the test's hands, so it
 * can change a fact or raise a session event afterwards and see the program react. What the
 * program sends or tells its windows is read back from the same fakes.
 */
#include "app/composition/WholeProgram.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "app/composition/ProgramAssembly.h"
#include "app/lock/OutsideSteps.h"
#include "app/services/review/WeeklyReview.h"
#include "app/services/tasks/SchemeHandlers.h"
#include "app/viewmodels/pages/journal/WeeklyReviewSteps.h"
#include "app/viewmodels/pages/tasks/TaskDeliveryService.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/store/Store.h"
#include "platform/fake/FakeHttpClient.h"
#include "platform/fake/FakeLockWindowHost.h"
#include "platform/fake/FakePlatform.h"
#include "platform/fake/FakeSystemFacts.h"

using namespace Qt::StringLiterals;

namespace {

/// A desktop on which only Things takes addresses, and opens none.
class ThingsDesktop final : public SchemeHandlers
{
public:
    std::optional<QString> handler(const QString& scheme) const override
    {
        // An empty optional means that no application takes the scheme.
        return scheme == QStringLiteral("things") ? std::optional<QString>(QStringLiteral("things.desktop"))
                                                  : std::nullopt;
    }

    // Answers at once, before returning, that the address was not opened.
    void open(const QUrl&, QObject*, std::function<void(bool)> done) override { done(false); }
};

/// The whole program over stand-in backends, in a throw-away folder.
class WholeProgramTest : public ::testing::Test
{
protected:
    // A failure here keeps the test body from running, so no program is built on a folder that
    // does not exist.
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    // Built on the first call and kept, so handlers chosen after that call have no effect on it.
    WholeProgram& program()
    {
        if (!m_program) {
            ProgramBackends backends{
                Paths::under(root.path()), fakes->platform(), zone, windows, facts, http};
            backends.schemes = schemes;
            m_program = std::make_unique<WholeProgram>(std::move(backends));
        }
        return *m_program;
    }

    QTemporaryDir root;
    std::unique_ptr<FakePlatform> fakes = makeFakePlatform();
    QTimeZone zone = QTimeZone("Europe/Paris");
    FakeLockWindowHost windows;
    FakeSystemFacts facts;
    FakeHttpClient http;
    ThingsDesktop thingsDesktop;
    /// The task tools' handlers the program is given; null: the desktop's.
    SchemeHandlers* schemes = nullptr;

private:
    // Declared last so that it is destroyed first: the program still uses the fakes, the handlers
    // and the folder above while it shuts down.
    std::unique_ptr<WholeProgram> m_program;
};

TEST_F(WholeProgramTest, ThePagesReadTheMachineThroughTheBackends)
{
    // An identifier from the program's own list makes the second application below count as a
    // browser. The notes application does not, hence two applications but one browser.
    const QString browser = *OutsideSteps::knownBrowsers().cbegin();
    facts.running = QStringLiteral("/opt/zelmar");
    facts.installed = {QStringLiteral("/opt/zelmar"), QStringLiteral("/usr/bin/zelmar")};
    facts.notificationService = true;
    facts.apps = {{QStringLiteral("org.example.Notes"), QStringLiteral("Notes"), QString()},
                  {browser, QStringLiteral("Navigateur"), QString()}};

    PageContext& pages = program().world().pages();

    const InstallationChecks::Facts installation = pages.installation();
    EXPECT_EQ(installation.program, facts.running);
    EXPECT_EQ(installation.installedPrograms, facts.installed);
    EXPECT_FALSE(installation.startsWithSession);
    EXPECT_EQ(pages.notificationService(), std::optional<bool>(true));
    EXPECT_EQ(pages.applications().size(), 2U);
    ASSERT_EQ(pages.browsers().size(), 1U);
    EXPECT_EQ(pages.browsers().front().id, browser);
    // Every service a page reaches is there.
    EXPECT_NE(pages.mapTiles, nullptr);
    EXPECT_NE(pages.tasks, nullptr);
    EXPECT_NE(pages.http, nullptr);
    EXPECT_TRUE(pages.openFeedback);
    EXPECT_TRUE(pages.relaunch);
    EXPECT_TRUE(pages.openAddress);
    // No keyboard-grab list in this session: nothing to ask again.
    EXPECT_FALSE(pages.askKeyboardGrab);

    EXPECT_TRUE(pages.lockGuaranteed());
    // The same page context must answer differently now, so the guarantee has to be asked of the
    // window host and not remembered from the start.
    windows.simulateUnguaranteed();
    EXPECT_FALSE(pages.lockGuaranteed());
}

TEST_F(WholeProgramTest, TheTaskToolsOpenThroughTheHandlersGiven)
{
    // Must come before the first call of program(), which reads this pointer once.
    schemes = &thingsDesktop;

    // Comparing addresses shows that the given object itself is in use, not a copy or the
    // desktop's handlers.
    EXPECT_EQ(&program().world().schemes(), &thingsDesktop);
    EXPECT_TRUE(program().world().pages().tasks->thingsInstalled());
}

TEST_F(WholeProgramTest, TheWeeklyReviewTheSheetConfirmsGoesToTheLanguageModel)
{
    ProgramAssembly& world = program().world();
    PageContext& pages = world.pages();
    Store& store = world.store();
    Config config = store.config();
    config.anthropicKey = u"sk-cle"_s;
    config.anthropicModel = u"modele-a"_s;
    ASSERT_TRUE(store.update(config));
    store.setAnthropicModels({u"modele-a"_s});
    // Comes after the update, so the draft carries the key and the model just stored.
    world.model().settingsDraft().setDraft(store.config());
    QFile journal(store.journalPath());
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    // The date follows the pages' clock in the program's zone. At 23:30 UTC on 7 March it is
    // already 8 March in Paris, so yesterday is the 7th and not the 6th.
    const QString yesterday = pages.now().toTimeZone(zone).date().addDays(-1).toString(Qt::ISODate);
    journal.write((u"## "_s + yesterday + u" — Matin\nHier, calme.\n"_s).toUtf8());
    // Closing flushes the entry to disk before the review is prepared from the journal.
    journal.close();

    JournalReviewState& review = world.model().journalReview();
    WeeklyReviewSteps::prepare(pages);
    // The proposal arrives later, so the wait keeps the event loop turning until it is there; it
    // is dereferenced just below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return review.reviewProposal().has_value(); }));
    ASSERT_TRUE(
        WeeklyReviewSteps::send(pages, *review.reviewProposal(), WeeklyReviewSteps::prepared(world.model())));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !review.aiLoading(); }));
    std::size_t reviews = 0;
    for (const FakeHttpClient::Sent& sent : http.sent()) {
        // The whole program shares one HTTP client, so requests to other origins are left out of
        // the count.
        if (sent.origin == QUrl(QString::fromLatin1(WeeklyReview::apiOrigin))) {
            ++reviews;
            EXPECT_TRUE(sent.request.body.contains("Hier, calme."));
        }
    }
    // Exactly one: confirming once must not send the journal twice.
    EXPECT_EQ(reviews, 1U);
}

TEST_F(WholeProgramTest, TheLockWindowsHearTheSessionComeBack)
{
    // Nothing else in this test builds the program, and it must exist before the events below for
    // its windows to hear them.
    static_cast<void>(program());
    fakes->events().simulateUnlock();
    fakes->events().simulateSessionActive(true);
    // The answers are compared in order, so exchanging the two events above may change what is
    // expected.
    EXPECT_EQ(windows.resumed(), std::vector<bool>({true, false}));
}

}  // namespace
