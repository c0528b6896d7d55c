/*
 * Checks when a NotificationTrigger fires next and how FakeNotificationScheduler keeps its pending
 * requests. The first test walks through a table: each trigger is asked for its next moment after
 * a given time in Paris, and an invalid date stands for a trigger that has none. The second
 * schedules, replaces and removes requests, and reads back the pending identifiers as it goes.
 */
#include "platform/NotificationScheduler.h"
#include "platform/fake/FakeNotificationScheduler.h"

namespace {

// Serves both for the table's dates and as the zone given to nextAfter, so both sides use the same
// calendar.
const QTimeZone paris("Europe/Paris");

QDateTime inParis(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), paris);
}

// The result lies strictly after the given time: asked on Monday 2 March at 7:25 for Monday 7:25,
// the trigger answers 9 March. Weekdays count from 1 for Sunday to 7 for Saturday. On 29 March
// 2:30 does not exist in Paris, so the answer is 3:00, the first moment after the gap, not 3:30
// and not a week later. Values out of range give no date: minute 60 is not carried over into 8:00.
TEST(NotificationTrigger, FindsTheNextMomentOnTheHomeCalendar)
{
    struct Case
    {
        const char* name;
        NotificationTrigger trigger;
        QDateTime after;
        // Left as {} it is an invalid QDateTime, meaning that no moment follows.
        QDateTime expected;
    };

    // 2026-03-02 is a Monday (weekday 2); Paris springs forward on 2026-03-29 at 2:00.
    const Case cases[] = {
        {"later the same day",
         NotificationTrigger::calendar(2, 7, 25, true),
         inParis(2026, 3, 2, 6, 0),
         inParis(2026, 3, 2, 7, 25)},
        {"exactly at the time: the next week",
         NotificationTrigger::calendar(2, 7, 25, true),
         inParis(2026, 3, 2, 7, 25),
         inParis(2026, 3, 9, 7, 25)},
        {"Saturday before a Sunday ritual",
         NotificationTrigger::calendar(7, 23, 58, true),
         inParis(2026, 3, 2, 6, 0),
         inParis(2026, 3, 7, 23, 58)},
        {"every day, time passed",
         NotificationTrigger::calendar(std::nullopt, 21, 0, true),
         inParis(2026, 3, 2, 22, 0),
         inParis(2026, 3, 3, 21, 0)},
        {"a wall time skipped in spring",
         NotificationTrigger::calendar(1, 2, 30, true),
         inParis(2026, 3, 28, 12, 0),
         inParis(2026, 3, 29, 3, 0)},
        {"a moment ahead",
         NotificationTrigger::at(inParis(2026, 3, 2, 8, 0)),
         inParis(2026, 3, 2, 6, 0),
         inParis(2026, 3, 2, 8, 0)},
        {"a moment past", NotificationTrigger::at(inParis(2026, 3, 2, 5, 0)), inParis(2026, 3, 2, 6, 0), {}},
        {"weekday out of range", NotificationTrigger::calendar(8, 7, 0, true), inParis(2026, 3, 2, 6, 0), {}},
        {"minute out of range", NotificationTrigger::calendar(2, 7, 60, true), inParis(2026, 3, 2, 6, 0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime next = c.trigger.nextAfter(c.after, paris);
        // Validity is compared first, so a case that expects no moment fails if one is returned.
        EXPECT_EQ(next.isValid(), c.expected.isValid());
        if (c.expected.isValid()) {
            EXPECT_EQ(next, c.expected) << next.toString(Qt::ISODate).toStdString();
        }
    }
}

TEST(FakeNotificationScheduler, ReplacesByIdentifierAndRemovesByPrefix)
{
    FakeNotificationScheduler scheduler;
    const auto request = [](const QString& identifier, const QString& title) {
        return NotificationRequest{
            identifier, title, QString(), false, NotificationTrigger::calendar(2, 7, 25, true)};
    };
    scheduler.schedule(request(QStringLiteral("zelmar.annonce.2"), QStringLiteral("first")));
    scheduler.schedule(request(QStringLiteral("zelmar.rappel"), QStringLiteral("evening")));
    scheduler.schedule(request(QStringLiteral("zelmar.annonce.2"), QStringLiteral("second")));
    // Three calls leave two entries: the third reuses the identifier of the first and takes its
    // place.
    ASSERT_EQ(scheduler.pendingIdentifiers(),
              QStringList({QStringLiteral("zelmar.annonce.2"), QStringLiteral("zelmar.rappel")}));
    EXPECT_EQ(scheduler.find(QStringLiteral("zelmar.annonce.2"))->title, QStringLiteral("second"));

    scheduler.removeWithPrefix(QStringLiteral("zelmar.annonce."));
    EXPECT_EQ(scheduler.pendingIdentifiers(), QStringList({QStringLiteral("zelmar.rappel")}));
    // An identifier that is not pending is passed over and does not keep the other from being
    // removed.
    scheduler.remove({QStringLiteral("zelmar.rappel"), QStringLiteral("zelmar.unknown")});
    EXPECT_TRUE(scheduler.pendingIdentifiers().isEmpty());
}

}  // namespace
