/*
 * Checks how a location watcher turns permission answers, fixes and failures from a position
 * source into readings and replies. The fake source counts what it is asked for and does nothing
 * by itself: each test plays the platform through answer(), deliver() and fail(). One-off requests
 * wait in the watcher until a fix, a failure or a refusal answers them, while the continuous watch
 * runs independently between start() and stop().
 */
#include "app/viewmodels/location/LocationWatcher.h"

#include <memory>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "platform/fake/FakePositionSource.h"

namespace {

using Permission = PositionSource::Permission;

// The other fields are constant, so two fixes with the same coordinates are equal and can be
// compared whole.
LocationFix fixAt(double latitude, double longitude)
{
    return LocationFix{latitude, longitude, 1000, QDateTime(QDate(2026, 3, 2), QTime(6, 0), Qt::UTC)};
}

class LocationWatcherTest : public testing::Test
{
protected:
    /// Asks for one fix and keeps every answer it gets.
    void ask()
    {
        watcher.requestOnce(&context,
                            [this](const std::optional<LocationFix>& fix) { answers.push_back(fix); });
    }

    // Declared before the watcher, which is built on it and must be destroyed first.
    FakePositionSource source;
    LocationWatcher watcher{source};
    QObject context;
    std::vector<std::optional<LocationFix>> answers;
};

// The watch begins before permission is known, but a reading is requested only once it is granted.
// After that, each further start asks for a new reading.
TEST_F(LocationWatcherTest, FirstStartAsksPermissionAndWatchesThenReadsOnceGranted)
{
    watcher.start();
    EXPECT_EQ(source.permissionRequests(), 1);
    EXPECT_TRUE(source.watching());
    EXPECT_TRUE(watcher.running());
    EXPECT_EQ(source.readingRequests(), 0);

    // Starting again does not start a second watch nor read without permission.
    watcher.start();
    EXPECT_EQ(source.readingRequests(), 0);

    source.answer(Permission::granted);
    EXPECT_EQ(source.readingRequests(), 1);
    watcher.start();
    EXPECT_EQ(source.readingRequests(), 2);
    // The second start came while the answer was still awaited: it asked again.
    EXPECT_EQ(source.permissionRequests(), 2);
}

// The first fix empties the waiting list, so the second gives no further answer and only replaces
// the watcher's last fix.
TEST_F(LocationWatcherTest, AOneOffRequestWaitsForThePermissionAndIsAnsweredOnce)
{
    ask();
    EXPECT_EQ(source.permissionRequests(), 1);
    EXPECT_TRUE(answers.empty());

    source.answer(Permission::granted);
    EXPECT_EQ(source.readingRequests(), 1);
    source.deliver(fixAt(43.3, 5.4));
    source.deliver(fixAt(43.4, 5.5));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers.front(), fixAt(43.3, 5.4));
    EXPECT_EQ(watcher.fix(), fixAt(43.4, 5.5));
}

// A refusal leaves nobody waiting: both requests get an empty answer. The watch can still be
// running afterwards, without reading.
TEST_F(LocationWatcherTest, RefusalAnswersEveryWaitingRequestWithNothing)
{
    ask();
    ask();
    source.answer(Permission::denied);
    EXPECT_EQ(answers, (std::vector<std::optional<LocationFix>>{std::nullopt, std::nullopt}));
    EXPECT_TRUE(watcher.denied());

    // Once refused, the watch asks for no reading.
    watcher.start();
    EXPECT_TRUE(watcher.running());
    EXPECT_EQ(source.readingRequests(), 0);
    watcher.requestLocation();
    EXPECT_EQ(source.readingRequests(), 0);
}

