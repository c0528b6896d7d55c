/*
 * Checks the texts and limits the pages show, given a moment, the settings, the saved state and an
 * optional commitment. The moment and the calendar are passed in, so results do not depend on the
 * clock or zone of the machine; the calendar is that of Paris, whose clocks go forward on 29 March
 * 2026. Most tests start from settings that are already active and change a few fields. A
 * commitment that is still running overrides parts of the settings, and several cases sit exactly
 * on the moment it ends.
 */
#include "core/shell/PageRules.h"

#include <functional>

#include <gtest/gtest.h>

#include "core/policy/MorningFixtures.h"

using namespace MorningFixtures;

namespace {

// The starting point of a case: with no change applied, these inputs are switched on, have a code,
// and owe a ritual from 06:30. Each case then alters just what it is about.
struct PageInputs
{
    Config config = morningRitual(6, 30);
    AppState state;
    // Empty means no commitment was ever made, which the rules treat differently from one that has
    // ended in just one place, the signed step count.
    std::optional<Engagement> engagement;
};

TEST(PageRulesTest, StatusTakesTheFirstRuleThatApplies)
{
    struct Case
    {
        const char* name;
        const char* now;
        std::function<void(PageInputs&)> change;
        const char* title;
        const char* symbol;
        const char* detail;
    };

    // The order of the rules shows in cases where two could apply: a missing code beats being
    // switched off, and being switched off beats the day's state unless a commitment is running. A
    // null detail means that the text is not compared.
    const Case cases[] = {
        {"no code, even switched on",
         "2026-03-24T09:00:00+01:00",
         [](PageInputs& s) { s.config.emergencyCodeHash.clear(); },
         "Pas encore actif",
         "exclamationmark.triangle.fill",
         "Choisis ton code de secours pour activer Zelmar. Le premier verrou arrivera le jour suivant."},
        {"no code wins over switched off",
         "2026-03-24T09:00:00+01:00",
         [](PageInputs& s) {
             // Both conditions hold here, and the title must be the one for the missing code.
             s.config.emergencyCodeHash.clear();
             s.config.enabled = false;
         },
         "Pas encore actif",
         "exclamationmark.triangle.fill",
         nullptr},
        {"switched off",
         "2026-03-24T09:00:00+01:00",
         [](PageInputs& s) { s.config.enabled = false; },
         "En pause",
         "pause.circle.fill",
         "Aucun verrou tant que Zelmar est désactivé."},
        {"switched off during a commitment goes on to the next rules",
         "2026-03-24T09:00:00+01:00",
         [](PageInputs& s) {
             s.config.enabled = false;
             // The commitment runs until 24 April, so switching off has no effect and the ritual
             // is still due.
             s.engagement = commitmentUntil("2026-04-24T00:00:00Z", 6, 30, {1, 2, 3, 4, 5, 6, 7});
         },
         "Zelmar à faire",
         "sunrise.fill",
         nullptr},
        {"switched off after the commitment ended",
         "2026-03-24T09:00:00+01:00",
         [](PageInputs& s) {
             s.config.enabled = false;
             // 08:00 UTC is 09:00 in Paris, exactly the moment of the case. A commitment is over
             // at its end time, so switching off counts again.
             s.engagement = commitmentUntil("2026-03-24T08:00:00Z", 6, 30, {1, 2, 3, 4, 5, 6, 7});
         },
         "En pause",
         "pause.circle.fill",
         nullptr},
        {"done today, even once the relock time came",
         "2026-03-24T09:00:00+01:00",
         [](PageInputs& s) {
             s.state.lastUnlockedDay = QStringLiteral("2026-03-24");
             s.state.unlockedAt = isoMoment("2026-03-24T07:00:00+01:00");
             // Relocking would come at 07:30, well before 09:00, but the status reports whether
             // the day's ritual was done and not whether the computer is open.
             s.config.relockAfterMinutes = 30;
         },
         "Zelmar fait aujourd'hui",
         "checkmark.circle.fill",
         "Le prochain matin prévu est indiqué ci-dessous."},
        {"due, at the next wake",
         "2026-03-24T09:00:00+01:00",
         [](PageInputs&) {},
         "Zelmar à faire",
         "sunrise.fill",
         "Il s'affichera au prochain réveil ou déverrouillage de l'ordinateur."},
        {"due, at the exact time",
         "2026-03-24T09:00:00+01:00",
         [](PageInputs& s) { s.config.lockAtExactTime = true; },
         "Zelmar à faire",
         "sunrise.fill",
         "L'ordinateur se verrouille à 06:30."},
        {"before the reset time, yesterday was done",
         "2026-03-24T06:00:00+01:00",
         [](PageInputs& s) { s.state.lastUnlockedDay = QStringLiteral("2026-03-23"); },
         "Zelmar fait aujourd'hui",
         "checkmark.circle.fill",
         nullptr},
        {"a rest day",
         "2026-03-28T09:00:00+01:00",
         [](PageInputs& s) {
             // 28 March 2026 is a Saturday, and its number must be outside this set. Qt numbers
             // Saturday 6, which is inside, so these are not QDate::dayOfWeek values.
             s.config.activeWeekdays = {2, 3, 4, 5, 6};
         },
         "Pas de zelmar dû pour le moment",
         "moon.zzz.fill",
         "Consulte le prochain matin prévu et tes pauses dans Horaires."},
        {"the morning after the clock change, before the reset time",
         "2026-03-29T06:15:00+02:00",
         [](PageInputs& s) { s.state.lastUnlockedDay = QStringLiteral("2026-03-28"); },
         "Zelmar fait aujourd'hui",
         "checkmark.circle.fill",
         nullptr},
        {"the morning after the clock change, at the reset time",
         "2026-03-29T06:30:00+02:00",
         [](PageInputs& s) { s.state.lastUnlockedDay = QStringLiteral("2026-03-28"); },
         "Zelmar à faire",
         "sunrise.fill",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh inputs for each case keep one case's changes out of the next.
        PageInputs inputs;
        c.change(inputs);
        const PageRules::Status status = PageRules::status(
            isoMoment(c.now), inputs.config, inputs.state, inputs.engagement, parisCalendar());
        EXPECT_EQ(status.title, QString::fromUtf8(c.title));
        EXPECT_EQ(status.symbol, QString::fromLatin1(c.symbol));
        // Comparing titles and symbols is enough for the cases that leave the detail out.
        if (c.detail != nullptr) {
            EXPECT_EQ(status.detail, QString::fromUtf8(c.detail));
        }
    }
}

TEST(PageRulesTest, UnlockedNowEndsAtTheRelockTimeWhileTheStatusStaysDone)
{
    PageInputs inputs;
    inputs.state.lastUnlockedDay = QStringLiteral("2026-03-24");
    inputs.state.unlockedAt = isoMoment("2026-03-24T07:00:00+01:00");
    inputs.config.relockAfterMinutes = 90;
    // Captures the inputs by reference, so each later change to them shows in the next call.
    const auto unlocked = [&](const char* now) {
        return PageRules::unlockedNow(
            isoMoment(now), inputs.config, inputs.state, inputs.engagement, parisCalendar());
    };
    // Unlocked at 07:00 for 90 minutes, the computer is open until 08:30, and that minute itself
    // is already outside.
    EXPECT_TRUE(unlocked("2026-03-24T08:29:00+01:00"));
    EXPECT_FALSE(unlocked("2026-03-24T08:30:00+01:00"));
    EXPECT_EQ(PageRules::status(isoMoment("2026-03-24T08:30:00+01:00"),
                                inputs.config,
                                inputs.state,
                                std::nullopt,
                                parisCalendar())
                  .title,
              QStringLiteral("Zelmar fait aujourd'hui"));

    // Zero minutes means no relocking, so the morning's unlock still holds at 20:00. The changes
    // below build on one another: switching off ends it, a running commitment makes the switch
    // irrelevant, and removing the code ends it whatever the commitment says.
    inputs.config.relockAfterMinutes = 0;
    EXPECT_TRUE(unlocked("2026-03-24T20:00:00+01:00"));
    inputs.config.enabled = false;
    EXPECT_FALSE(unlocked("2026-03-24T20:00:00+01:00"));
    inputs.engagement = commitmentUntil("2026-04-24T00:00:00Z", 6, 30, {1, 2, 3, 4, 5, 6, 7});
    EXPECT_TRUE(unlocked("2026-03-24T20:00:00+01:00"));
    inputs.config.emergencyCodeHash.clear();
    EXPECT_FALSE(unlocked("2026-03-24T20:00:00+01:00"));
}

TEST(PageRulesTest, CommitmentLimits)
{
    const QDateTime now = isoMoment("2026-03-24T09:00:00+01:00");

    struct Case
    {
        const char* name;
        std::optional<const char*> until;
        std::optional<qint64> idleLockMinutes;
        std::optional<std::size_t> steps;
        bool engaged;
        int idleLimit;
        int signedSteps;
    };

    // The idle limit is held between 5 and 120 minutes: 0 and 3 become 5, 45 stays, 500 becomes
    // 120. With no running commitment, or none frozen in it, the limit is 120, so the 30 minutes
    // of the case that ends now are ignored. The signed step count does not depend on the moment:
    // that same case still gives 4. It is at least 1, even for an empty list.
    const Case cases[] = {
        {"none", std::nullopt, std::nullopt, std::nullopt, false, 120, 1},
        {"ends now", "2026-03-24T08:00:00Z", 30, 4, false, 120, 4},
        {"running, no limit frozen", "2026-04-24T00:00:00Z", std::nullopt, std::nullopt, true, 120, 1},
        {"running, 0 minutes", "2026-04-24T00:00:00Z", 0, 0, true, 5, 1},
        {"running, 3 minutes", "2026-04-24T00:00:00Z", 3, 2, true, 5, 2},
        {"running, 45 minutes", "2026-04-24T00:00:00Z", 45, 3, true, 45, 3},
        {"running, 500 minutes", "2026-04-24T00:00:00Z", 500, 1, true, 120, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Engagement> engagement;
        // Without an end date the optional stays empty, which is the case of no commitment at all.
        if (c.until) {
            engagement = commitmentUntil(*c.until, 5, 0, {1, 2, 3, 4, 5, 6, 7});
            engagement->idleLockMinutes = c.idleLockMinutes;
            if (c.steps) {
                // Only the number of steps matters here, so they are copies of one default step.
                engagement->steps = std::vector<Step>(*c.steps, Step::defaultWrite());
            }
        }
        EXPECT_EQ(PageRules::engaged(engagement, now), c.engaged);
        EXPECT_EQ(PageRules::idleLimit(engagement, now), c.idleLimit);
        EXPECT_EQ(PageRules::signedStepCount(engagement), c.signedSteps);
    }
}

TEST(PageRulesTest, TodayKeyTakesTheResetTimeInForce)
{
    Config config = morningRitual(5, 0);
    // Leaving out the commitment stands for having none, in which case the settings' 05:00
    // applies.
    const auto key = [&](const char* now, const std::optional<Engagement>& engagement = std::nullopt) {
        return PageRules::todayKey(isoMoment(now), config, engagement, parisCalendar());
    };
    // A day starts at the reset time: one minute before it the key is still yesterday's, and at
    // 05:00 it changes.
    EXPECT_EQ(key("2026-03-02T04:59:00+01:00"), QStringLiteral("2026-03-01"));
    EXPECT_EQ(key("2026-03-02T05:00:00+01:00"), QStringLiteral("2026-03-02"));
    // Across the clock change the wall time decides, not a count of hours.
    EXPECT_EQ(key("2026-03-29T04:59:00+02:00"), QStringLiteral("2026-03-28"));
    // The clock skips an hour that night, so 05:00 comes four hours after midnight; adding five
    // hours would switch the key at 06:00.
    EXPECT_EQ(key("2026-03-29T05:00:00+02:00"), QStringLiteral("2026-03-29"));
    const Engagement running = commitmentUntil("2026-04-24T00:00:00Z", 8, 0, {1, 2, 3, 4, 5, 6, 7});
    // The commitment's 08:00 replaces the 05:00 of the settings, so at 07:00 it is still 1 March.
    EXPECT_EQ(key("2026-03-02T07:00:00+01:00", running), QStringLiteral("2026-03-01"));
    const Engagement ended = commitmentUntil("2026-03-02T00:00:00Z", 8, 0, {1, 2, 3, 4, 5, 6, 7});
    // This commitment ended at 01:00 Paris time, so 07:00 is measured against the settings' 05:00
    // again.
    EXPECT_EQ(key("2026-03-02T07:00:00+01:00", ended), QStringLiteral("2026-03-02"));
    EXPECT_EQ(PageRules::lockTime(morningRitual(7, 5)), QStringLiteral("07:05"));
}

TEST(PageRulesTest, SummaryOfEachStepKind)
{
    // Starts from the defaults of the kind and applies the change on top. Cases that set no
    // minutes but expect "5 min" therefore rely on the default duration.
    const auto step = [](StepKind kind, const std::function<void(Step&)>& change) {
        Step made = Step::make(kind);
        change(made);
        return made;
    };

    struct Case
    {
        Step step;
        const char* summary;
    };

    // Empty fields get a text that asks for a choice. An address is shown by its host alone, even
    // when typed without a scheme, and text that gives no host, such as "deux mots", is treated
    // like an empty address.
    const Case cases[] = {
        {step(StepKind::write, [](Step& s) { s.minWords = 30; }), "30 mots minimum"},
        {step(StepKind::bullets,
              [](Step& s) {
                  // Blank lines are not counted, and zero takes the singular.
                  s.items = {QStringLiteral("  "), QString()};
              }),
         "0 ligne à écrire"},
        {step(StepKind::bullets, [](Step& s) { s.items = {QStringLiteral("un")}; }), "1 ligne à écrire"},
        {step(StepKind::bullets,
              [](Step& s) {
                  // Four items with one blank give three lines, and the plural starts at two.
                  s.items = {QStringLiteral("un"),
                             QStringLiteral(" "),
                             QStringLiteral("deux"),
                             QStringLiteral("trois")};
              }),
         "3 lignes à écrire"},
        {step(StepKind::checklist,
              [](Step& s) {
                  // Unlike the lines above, an empty checklist item still counts as a box, hence
                  // two.
                  s.items = {QStringLiteral("eau"), QString()};
              }),
         "2 cases"},
        {step(StepKind::checklist, [](Step& s) { s.items = {QStringLiteral("eau")}; }), "1 case"},
        {step(StepKind::openApp,
              [](Step& s) {
                  s.appName = QStringLiteral("Notes");
                  s.minutes = 10;
              }),
         "Notes · 10 min"},
        {step(StepKind::openApp, [](Step& s) { s.appName.clear(); }), "app à choisir · 5 min"},
        {step(StepKind::openURL, [](Step& s) { s.url = QStringLiteral("exemple.fr/page"); }),
         "exemple.fr · 5 min"},
        {step(StepKind::openURL, [](Step& s) { s.url.clear(); }), "adresse à saisir · 5 min"},
        {step(StepKind::openURL, [](Step& s) { s.url = QStringLiteral("deux mots"); }),
         "adresse à saisir · 5 min"},
        {step(StepKind::shortcut, [](Step& s) { s.shortcutName = QStringLiteral("Morning Routine"); }),
         "Morning Routine"},
        {step(StepKind::shortcut, [](Step& s) { s.shortcutName.clear(); }), "raccourci à choisir"},
        {step(StepKind::signal, [](Step&) {}), "zelmar://done"},
        {step(StepKind::timer,
              [](Step& s) {
                  s.minutes = 5;
                  // The flag chooses the second half of the text; the duration is shown either
                  // way.
                  s.breathingGuide = false;
              }),
         "5 min · compte à rebours"},
        {step(StepKind::timer,
              [](Step& s) {
                  s.minutes = 3;
                  s.breathingGuide = true;
              }),
         "3 min · cercle de respiration"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summary);
        EXPECT_EQ(PageRules::summary(c.step), QString::fromUtf8(c.summary));
    }
}

TEST(PageRulesTest, RelockLabel)
{
    // Below 60 the number is shown as it is, even when negative. From 60 on it splits into hours
    // and minutes, and a zero remainder is left out: 125 gives 2 h 5 min, 120 just 2 h.
    const std::pair<qint64, const char*> cases[] = {
        {-5, "-5 min"},
        {0, "0 min"},
        {45, "45 min"},
        {59, "59 min"},
        {60, "1 h"},
        {61, "1 h 1 min"},
        {90, "1 h 30 min"},
        {120, "2 h"},
        {125, "2 h 5 min"},
    };
    for (const auto& [minutes, label] : cases) {
        EXPECT_EQ(PageRules::relockLabel(minutes), QString::fromUtf8(label)) << minutes;
    }
}

}  // namespace
