// The vacation rule of the lock on the session the application composes, fed by the location watcher over
// the platform's position source.

#include <memory>

#include <gtest/gtest.h>

#include "app/lock/LockController.h"
#include "app/lock/LockSession.h"
#include "app/viewmodels/location/LocationWatcher.h"
#include "platform/fake/FakeLockWindowHost.h"
#include "platform/fake/FakePlatform.h"
#include "support/StoreFixture.h"

using namespace Qt::StringLiterals;

namespace {

using Permission = PositionSource::Permission;

// Builds a store, a controller and a session over the fake platform. A test answers the permission
// question and delivers fixes at the position source, then looks at whether the lock is up.
class VacationLockTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        Store::Setup with = setup(otherDirectory());
        // The store takes its time from the same fake clock as the controller, so the dates of
        // both agree.
        with.now = [this] {
            return fake->clock().now();
        };
        store = open(std::move(with));
        controller = std::make_unique<LockController>(*store,
                                                      fake->clock(),
                                                      fake->idle(),
                                                      fake->displayAwake(),
                                                      fake->account(),
                                                      fake->sound(),
                                                      host,
                                                      zone);
        // The controller is built without the watcher; the session receives both, so fixes reach
        // the lock through the session.
        session = std::make_unique<LockSession>(LockSession::Services{
            *controller, *store, fake->platform(), host, zone, outlets, nullptr, &watcher});
        fake->idle().setIdleSeconds(300);

        // The morning ritual is due (07:00 in Paris on Monday 2 March 2026) and the zone is around Paris.
        Config config = store->config();
        config.enabled = true;
        // A lock is not raised without an emergency code, so a hash has to be present. No test
        // here submits a code.
        config.emergencyCodeHash = u"pbkdf2-sha256$1$00"_s;
        config.vacationZone.enabled = true;
        config.vacationZone.latitude = 48.8566;
        config.vacationZone.longitude = 2.3522;
        // The two fixes used as home lie about 1 km and 6 km from this centre, well within 50 km.
        config.vacationZone.radiusKm = 50;
        config.vacationZone.label = u"Paris"_s;
        config.vacationZone.changedAt = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
        ASSERT_TRUE(store->update(config));
    }

    FakePositionSource& source() { return fake->location(); }

    // Dates the fix at the fake clock's present time, so it is fresh when delivered.
    LocationFix fixAt(double latitude, double longitude) const
    {
        return LocationFix{latitude, longitude, 500, fake->clock().now()};
    }

    // Declared first because the watcher is built from it. Destruction runs in reverse: the
    // session goes before the controller, the store and the fakes.
    std::unique_ptr<FakePlatform> fake = makeFakePlatform();
    LocationWatcher watcher{fake->location()};
    FakeLockWindowHost host;
    SessionOutlets outlets;
    std::unique_ptr<Store> store;
    std::unique_ptr<LockController> controller;
    std::unique_ptr<LockSession> session;
};

TEST_F(VacationLockTest, AFixOutsideTheZoneKeepsTheMorningLockAway)
{
    watcher.start();
    source().answer(Permission::granted);
    // Marseille, 660 km away.
    source().deliver(fixAt(43.2965, 5.3698));

    // Counted here, after the start and the permission answer, so that readings they asked for do
    // not blur the one the check adds.
    const int readings = source().readingRequests();
    controller->checkAndLock();
    EXPECT_FALSE(controller->isLocked());
    // Each decision asks for a fresh fix.
    EXPECT_EQ(source().readingRequests(), readings + 1);

    // Back home, the lock comes.
    source().deliver(fixAt(48.86, 2.34));
    controller->checkAndLock();
    EXPECT_TRUE(controller->isLocked());
}

// No second check is made here: the delivered fix alone ends the lock, and a fix inside the zone
// leaves it up.
TEST_F(VacationLockTest, AFixThatArrivesDuringTheLockEndsItAsAway)
{
    source().answer(Permission::granted);
    controller->checkAndLock();
    ASSERT_TRUE(controller->isLocked());

    source().deliver(fixAt(48.9, 2.4));
    EXPECT_TRUE(controller->isLocked());
    source().deliver(fixAt(43.2965, 5.3698));
    EXPECT_FALSE(controller->isLocked());
    // Away counts as the morning being over for the day.
    EXPECT_EQ(store->state().lastUnlockedDay, u"2026-03-02"_s);
}

// With the position refused, the zone cannot hold the lock back, so the morning comes as usual.
TEST_F(VacationLockTest, WithoutPermissionTheLockComesAndNoFixIsAskedFor)
{
    source().answer(Permission::denied);
    controller->checkAndLock();
    EXPECT_TRUE(controller->isLocked());
    EXPECT_EQ(source().readingRequests(), 0);
}

}  // namespace