// A refusal is not final. Both a request and the window's return ask again, and a request waits
// for the new outcome before being answered.
TEST_F(LocationWatcherTest, ARefusalIsAskedAgainOnARequestAndWhenTheWindowComesBack)
{
    watcher.start();
    source.answer(Permission::denied);
    const int asked = source.permissionRequests();

    // "Ma position" asks again; a new refusal (a failed reading) answers with nothing.
    ask();
    EXPECT_EQ(source.permissionRequests(), asked + 1);
    EXPECT_TRUE(answers.empty());
    source.fail();
    EXPECT_EQ(answers, (std::vector<std::optional<LocationFix>>{std::nullopt}));

    // Allowed meanwhile in the desktop's settings: the window's return asks, and the watch starts again.
    watcher.askAgainIfDenied();
    EXPECT_EQ(source.permissionRequests(), asked + 2);
    // Ends the watch on the source's side only, so watching() can become true again only if the
    // watcher restarts it on the grant.
    source.stopWatching();
    source.answer(Permission::granted);
    EXPECT_TRUE(source.watching());
    EXPECT_EQ(source.readingRequests(), 1);
    ask();
    source.deliver(fixAt(45.2, 5.7));
    EXPECT_EQ(answers.back(), fixAt(45.2, 5.7));

    watcher.askAgainIfDenied();
    EXPECT_EQ(source.permissionRequests(), asked + 2) << "nothing is asked once allowed";
}

// A request made from inside an answer must not join the round in progress, or it would get the
// fix being handed out. The order 1, 2, then 3 shows that it waits.
TEST_F(LocationWatcherTest, OneFixAnswersTheWaitingInOrderAndALaterRequestWaitsForTheNext)
{
    source.answer(Permission::granted);
    std::vector<int> order;
    QObject other;
    watcher.requestOnce(&context, [&](const std::optional<LocationFix>&) {
        order.push_back(1);
        // Asked while the answers go out: it waits for the next fix.
        watcher.requestOnce(&context, [&](const std::optional<LocationFix>& fix) {
            order.push_back(3);
            EXPECT_EQ(fix, fixAt(2, 2));
        });
    });
    watcher.requestOnce(&other, [&](const std::optional<LocationFix>&) { order.push_back(2); });

    source.deliver(fixAt(1, 1));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    source.deliver(fixAt(2, 2));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(LocationWatcherTest, FailuresAnswerNothingAndKeepTheLastFixAndTheWatch)
{
    source.answer(Permission::granted);
    watcher.start();
    source.deliver(fixAt(45.7, 4.8));
    // Created after the first delivery, so it counts only what the failure emits.
    QSignalSpy fixChanged(&watcher, &LocationWatcher::fixChanged);

    // Nobody waiting: nothing visible changes.
    source.fail();
    EXPECT_EQ(watcher.fix(), fixAt(45.7, 4.8));
    EXPECT_TRUE(watcher.running());
    EXPECT_EQ(fixChanged.count(), 0);

    // A waiting request gets nothing on a failure, even though an older fix is still kept.
    ask();
    source.fail();
    EXPECT_EQ(answers, (std::vector<std::optional<LocationFix>>{std::nullopt}));
    EXPECT_EQ(watcher.fix(), fixAt(45.7, 4.8));
}

// fixReceived is emitted for an identical fix too, hence two signals. The callback is tied to its
// context object and must not run once that object is destroyed.
TEST_F(LocationWatcherTest, EveryFixReachesTheListenerAndARequesterThatWentGetsNothing)
{
    source.answer(Permission::granted);
    QSignalSpy received(&watcher, &LocationWatcher::fixReceived);
    {
        auto gone = std::make_unique<QObject>();
        watcher.requestOnce(gone.get(), [](const std::optional<LocationFix>&) { FAIL() << "answered"; });
    }
    source.deliver(fixAt(1, 1));
    source.deliver(fixAt(1, 1));
    EXPECT_EQ(received.count(), 2);
}

TEST_F(LocationWatcherTest, StoppingEndsTheWatchButKeepsTheFix)
{
    source.answer(Permission::granted);
    watcher.start();
    source.deliver(fixAt(1, 1));
    watcher.stop();
    EXPECT_FALSE(source.watching());
    EXPECT_FALSE(watcher.running());
    EXPECT_EQ(watcher.fix(), fixAt(1, 1));
    // A permission change while stopped asks for no reading.
    source.answer(Permission::denied);
    source.answer(Permission::granted);
    // The single reading dates from start(); the grant received after stopping adds none.
    EXPECT_EQ(source.readingRequests(), 1);
}

}  // namespace
