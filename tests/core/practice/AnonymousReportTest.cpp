/*
 * Pins the exact wording of the French plain-text practice report and the shape of the HTTP
 * request that carries such a text. The report tests build a Config and an AppState by hand and
 * pass in the day key, the version and the current moment, so no result depends on the real clock.
 * The request test starts from a finished text and needs no progress at all. Labels, line order
 * and line breaks are all compared, so a change to a label must be made in the expected strings
 * too.
 */
#include "core/practice/AnonymousReport.h"

#include <gtest/gtest.h>

#include "PracticeBuilders.h"
#include "core/model/Config.h"

using namespace PracticeBuilders;

namespace {

// The day key and the moment are separate arguments with separate effects: the key places the
// 30-day window, while the moment decides whether a commitment is still running.
const QString kReportDay = QStringLiteral("2026-03-31");

TEST(AnonymousReport, FreshInstallation)
{
    Config config;
    // The planned time of a writing step comes from its words, not its 5 minutes: 30 words at 3 s
    // each make 90 s, and 1.5 min is reported as 2.
    config.steps = {practiceStep(StepKind::write, 5, 30)};
    const QString expected = QStringLiteral("version: 1.4\n"
                                            "suite choisie (facultative): non renseignee\n"
                                            "jours faits sur 30: 0\n"
                                            "premier zelmar termine: false\n"
                                            "zelmar J3 (depuis le premier): pending\n"
                                            "zelmar J7 (depuis le premier): pending\n"
                                            "friction (facultative): non renseignee\n"
                                            "serie: 0 (meilleure 0)\n"
                                            "etapes: 1 [write], a faire: 1\n"
                                            "duree prevue: 2 min, reelle: -\n"
                                            "etapes souvent passees: aucune\n"
                                            "passages de secours (30 derniers matins): 0\n"
                                            "programmes: 0, engagement: non, mode avance: non");
    EXPECT_EQ(AnonymousReport::text(
                  config, AppState(), kReportDay, QStringLiteral("1.4"), std::nullopt, utc(2026, 3, 31)),
              expected);
}

TEST(AnonymousReport, PracticeInCountsAndKindsOnly)
{
    Config config;
    Step secret = practiceStep(StepKind::timer, 4);
    secret.title = QStringLiteral("Appeler Maman");
    // 40 words at 3 s are 120 s, and the timer adds 4 minutes, which gives the 6 planned minutes
    // expected below.
    const Step writing = practiceStep(StepKind::write, 5, 40);
    config.steps = {writing, secret};
    config.requiredSteps = 1;
    config.advancedMode = true;
    config.programs = {Program(), Program()};

    // The window of 30 days ending on 31 March starts on 2 March, so it holds the 25th, 27th, 28th
    // and 30th: 4 days, the repeated 30th counting once. The current run is also 4, since the
    // single missing days 26 and 29 do not break it, while 20 to 24 February gives the best run of
    // 5.
    const QStringList days = dayKeys({"2026-02-20",
                                      "2026-02-21",
                                      "2026-02-22",
                                      "2026-02-23",
                                      "2026-02-24",
                                      "2026-03-25",
                                      "2026-03-27",
                                      "2026-03-28",
                                      "2026-03-30",
                                      "2026-03-30"});
    // Only the writing step has recorded days, which is why the timer alone appears among the
    // steps often passed.
    AppState state = done(days, {{&writing, days}});
    state.firstWeekChoice = QStringLiteral("stop");
    // A stored value the report does not recognise is printed as not given instead of being copied
    // into the text.
    state.betaFriction = QStringLiteral("later-version-value");
    // 31 records: the first emergency falls outside the last 30; lengths give a typical 9 minutes.
    state.history.push_back(lasting("2026-01-01", 9, true));
    for (int i = 0; i < 28; ++i) {
        state.history.push_back(lasting("2026-02-01", 9));
    }
    state.history.push_back(lasting("2026-03-29", 9, true));
    state.history.push_back(lasting("2026-03-30", 9, true));

    Engagement running;
    // This is noon UTC on 1 April, one day after the moment of the first report below.
    running.until = utc(2026, 4, 1);

    const QString expected = QStringLiteral("version: ?\n"
                                            "suite choisie (facultative): stop\n"
                                            "jours faits sur 30: 4\n"
                                            "premier zelmar termine: true\n"
                                            "zelmar J3 (depuis le premier): completed\n"
                                            "zelmar J7 (depuis le premier): missed\n"
                                            "friction (facultative): non renseignee\n"
                                            "serie: 4 (meilleure 5)\n"
                                            "etapes: 2 [write,timer], a faire: 1\n"
                                            "duree prevue: 6 min, reelle: 9 min\n"
                                            "etapes souvent passees: timer\n"
                                            "passages de secours (30 derniers matins): 2\n"
                                            "programmes: 2, engagement: oui, mode avance: oui");
    const QString text =
        AnonymousReport::text(config, state, kReportDay, QStringLiteral("?"), running, utc(2026, 3, 31));
    EXPECT_EQ(text.toStdString(), expected.toStdString());
    // The report names step kinds, never the titles a person typed, as those may be private.
    EXPECT_FALSE(text.contains(QStringLiteral("Maman")));

    // An ended commitment is none; a required count of 0 or of every step means all of them.
    config.requiredSteps = 2;
    // The moment equals the commitment's end exactly, so the end is exclusive: at that instant it
    // no longer runs.
    const QString ended =
        AnonymousReport::text(config, state, kReportDay, QStringLiteral("?"), running, utc(2026, 4, 1));
    EXPECT_TRUE(ended.endsWith(QStringLiteral("engagement: non, mode avance: oui")));
    EXPECT_TRUE(ended.contains(QStringLiteral("a faire: 2\n")));
}

TEST(AnonymousReport, DaysOf30RoundHalvesUp)
{
    // Near the first day a key can name, the window is shorter than 30 days: 30 × 1 ÷ 4 = 7.5 gives 8.
    const QString line = AnonymousReport::text(Config(),
                                               done(dayKeys({"0001-01-02"})),
                                               QStringLiteral("0001-01-04"),
                                               QStringLiteral("1"),
                                               std::nullopt,
                                               utc(2026, 1, 1))
                             .split(QLatin1Char('\n'))
                             .at(2);
    // The window can only reach back to 1 January of year 1, so it holds 1 to 4 January, and 2
    // January is the one completed day among these four.
    EXPECT_EQ(line, QStringLiteral("jours faits sur 30: 8"));
}

TEST(AnonymousReport, RequestCarriesTheTextAsCompactJson)
{
    const QString report = QStringLiteral("version: 1\nserie: 0 (meilleure 0)");
    // Only the origin of the given URL is kept; its path and query give way to the fixed endpoint.
    const std::optional<AnonymousReport::Request> request = AnonymousReport::request(
        report, QStringLiteral("fr"), QUrl(QStringLiteral("https://example.org/ignored?x=1")));
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->url, QUrl(QStringLiteral("https://example.org/api/retour")));
    EXPECT_EQ(request->contentType, QByteArrayLiteral("application/json"));
    EXPECT_EQ(request->timeoutSeconds, 15);
    // The bytes are compared as they stand, so the keys must stay in alphabetical order, without
    // spaces, and the line break must be escaped as two characters.
    EXPECT_EQ(
        request->body,
        QByteArray(
            "{\"lang\":\"fr\",\"message\":\"version: 1\\nserie: 0 (meilleure 0)\",\"type\":\"bilan\"}"));

    // Without an absolute URL there is no host to send to, so the result is empty and nothing can
    // be posted.
    EXPECT_FALSE(AnonymousReport::request(report, QStringLiteral("fr"), QUrl()).has_value());
    EXPECT_FALSE(AnonymousReport::request(report, QStringLiteral("fr"), QUrl(QStringLiteral("relative/path")))
                     .has_value());

    // Only 200 counts as received; other success codes such as 201 and 204 are refused, like a
    // redirect or a status of 0.
    for (const int status : {200, 201, 204, 302, 500, 0}) {
        EXPECT_EQ(AnonymousReport::accepted(status), status == 200) << status;
    }
}

}  // namespace
