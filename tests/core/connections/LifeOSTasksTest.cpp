/*
 * Covers the step from ritual results to LifeOS requests. titles reads the bullet entries and
 * intention the first writing entry; outbox turns such entries into pending items for a day, a
 * target and a destination, and returns a new AppState. Request bodies are compared as bytes,
 * while endpoints, day format and the permission reply are checked on their own. Nothing is sent.
 */
#include "core/connections/LifeOSTasks.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Mixes characters that JSON escapes with ones that a form or URL would encode. In the expected
// bodies only the quotes and the slash gain a backslash; the rest stays plain UTF-8.
const QString kTaskTitle = u"Lire \"Dune/2\" é 🚀 & a=b #1 +x"_s;

RitualResult::Entry list(QStringList lines)
{
    return {u"Priorités"_s, StepKind::bullets, std::nullopt, std::move(lines)};
}

RitualResult::Entry writingResult(std::optional<QString> text)
{
    return {u"Intention"_s, StepKind::write, std::move(text), std::nullopt};
}

QStringList fields(const std::vector<LifeOSItem>& items)
{
    QStringList out;
    for (const LifeOSItem& item : items) {
        out.append(item.kind + u'|' + item.title + u'|' + item.day + u'|'
                   + item.destinationID.value_or(u"-"_s));
    }
    return out;
}

TEST(LifeOSTasks, BodiesAreExactBytes)
{
    // The keys come in alphabetical order without spaces, so another order or escaping fails here
    // even if the JSON means the same.
    EXPECT_EQ(LifeOSTasks::plannerBody(u"2026-03-29"_s, kTaskTitle, {u"a/b"_s, u"Café ☕"_s}),
              QByteArray(R"({"date":"2026-03-29","intention":"Lire \"Dune\/2\" é 🚀 & a=b #1 +x",)"
                         R"("priorites":["a\/b","Café ☕"]})"));
    // An empty intention is left out just like a missing one, and only the first three of the five
    // priorities stay.
    EXPECT_EQ(LifeOSTasks::plannerBody(u"2026-03-29"_s, QString(), {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}),
              QByteArray(R"({"date":"2026-03-29","priorites":["1","2","3"]})"));
    EXPECT_EQ(LifeOSTasks::plannerBody(u"2026-03-29"_s, std::nullopt, {}),
              QByteArray(R"({"date":"2026-03-29","priorites":[]})"));
    EXPECT_EQ(LifeOSTasks::body(kTaskTitle, u"2026-03-29"_s),
              QByteArray(R"({"echeance":"2026-03-29","titre":"Lire \"Dune\/2\" é 🚀 & a=b #1 +x"})"));
}

TEST(LifeOSTasks, EndpointsLieOnTheServiceOrigin)
{
    const QUrl tasks = LifeOSTasks::url(LifeOSTasks::endpoint);
    EXPECT_EQ(tasks.scheme(), u"https"_s);
    EXPECT_EQ(tasks.path(), u"/api/v1/tasks"_s);
    EXPECT_EQ(LifeOSTasks::url(LifeOSTasks::plannerEndpoint).path(), u"/api/v1/planner/jour"_s);
    EXPECT_EQ(LifeOSTasks::url(LifeOSTasks::meEndpoint).path(), u"/api/v1/me"_s);
}

TEST(LifeOSTasks, DayShapeAndWriteScope)
{
    // Only the shape counts, so month 13 and day 45 pass, unlike in LifeOSReceipt::plannerURL. A
    // final newline must fail, though a regular expression ending in $ would accept it, and so
    // must a full-width digit.
    for (const auto& [day, valid] : {std::pair{u"2026-03-29"_s, true},
                                     std::pair{u"2026-13-45"_s, true},
                                     std::pair{u"2026-3-29"_s, false},
                                     std::pair{u"2026-03-29\n"_s, false},
                                     std::pair{u"２026-03-29"_s, false}}) {
        SCOPED_TRACE(day.toStdString());
        EXPECT_EQ(LifeOSTasks::isValidDay(day), valid);
    }
    // portees must be an array of strings inside an object: the number 1 beside "write" spoils the
    // list, and a bare string or array grants nothing.
    for (const auto& [reply, write] : {std::pair{QByteArray(R"({"portees":["read","write"]})"), true},
                                       std::pair{QByteArray(R"({"portees":["read"]})"), false},
                                       std::pair{QByteArray(R"({"portees":["write",1]})"), false},
                                       std::pair{QByteArray(R"({"portees":"write"})"), false},
                                       std::pair{QByteArray(R"(["write"])"), false},
                                       std::pair{QByteArray("write"), false}}) {
        SCOPED_TRACE(reply.toStdString());
        EXPECT_EQ(LifeOSTasks::canWrite(reply), write);
    }
}

