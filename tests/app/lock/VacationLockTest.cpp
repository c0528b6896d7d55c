// The vacation rule of the lock on the session the program's assembly composes, fed by the location watcher
// over the platform's position source.

#include <memory>
#include <utility>

#include <gtest/gtest.h>

#include "app/composition/LockAssembly.h"
#include "app/composition/ProgramAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/lock/LockController.h"
#include "app/viewmodels/location/LocationWatcher.h"
#include "platform/fake/FakeHttpClient.h"
#include "platform/fake/FakeLockWindowHost.h"
#include "platform/fake/FakePlatform.h"
#include "platform/fake/FakeSystemFacts.h"
#include "support/FakeDialogs.h"
#include "support/StoreFixture.h"

using namespace Qt::StringLiterals;

namespace {

using Permission = PositionSource::Permission;

// One watcher and one set of fakes feed both assemblies, so a position delivered to the fake
// source travels through the watcher to the lock's decision. Members die in reverse order of
// declaration: the lock goes first, then the world it was built on, then the fakes and the watcher
// both were given.
class VacationLockTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        AssemblyOptions options;
        options.storeDirectory = otherDirectory();
        options.keychainMove = &move;
        world = std::make_unique<ProgramAssembly>(AssemblyBackends{paths,
                                                                   fake->clock(),
                                                                   fake->preferences(),
                                                                   keychain,
                                                                   zone,
                                                                   dialogs,
                                                                   nullptr,
                                                                   &http,
                                                                   QString(),
                                                                   &watcher},
                                                  std::move(options));
        store = &world->store();
        lock = std::make_unique<LockAssembly>(
            ProgramBackends{paths, fake->platform(), zone, host, facts, http}, *world, zone, &watcher);
        controller = &lock->controller();
        fake->idle().setIdleSeconds(300);

        // The morning ritual is due (07:00 in Paris on Monday 2 March 2026) and the zone is around Paris.
        Config config = store->config();
        config.enabled = true;
        config.emergencyCodeHash = u"pbkdf2-sha256$1$00"_s;
        config.vacationZone.enabled = true;
        config.vacationZone.latitude = 48.8566;
        config.vacationZone.longitude = 2.3522;
        config.vacationZone.radiusKm = 50;
        config.vacationZone.label = u"Paris"_s;
        // Two months before the test's Monday, so the zone is not a change made on the day it is
        // judged.
        config.vacationZone.changedAt = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
        // googletest skips the test body when a fatal assertion fails in SetUp, so no test runs
        // without the zone in the store.
        ASSERT_TRUE(store->update(config));
    }

    FakePositionSource& source() { return fake->location(); }

    LocationFix fixAt(double latitude, double longitude) const
    {
        return LocationFix{latitude, longitude, 500, fake->clock().now()};
    }

    // Comes before the watcher, whose initialiser already takes its position source.
    std::unique_ptr<FakePlatform> fake = makeFakePlatform();
    LocationWatcher watcher{fake->location()};
    FakeLockWindowHost host;
    FakeDialogs dialogs;
    FakeHttpClient http;
    FakeSystemFacts facts;
    std::unique_ptr<ProgramAssembly> world;
    // Points into world, as controller points into lock; both are valid only while those owners
    // live.
    Store* store = nullptr;
    std::unique_ptr<LockAssembly> lock;
    LockController* controller = nullptr;
};

TEST_F(VacationLockTest, AFixOutsideTheZoneKeepsTheMorningLockAway)
{
    watcher.start();
    source().answer(Permission::granted);
    // Marseille, 660 km away.
    source().deliver(fixAt(43.2965, 5.3698));

    // Taken after the start and the first fix, so requests made up to here do not count, only the
    // one of the decision below.
    const int readings = source().readingRequests();
    controller->checkAndLock();
    EXPECT_FALSE(controller->isLocked());
    // Each decision asks for a fresh fix.
    EXPECT_EQ(source().readingRequests(), readings + 1);

    // Back home, the lock comes.
    source().deliver(fixAt(48.86, 2.34));
    // About 1 km from the centre, inside the 50 km radius. The earlier decision did not settle the
    // day: the same controller now locks.
    controller->checkAndLock();
    EXPECT_TRUE(controller->isLocked());
}

TEST_F(VacationLockTest, AFixThatArrivesDuringTheLockEndsItAsAway)
{
    source().answer(Permission::granted);
    // Permission is granted but no fix has been delivered yet, and that does not count as away.
    controller->checkAndLock();
    ASSERT_TRUE(controller->isLocked());

    // About 6 km from the centre: a fix within the 50 km leaves the lock up.
    source().deliver(fixAt(48.9, 2.4));
    EXPECT_TRUE(controller->isLocked());
    source().deliver(fixAt(43.2965, 5.3698));
    // No new check runs in between: the delivered fix alone ends the lock.
    EXPECT_FALSE(controller->isLocked());
    // Away counts as the morning being over for the day.
    EXPECT_EQ(store->state().lastUnlockedDay, u"2026-03-02"_s);
}

TEST_F(VacationLockTest, WithoutPermissionTheLockComesAndNoFixIsAskedFor)
{
    source().answer(Permission::denied);
    controller->checkAndLock();
    EXPECT_TRUE(controller->isLocked());
    // Counted from zero, not as a difference: nothing since the fixture was built has asked for a
    // position.
    EXPECT_EQ(source().readingRequests(), 0);
}

}  // namespace
