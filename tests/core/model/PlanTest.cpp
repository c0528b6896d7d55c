/*
 * Checks which steps a plan runs and how its web addresses are put together. Step selection works
 * on a plain list and falls back to one default step, so there is always something to run. The
 * addresses are built from Plan::siteURL, so the expected texts start from that constant and
 * follow it if it changes.
 */
#include "core/model/Plan.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

Step stepTitled(const char* title, bool enabled)
{
    Step step = Step::make(StepKind::checklist, QString::fromUtf8(title));
    step.enabled = enabled;
    return step;
}

TEST(Plan, ExecutionStepsAreTheEnabledOnesOrTheDefaultWrite)
{
    const std::vector<Step> mixed = {
        stepTitled("a", false), stepTitled("b", true), stepTitled("c", false), stepTitled("d", true)};
    // Disabled steps drop out and the others keep their order, here b and then d.
    const std::vector<Step> expected = {mixed[1], mixed[3]};
    EXPECT_EQ(Plan::runnableSteps(mixed), expected);
    EXPECT_EQ(Plan::executionSteps(mixed), expected);

    const std::vector<Step> disabled = {stepTitled("a", false), stepTitled("b", false)};
    // An empty list and a list with every step disabled must behave alike.
    for (const std::vector<Step>& steps : {std::vector<Step>{}, disabled}) {
        EXPECT_TRUE(Plan::runnableSteps(steps).empty());
        const std::vector<Step> fallback = Plan::executionSteps(steps);
        ASSERT_EQ(fallback.size(), 1u);
        Step expectedDefault = Step::defaultWrite();
        // The id is copied over before comparing because two separately made default steps need
        // not share one.
        expectedDefault.id = fallback[0].id;
        EXPECT_EQ(fallback[0], expectedDefault);
    }
}

TEST(Plan, GuideAddressFollowsTheLanguage)
{
    struct Case
    {
        const char* language;
        bool video;
        const char* suffix;
    };

    // Only the language part counts, without regard to case, and the region may follow a hyphen or
    // an underscore. Whatever is not French, the empty text included, gets the English address.
    const Case cases[] = {
        {"fr-CA", false, "/#contenu"},
        {"FR", true, "/#videos"},
        {"fr_BE", false, "/#contenu"},
        {"en", true, "/en/#videos"},
        {"de", false, "/en/#contenu"},
        {"", false, "/en/#contenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        const QUrl url = Plan::guideURL(QString::fromLatin1(c.language), c.video);
        EXPECT_TRUE(url.isValid());
        EXPECT_EQ(url.toString(), QLatin1String(Plan::siteURL) + QLatin1String(c.suffix));
    }
    EXPECT_EQ(QUrl(QLatin1String(Plan::siteURL)).scheme(), QStringLiteral("https"));
    // The suffixes begin with a slash, so a path or a trailing slash in the constant would double
    // it.
    EXPECT_TRUE(QUrl(QLatin1String(Plan::siteURL)).path().isEmpty());
}

TEST(Plan, FeedbackAddressCarriesVersionThenLanguage)
{
    const std::optional<QUrl> url = Plan::feedbackURL(QStringLiteral("1.4"), QStringLiteral("fr"));
    ASSERT_TRUE(url);
    EXPECT_EQ(url->toString(), QLatin1String(Plan::siteURL) + QStringLiteral("/retour?version=1.4&lang=fr"));

    const std::optional<QUrl> spaced = Plan::feedbackURL(QStringLiteral("1.4 beta"), QStringLiteral("fr"));
    ASSERT_TRUE(spaced);
    // Read in fully encoded form, because other forms may show the space decoded and hide how it
    // is sent.
    EXPECT_EQ(spaced->query(QUrl::FullyEncoded), QStringLiteral("version=1.4%20beta&lang=fr"));

    // A value cannot add or change items of the query.
    const std::optional<QUrl> tricky =
        Plan::feedbackURL(QStringLiteral("1&lang=xx#f+é"), QStringLiteral("?"));
    ASSERT_TRUE(tricky);
    // An unescaped # would have cut the address here and moved the rest, including lang, into the
    // fragment.
    EXPECT_TRUE(tricky->fragment().isNull());
    const QUrlQuery query(*tricky);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    // An unescaped & would have produced a third item.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].first, QStringLiteral("version"));
    EXPECT_EQ(items[0].second, QStringLiteral("1&lang=xx#f+é"));
    EXPECT_EQ(items[1], qMakePair(QStringLiteral("lang"), QStringLiteral("?")));
}

}  // namespace
