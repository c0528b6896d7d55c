#include "core/policy/VacationPauses.h"

#include <gtest/gtest.h>

#include "core/time/Calendar.h"
#include "support/TestTimes.h"

using namespace Qt::StringLiterals;

namespace {

QDate day(const char* text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

TEST(VacationPausesTest, ChecksRunInOrderAndTheFirstFailureWins)
{
    struct Case
    {
        const char* now;
        const char* first;
        const char* last;
        std::optional<VacationPauses::Refusal> refusal;
    };
    using enum VacationPauses::Refusal;
    // 2 March 2026 is a Monday.
    const Case cases[] = {
        // Wednesday 00:00 is 38 hours away from Monday 10:00; Thursday 62.
        {"2026-03-02T10:00", "2026-03-04", "2026-03-06", tooSoon},
        {"2026-03-02T10:00", "2026-03-05", "2026-03-06", std::nullopt},
        // Exactly 48 hours before the first midnight, counted in the home zone.
        {"2026-03-02T00:00", "2026-03-04", "2026-03-04", std::nullopt},
        {"2026-03-02T00:01", "2026-03-04", "2026-03-04", tooSoon},
        // From the 10th to the 30th is 20 days apart, 21 days of pause; the 31st is one too many.
        {"2026-03-02T10:00", "2026-03-10", "2026-03-30", std::nullopt},
        {"2026-03-02T10:00", "2026-03-10", "2026-03-31", tooLong},
        // An end before the start wins over a start too close.
        {"2026-03-02T10:00", "2026-03-03", "2026-03-02", endBeforeStart},
        // A pause in the past is too close as well.
        {"2026-03-02T10:00", "2026-02-20", "2026-02-22", tooSoon},
        // The notice is measured in real hours: across the spring change 48 hours on the wall clock are 47.
        {"2026-03-28T00:00", "2026-03-30", "2026-03-31", tooSoon},
        {"2026-03-27T23:00", "2026-03-30", "2026-03-31", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.now << " for " << c.first << " to " << c.last);
        const auto planned =
            VacationPauses::plan(day(c.first), day(c.last), parisMoment(c.now), parisCalendar());
        if (c.refusal) {
            ASSERT_FALSE(planned);
            EXPECT_EQ(planned.error(), *c.refusal);
        } else {
            ASSERT_TRUE(planned);
            EXPECT_EQ(planned->start, QString::fromLatin1(c.first));
            EXPECT_EQ(planned->end, QString::fromLatin1(c.last));
            EXPECT_EQ(planned->createdAt, parisMoment(c.now));
        }
    }
}

TEST(VacationPausesTest, MessagesAreTheFrenchTexts)
{
    using enum VacationPauses::Refusal;
    EXPECT_EQ(VacationPauses::message(endBeforeStart), u"La fin doit suivre le début."_s);
    EXPECT_EQ(VacationPauses::message(tooSoon), u"Une pause se déclare au moins 48 heures à l'avance."_s);
    EXPECT_EQ(VacationPauses::message(tooLong), u"21 jours maximum par pause."_s);
    EXPECT_EQ(VacationPauses::planned(), u"Pause planifiée."_s);
}

TEST(VacationPausesTest, IdenticalPausesGetTheirOwnIdsAndGoOneAtATime)
{
    const QDateTime now = parisMoment("2026-03-02T10:00");
    const Pause first = *VacationPauses::plan(day("2026-03-10"), day("2026-03-12"), now, parisCalendar());
    const Pause second = *VacationPauses::plan(day("2026-03-10"), day("2026-03-12"), now, parisCalendar());
    ASSERT_NE(first.id, second.id);

    const std::vector<Pause> left = VacationPauses::removing({first, second}, first.id);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front().id, second.id);
    EXPECT_EQ(VacationPauses::removing(left, QUuid::createUuid()), left);
}

}  // namespace