TEST(LifeOSTasks, TitlesAreTrimmedCutDistinctAndAtMostTwenty)
{
    EXPECT_EQ(LifeOSTasks::titles({list({u"  Appeler Léa "_s, u"appeler léa"_s, u"   "_s})}),
              QStringList{u"Appeler Léa"_s});
    QStringList many;
    for (int i = 0; i < 25; ++i) {
        many.append(u"Ligne %1"_s.arg(i));
    }
    // The limit of 20 spans the entries: 10 lines from the first list and 10 of the 15 in the
    // second. The writing entry adds no title.
    const QStringList kept =
        LifeOSTasks::titles({writingResult(u"x"_s), list(many.mid(0, 10)), list(many.mid(10))});
    EXPECT_EQ(kept, many.mid(0, 20));
    // One visible character made of three emoji and two joiners, 8 UTF-16 units. The cut counts
    // visible characters, so 501 of them (4008 units) become 500 (4000 units) and none is split.
    const QString family = u"👨‍👩‍👧"_s;
    QString longLine;
    for (int i = 0; i < 501; ++i) {
        longLine += family;
    }
    EXPECT_EQ(LifeOSTasks::titles({list({longLine})}).value(0), longLine.left(family.size() * 500));
}

TEST(LifeOSTasks, IntentionIsTheFirstWritingStepOnly)
{
    EXPECT_EQ(LifeOSTasks::intention({list({u"a"_s}), writingResult(u"  Être là \n"_s)}), u"Être là"_s);
    // A blank or missing text in the first writing entry gives nothing; the later entry does not
    // take its place.
    EXPECT_EQ(LifeOSTasks::intention({writingResult(u"   "_s), writingResult(u"Plus tard"_s)}), std::nullopt);
    EXPECT_EQ(LifeOSTasks::intention({writingResult(std::nullopt), writingResult(u"Plus tard"_s)}),
              std::nullopt);
    EXPECT_EQ(LifeOSTasks::intention({list({u"a"_s})}), std::nullopt);
    EXPECT_EQ(LifeOSTasks::intention({writingResult(QString(400, u'é'))}), QString(300, u'é'));
}

TEST(LifeOSTasks, OutboxQueuesByTargetAndNeverTwice)
{
    const std::vector<RitualResult::Entry> entries = {writingResult(u"Calme"_s),
                                                      list({u"A"_s, u"B"_s, u"C"_s, u"D"_s})};
    const std::optional<QString> dest = u"D1"_s;

    struct Case
    {
        const char* target;
        QStringList expected;
    };

    // planning takes the first three of the four lines, then the intention; taches takes the four
    // lines and no intention. les-deux is the one followed by the other, 8 items.
    const Case cases[] = {
        {"planning",
         {u"planning|A|2026-03-29|D1"_s,
          u"planning|B|2026-03-29|D1"_s,
          u"planning|C|2026-03-29|D1"_s,
          u"intention|Calme|2026-03-29|D1"_s}},
        {"taches",
         {u"tache|A|2026-03-29|D1"_s,
          u"tache|B|2026-03-29|D1"_s,
          u"tache|C|2026-03-29|D1"_s,
          u"tache|D|2026-03-29|D1"_s}},
        {"les-deux",
         {u"planning|A|2026-03-29|D1"_s,
          u"planning|B|2026-03-29|D1"_s,
          u"planning|C|2026-03-29|D1"_s,
          u"intention|Calme|2026-03-29|D1"_s,
          u"tache|A|2026-03-29|D1"_s,
          u"tache|B|2026-03-29|D1"_s,
          u"tache|C|2026-03-29|D1"_s,
          u"tache|D|2026-03-29|D1"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const AppState once =
            LifeOSTasks::outbox(entries, u"2026-03-29"_s, QLatin1String(c.target), dest, AppState());
        EXPECT_EQ(fields(once.lifeOSPending), c.expected);
        EXPECT_EQ(LifeOSTasks::outbox(entries, u"2026-03-29"_s, QLatin1String(c.target), dest, once), once);
        // The destination is part of what makes a duplicate, so D2 gets its own copies: for
        // les-deux, 8 items become 16.
        const AppState elsewhere =
            LifeOSTasks::outbox(entries, u"2026-03-29"_s, QLatin1String(c.target), u"D2"_s, once);
        EXPECT_EQ(elsewhere.lifeOSPending.size(), 2 * once.lifeOSPending.size());
    }
}

}  // namespace
