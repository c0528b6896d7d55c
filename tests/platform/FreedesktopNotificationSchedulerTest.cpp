#include "platform/linux/FreedesktopNotificationScheduler.h"

#include <mutex>
#include <vector>

#include <QSignalSpy>
#include <QTest>

#include "platform/fake/FakeClock.h"
#include "support/PrivateBus.h"

namespace {

using namespace std::chrono_literals;

// The parts of one Notify call that the tests compare; `silent` is the suppress-sound hint, false
// when the hint is absent.
struct Shown
{
    uint replaces = 0;
    QString title;
    QString body;
    bool silent = false;
};

/// A notification server that keeps what it was asked to show.
class StandInNotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // Hands out a copy made under the lock, so callers can index it while Notify adds entries. Two
    // calls may see different lengths.
    std::vector<Shown> shown() const
    {
        const std::lock_guard lock(m_mutex);
        return m_shown;
    }

public slots:

    // The unnamed parameters must stay: together the types form the D-Bus signature susssasa{sv}i
    // by which the call is matched.
    uint Notify(const QString& /*application*/,
                uint replaces,
                const QString& /*icon*/,
                const QString& title,
                const QString& body,
                const QStringList& /*actions*/,
                const QVariantMap& hints,
                int /*timeout*/)
    {
        const std::lock_guard lock(m_mutex);
        m_shown.push_back({replaces, title, body, hints.value(QStringLiteral("suppress-sound")).toBool()});
        // A replacement keeps its id and uses up no new one. The first call with replaces 0 gets
        // 101; a later one with replaces 101 gets 101 again, and the counter stays there.
        return replaces != 0 ? replaces : ++m_lastId;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Shown> m_shown;
    uint m_lastId = 100;
};

const QTimeZone paris("Europe/Paris");

// The false in fourth place goes with a silent showing: the first test expects suppress-sound to
// be set for such a request.
NotificationRequest request(const QString& identifier, const QString& title, NotificationTrigger trigger)
{
    return {identifier, title, QStringLiteral("Respirer · Écrire"), false, std::move(trigger)};
}

class FreedesktopNotificationSchedulerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZELMAR_REQUIRE_BUS(bus);
        server = bus.serve(std::make_unique<StandInNotificationServer>(),
                           QStringLiteral("org.freedesktop.Notifications"),
                           QStringLiteral("/org/freedesktop/Notifications"));
        ASSERT_NE(server, nullptr);
        scheduler = std::make_unique<FreedesktopNotificationScheduler>(
            bus.connect(QStringLiteral("client")), clock, paris);
    }

    /// Moves the clock in minute steps, as the timers would see it, and lets the server's answers in.
    void advance(std::chrono::minutes span)
    {
        for (std::chrono::minutes step{0}; step < span; ++step) {
            clock.advance(1min);
        }
    }

    // Returns true as soon as at least `count` calls are recorded, or false after five seconds.
    // Extra showings pass too, so tests that care check the exact size afterwards.
    bool waitForShown(std::size_t count)
    {
        return QTest::qWaitFor([&] { return server->shown().size() >= count; }, 5000);
    }

    PrivateBus bus;
    // Monday 2026-03-02, 6:00 in Paris.
    FakeClock clock{QDateTime(QDate(2026, 3, 2), QTime(6, 0), paris)};
    StandInNotificationServer* server = nullptr;
    // Declared after the bus and the clock, so it is destroyed before both of the things it was
    // built on.
    std::unique_ptr<FreedesktopNotificationScheduler> scheduler;
};

TEST_F(FreedesktopNotificationSchedulerTest, ShowsAWeeklyTriggerAtItsHomeTimeAndAgainAWeekLater)
{
    EXPECT_TRUE(scheduler->isAvailable());
    // Attached before anything can be shown. The signal may come during waitForShown, and wait()
    // sees later signals alone, so the count is looked at first.
    QSignalSpy accepted(scheduler.get(), &FreedesktopNotificationScheduler::notificationShown);
    // Weekday 2 is Monday, the clock's own day: from 6:00, 84 minutes lead to 7:24 and one more to
    // the trigger at 7:25.
    scheduler->schedule(request(QStringLiteral("zelmar.annonce.2"),
                                QStringLiteral("Dans 5 min : ton zelmar"),
                                NotificationTrigger::calendar(2, 7, 25, true)));
    advance(84min);
    QTest::qWait(100);
    EXPECT_TRUE(server->shown().empty()) << "nothing before 7:25";
    advance(1min);
    ASSERT_TRUE(waitForShown(1));
    EXPECT_EQ(server->shown()[0].title, QStringLiteral("Dans 5 min : ton zelmar"));
    EXPECT_EQ(server->shown()[0].replaces, 0u);
    EXPECT_TRUE(server->shown()[0].silent);
    // A repeating request stays pending after it was shown.
    EXPECT_EQ(scheduler->pendingIdentifiers(), QStringList{QStringLiteral("zelmar.annonce.2")});
    // The server's id must be known before the next showing can replace it.
    ASSERT_TRUE(accepted.count() == 1 || accepted.wait(5000));

    // A week is 10080 one-minute steps. Paris has no clock change between 2 and 9 March, so this
    // lands on 7:25 again.
    advance(std::chrono::minutes(7 * 24 * 60));
    ASSERT_TRUE(waitForShown(2));
    // The second showing replaces the first on screen.
    EXPECT_EQ(server->shown()[1].replaces, 101u);
    EXPECT_EQ(server->shown().size(), 2u);
}

