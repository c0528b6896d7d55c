/*
 * Checks how a post becomes a pending request in the fake notification service: the moment it
 * fires, what a second post under the same identifier does, and what is left when no service is
 * available. Each test builds its own fake platform and a poster on that platform's notifications
 * and clock. The moments are compared exactly, which works because the fake clock stands still
 * between the post and the check.
 */
#include "platform/NotificationPoster.h"

#include <gtest/gtest.h>

#include "platform/fake/FakePlatform.h"

namespace {

class NotificationPosterTest : public ::testing::Test
{
protected:
    QDateTime now() { return fake->clock().now(); }

    // Declared before the poster: members are built in order, and the poster's initializer reads
    // from this one.
    std::unique_ptr<FakePlatform> fake = makeFakePlatform();
    NotificationPoster poster{fake->notifications(), fake->clock()};
};

TEST_F(NotificationPosterTest, ShowsAtTheMomentAskedButNeverSoonerThanASecond)
{
    struct Case
    {
        const char* name;
        qint64 offsetMs;
        qint64 expectedMs;
    };

    const Case cases[] = {
        {"ten minutes ahead", 600000, 600000},
        {"two seconds ahead", 2000, 2000},
        {"half a second ahead", 500, 1000},
        {"now", 0, 1000},
        {"already past", -30000, 1000},
    };
    // The cases share one poster and one identifier, so find returns the request of the latest
    // post. Asked for 500 ms ahead, it must hold 1000 ms.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        poster.post(QStringLiteral("zelmar.pause.warning"),
                    QStringLiteral("Titre"),
                    QStringLiteral("Corps"),
                    now().addMSecs(c.offsetMs));
        const NotificationRequest* request =
            fake->notifications().find(QStringLiteral("zelmar.pause.warning"));
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->trigger.moment, now().addMSecs(c.expectedMs));
        EXPECT_FALSE(request->trigger.repeats);
    }
}

TEST_F(NotificationPosterTest, TheSameIdentifierReplacesThePendingRequest)
{
    poster.post(QStringLiteral("zelmar.block.soon"), QStringLiteral("Avant"), QStringLiteral("a"), now());
    poster.post(QStringLiteral("zelmar.pause.warning"), QStringLiteral("Autre"), QStringLiteral("b"), now());
    poster.post(
        QStringLiteral("zelmar.block.soon"), QStringLiteral("Après"), QStringLiteral("c"), now().addSecs(30));

    const std::vector<NotificationRequest>& pending = fake->notifications().pending();
    // Three posts under two identifiers leave two requests. The replacement takes the first place
    // again, and its 30 seconds are well above the one-second floor, so the moment is kept as
    // asked.
    ASSERT_EQ(pending.size(), 2U);
    const NotificationRequest& replaced = pending.front();
    EXPECT_EQ(replaced.identifier, QStringLiteral("zelmar.block.soon"));
    EXPECT_EQ(replaced.title, QStringLiteral("Après"));
    EXPECT_EQ(replaced.body, QStringLiteral("c"));
    EXPECT_TRUE(replaced.sound);
    EXPECT_EQ(replaced.trigger.moment, now().addSecs(30));
}

TEST_F(NotificationPosterTest, WithoutANotificationServiceNothingIsPostedAndNothingFails)
{
    fake->notifications().setAvailable(false);
    poster.post(
        QStringLiteral("zelmar.pause.warning"), QStringLiteral("Titre"), QStringLiteral("Corps"), now());
    EXPECT_TRUE(fake->notifications().pending().empty());
}

}  // namespace
