/*
 * Checks the two parts of starting a commitment: the words typed to confirm it and the moment at
 * which it ends. Confirmation is tested by running the same typed text through both forms, which
 * shows that neither form accepts the other's phrase. Lengths are tested as calendar steps in the
 * home time zone, not as fixed numbers of hours, with a change of clocks and a short month as the
 * hard cases.
 */
#include <gtest/gtest.h>

#include "core/practice/EngagementDuration.h"
#include "core/time/Calendar.h"

using namespace Qt::StringLiterals;

namespace {

TEST(CommitmentConfirmationTest, EachFormAcceptsItsOwnConfirmationOnly)
{
    struct Case
    {
        QString typed;
        bool ok;
        bool signature;
    };

    // The two forms trim differently: the short form drops line breaks around the word as well as
    // spaces and tabs, but the signature drops spaces and tabs only, so a trailing line break
    // makes it fail. Case is ignored in both.
    const Case cases[] = {
        {u"OK"_s, true, false},
        {u"ok"_s, true, false},
        {u"oK"_s, true, false},
        {u" ok "_s, true, false},
        {u"\nOK\n"_s, true, false},
        {u"\tOk \r\n"_s, true, false},
        {u""_s, false, false},
        {u"  "_s, false, false},
        {u"O K"_s, false, false},
        {u"OK oui"_s, false, false},
        {u"pas OK"_s, false, false},
        {u"OKAY"_s, false, false},
        {u"0K"_s, false, false},
        {u"j'accepte"_s, false, true},
        // A curly apostrophe, capitals, spaces and tabs around it.
        {u" \tJ\u2019ACCEPTE  "_s, false, true},
        {u"I Accept"_s, false, true},
        {u"acepto"_s, false, true},
        {u"Ich akzeptiere"_s, false, true},
        {u"ACCETTO"_s, false, true},
        // No other leniency: a full stop, a missing apostrophe, an inner double space, a line break.
        {u"j'accepte."_s, false, false},
        {u"jaccepte"_s, false, false},
        {u"i  accept"_s, false, false},
        {u"accetto\n"_s, false, false},
        {u"oui"_s, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.typed.toStdString());
        EXPECT_EQ(CommitmentConfirmation::accepts(test.typed, CommitmentConfirmation::Form::ok), test.ok);
        EXPECT_EQ(CommitmentConfirmation::accepts(test.typed, CommitmentConfirmation::Form::signature),
                  test.signature);
    }
}

TEST(EngagementDurationTest, TheEightLengthsEndOnTheHomeCalendar)
{
    const Calendar paris(QTimeZone("Europe/Paris"));
    // Monday 10:00 in Paris, the night before the clocks go forward is 6 days later.
    const QDateTime monday(QDate(2026, 3, 23), QTime(10, 0), QTimeZone("Europe/Paris"));

    struct Case
    {
        QString id;
        QString label;
        QDateTime end;
    };

    const QTimeZone z("Europe/Paris");
    // The order matters as well as the content, because the loop compares this table with the full
    // list by index.
    const std::vector<Case> cases = {
        {u"24h"_s, u"24 heures"_s, QDateTime(QDate(2026, 3, 24), QTime(10, 0), z)},
        {u"3j"_s, u"3 jours"_s, QDateTime(QDate(2026, 3, 26), QTime(10, 0), z)},
        // The same wall time across the change of clocks.
        {u"1s"_s, u"1 semaine"_s, QDateTime(QDate(2026, 3, 30), QTime(10, 0), z)},
        {u"2s"_s, u"2 semaines"_s, QDateTime(QDate(2026, 4, 6), QTime(10, 0), z)},
        {u"1m"_s, u"1 mois"_s, QDateTime(QDate(2026, 4, 23), QTime(10, 0), z)},
        {u"3m"_s, u"3 mois"_s, QDateTime(QDate(2026, 6, 23), QTime(10, 0), z)},
        {u"6m"_s, u"6 mois"_s, QDateTime(QDate(2026, 9, 23), QTime(10, 0), z)},
        {u"1a"_s, u"1 an"_s, QDateTime(QDate(2027, 3, 23), QTime(10, 0), z)},
    };
    const std::vector<EngagementDuration> all = EngagementDuration::all();
    // A fatal check, since the loop below would read past the end of a shorter list.
    ASSERT_EQ(all.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(all[i].id, cases[i].id);
        EXPECT_EQ(all[i].label, cases[i].label);
        EXPECT_EQ(all[i].end(monday, paris), cases[i].end) << cases[i].id.toStdString();
    }
    // A month from 31 January ends on the last day of February.
    EXPECT_EQ(EngagementDuration::find(u"1m"_s)->end(QDateTime(QDate(2026, 1, 31), QTime(9, 0), z), paris),
              QDateTime(QDate(2026, 2, 28), QTime(9, 0), z));
    // An unknown identifier finds nothing, and an invalid start date gives no end instead of a
    // made-up one.
    EXPECT_FALSE(EngagementDuration::find(u"2j"_s));
    EXPECT_FALSE(all[0].end(QDateTime(), paris));
}

}  // namespace