TEST_F(FreedesktopNotificationSchedulerTest, AOneShotMomentFiresOnceAndNoSoonerThanASecond)
{
    // The moment lies 30 seconds in the past, yet the request is still shown, one second after
    // scheduling: not at 999 ms, but at 1000 ms.
    scheduler->schedule(request(QStringLiteral("zelmar.block.soon"),
                                QStringLiteral("Blocage de nuit à 22:00"),
                                NotificationTrigger::at(clock.now().addSecs(-30))));
    clock.advance(999ms);
    QTest::qWait(100);
    EXPECT_TRUE(server->shown().empty());
    clock.advance(1ms);
    ASSERT_TRUE(waitForShown(1));
    // Unlike a repeating request, a one-shot leaves the pending list once shown, and the ten
    // minutes that follow bring no second showing.
    EXPECT_TRUE(scheduler->pendingIdentifiers().isEmpty());
    advance(10min);
    QTest::qWait(100);
    EXPECT_EQ(server->shown().size(), 1u);
}

TEST_F(FreedesktopNotificationSchedulerTest, RemovesPendingRequestsByIdentifierAndByPrefix)
{
    for (int weekday = 1; weekday <= 7; ++weekday) {
        scheduler->schedule(request(QStringLiteral("zelmar.annonce.%1").arg(weekday),
                                    QStringLiteral("annonce"),
                                    NotificationTrigger::calendar(weekday, 7, 25, true)));
    }
    scheduler->schedule(request(QStringLiteral("zelmar.rappel"),
                                QStringLiteral("rappel"),
                                NotificationTrigger::calendar(std::nullopt, 6, 30, true)));
    scheduler->schedule(request(QStringLiteral("zelmar.block.soon"),
                                QStringLiteral("bloc"),
                                NotificationTrigger::calendar(std::nullopt, 6, 40, true)));
    // The prefix takes the seven weekday requests at once, while remove() takes a full identifier.
    // One of the nine requests is left.
    scheduler->removeWithPrefix(QStringLiteral("zelmar.annonce."));
    scheduler->remove({QStringLiteral("zelmar.rappel")});
    EXPECT_EQ(scheduler->pendingIdentifiers(), QStringList{QStringLiteral("zelmar.block.soon")});

    // One day from Monday 6:00 passes 6:30, 6:40 and Monday's 7:25, so a removed request that was
    // still armed would show up as an extra entry.
    advance(std::chrono::minutes(24 * 60));
    ASSERT_TRUE(waitForShown(1));
    QTest::qWait(100);
    ASSERT_EQ(server->shown().size(), 1u);
    EXPECT_EQ(server->shown()[0].title, QStringLiteral("bloc"));
}

TEST_F(FreedesktopNotificationSchedulerTest, FollowsTheClockAndTheZoneAndSkipsWhatIsLongOverdue)
{
    scheduler->schedule(request(QStringLiteral("zelmar.rappel"),
                                QStringLiteral("rappel"),
                                NotificationTrigger::calendar(std::nullopt, 21, 0, true)));
    // The clock is set to 23:00: 21:00 passed two hours ago, far too late to announce.
    clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(23, 0), paris));
    // setNow jumps over 21:00 instead of stepping through it; rearm() makes the scheduler look at
    // the new time.
    scheduler->rearm();
    QTest::qWait(100);
    EXPECT_TRUE(server->shown().empty());

    // The home zone moves to Tokyo: the next 21:00 is Tokyo's, 13:00 in Paris on the 3rd.
    scheduler->setTimeZone(QTimeZone("Asia/Tokyo"));
    advance(13h + 59min);
    QTest::qWait(100);
    EXPECT_TRUE(server->shown().empty());
    advance(1min);
    EXPECT_TRUE(waitForShown(1));
}

TEST(FreedesktopNotificationScheduler, WithoutAServerNothingBreaks)
{
    PrivateBus bus;
    ZELMAR_REQUIRE_BUS(bus);
    FakeClock clock;
    FreedesktopNotificationScheduler scheduler(bus.connect(QStringLiteral("client")), clock, paris);
    EXPECT_FALSE(scheduler.isAvailable());
    // With nobody to show it, the request still counts as spent once its minute has passed and
    // does not stay pending.
    scheduler.schedule(request(QStringLiteral("zelmar.block.soon"),
                               QStringLiteral("bloc"),
                               NotificationTrigger::at(clock.now().addSecs(60))));
    clock.advance(2min);
    QTest::qWait(100);
    EXPECT_TRUE(scheduler.pendingIdentifiers().isEmpty());
}

}  // namespace

#include "FreedesktopNotificationSchedulerTest.moc"
