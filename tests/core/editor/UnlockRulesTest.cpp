/*
 * Feeds small tables of draft and stored settings to UnlockRules and a hand-built program to
 * BlockSection, then compares the French texts and selections that come back. UnlockRules takes
 * the draft, the stored config and a commitment flag, and from them derives which choices are
 * offered, which one is selected and which notes go with them. The expected strings are the exact
 * wording on screen, so changing a label or a sentence means changing it here too. The tests share
 * no state; each builds its own configs.
 */
#include "core/editor/UnlockRules.h"

#include <gtest/gtest.h>

#include "core/editor/BlockSection.h"
#include "core/policy/Blocks.h"
#include "core/text/DayLabels.h"

using namespace Qt::StringLiterals;

namespace {

Config morning(int steps, qint64 required, qint64 relock)
{
    Config config;
    // Drops whatever steps a default Config brings, so the count is exactly the one asked for.
    config.steps.clear();
    for (int i = 0; i < steps; ++i) {
        config.steps.push_back(Step::make(StepKind::write));
    }
    // Both rules are stored unchecked, which lets a case hold values out of range, such as 7
    // required steps of 5 or a delay of -5.
    config.requiredSteps = required;
    config.relockAfterMinutes = relock;
    return config;
}

// Keeps the order of the choices, so a comparison fails on a moved entry as well as on a changed
// word.
QStringList labels(const std::vector<UnlockRules::Choice>& choices)
{
    QStringList list;
    for (const UnlockRules::Choice& choice : choices) {
        list << choice.label;
    }
    return list;
}

}  // namespace

TEST(UnlockRulesTest, ShownInTheAdvancedModeOrOnceEitherRuleIsSet)
{
    struct Case
    {
        bool advanced;
        qint64 required;
        qint64 relock;
        bool shown;
    };

    // A rule that is already set has to stay visible outside the advanced mode, or the user could
    // not see or change it. Negative values count as not set: -1 and -5 leave the section hidden.
    const Case cases[] = {
        {false, 0, 0, false},
        {true, 0, 0, true},
        {false, 2, 0, true},
        {false, 0, 30, true},
        {false, -1, -5, false},
    };
    for (const Case& test : cases) {
        Config config = morning(3, test.required, test.relock);
        config.advancedMode = test.advanced;
        EXPECT_EQ(UnlockRules::shown(config), test.shown)
            << test.advanced << " " << test.required << " " << test.relock;
    }
}

TEST(UnlockRulesTest, StepChoices)
{
    struct Case
    {
        int steps;
        qint64 draftRequired;
        qint64 storedRequired;
        bool committed;
        bool picker;
        QStringList choices;
        qint64 selection;
    };

    const QString all = u"Toutes les étapes"_s;
    // With 5 steps the list is "all" plus 1 to 4, because 5 of 5 would say the same as "all". A
    // required count of 7 of 5 selects 0, which is "all". A commitment at 3 removes 1 and 2, which
    // would ask for less; a commitment at "all" leaves that single choice, yet the picker is still
    // shown. With one step there is nothing to pick.
    const std::vector<Case> cases = {
        {1, 0, 0, false, false, {all}, 0},
        {2, 0, 0, false, true, {all, u"1 sur 2"_s}, 0},
        {5, 0, 0, false, true, {all, u"1 sur 5"_s, u"2 sur 5"_s, u"3 sur 5"_s, u"4 sur 5"_s}, 0},
        {5, 3, 0, false, true, {all, u"1 sur 5"_s, u"2 sur 5"_s, u"3 sur 5"_s, u"4 sur 5"_s}, 3},
        {5, 7, 0, false, true, {all, u"1 sur 5"_s, u"2 sur 5"_s, u"3 sur 5"_s, u"4 sur 5"_s}, 0},
        {5, 3, 3, true, true, {all, u"3 sur 5"_s, u"4 sur 5"_s}, 3},
        {5, 0, 0, true, true, {all}, 0},
    };
    for (const Case& c : cases) {
        const Config draft = morning(c.steps, c.draftRequired, 0);
        // Draft and stored config have the same number of steps and differ only in the required
        // count.
        const Config stored = morning(c.steps, c.storedRequired, 0);
        const UnlockRules rules(draft, stored, c.committed);
        EXPECT_EQ(rules.showsStepPicker(), c.picker) << c.steps;
        EXPECT_EQ(labels(rules.stepChoices()), c.choices) << c.steps << " " << c.storedRequired;
        EXPECT_EQ(rules.stepSelection(), c.selection) << c.steps << " " << c.draftRequired;
    }
}

TEST(UnlockRulesTest, DelayChoicesAndTexts)
{
    const QStringList nine = {
        u"Désactivé"_s, u"30 min"_s, u"1 h"_s, u"2 h"_s, u"3 h"_s, u"4 h"_s, u"6 h"_s, u"8 h"_s, u"12 h"_s};
    EXPECT_EQ(labels(UnlockRules(morning(3, 0, 0), morning(3, 0, 0), false).delayChoices()), nine);
    EXPECT_EQ(labels(UnlockRules(morning(3, 0, 0), morning(3, 0, 0), true).delayChoices()), nine)
        << "a commitment without a relock delay leaves every delay open";
    // Under a commitment to 120 minutes only delays up to 2 h remain. "Désactivé" goes too, since
    // no relock at all would be looser than a late one.
    EXPECT_EQ(labels(UnlockRules(morning(3, 0, 120), morning(3, 0, 120), true).delayChoices()),
              (QStringList{u"30 min"_s, u"1 h"_s, u"2 h"_s}));

    // 90 minutes is not one of the nine delays. It is added after them rather than sorted in, so
    // that the current selection has an entry to point to.
    const UnlockRules odd(morning(3, 0, 90), morning(3, 0, 0), false);
    EXPECT_EQ(labels(odd.delayChoices()), nine + QStringList{u"1 h 30 min"_s});
    EXPECT_EQ(odd.delaySelection(), 90);

    // Going from 120 to 60 minutes tightens the rule, which a commitment permits. The footer
    // depends on whether a delay is set, the note on the commitment.
    const UnlockRules committed(morning(3, 0, 60), morning(3, 0, 120), true);
    EXPECT_EQ(committed.commitmentNote(),
              u"Engagé : tu peux demander plus d'étapes ou un reverrouillage plus court, pas l'inverse."_s);
    EXPECT_EQ(
        committed.footer(),
        u"Une fois le zelmar fait, l'ordinateur se verrouille de nouveau après ce délai : zelmar à refaire."_s);
    const UnlockRules free(morning(3, 0, 0), morning(3, 0, 0), false);
    EXPECT_FALSE(free.commitmentNote());
    EXPECT_EQ(free.footer(),
              u"Désactivé : une fois le zelmar fait, l'ordinateur reste débloqué jusqu'au lendemain."_s);
}

TEST(BlockSectionTest, WarningsAndPendingNotice)
{
    QStringList warnings;
    for (const BlockSection::Choice& choice : BlockSection::warningChoices()) {
        warnings << choice.label;
    }
    EXPECT_EQ(warnings, (QStringList{u"Jamais"_s, u"5 min"_s, u"10 min"_s, u"15 min"_s, u"30 min"_s}));

    const QLocale french(QLocale::French, QLocale::France);
    Program block = Blocks::make();
    EXPECT_FALSE(BlockSection::pendingNotice(block, french));

    // The window runs past midnight, from 22:30 to 06:00, and days 2 to 6 are worded as weekdays.
    block.pending = BlockSchedule{22, 30, 6, 0, {2, 3, 4, 5, 6}, true, false};
    block.pendingFrom = u"2026-03-10"_s;
    // The day is worded by the same helper as in the notice, so this test fixes the sentence
    // around it and not the date format.
    const QString day = DayLabels::dayLabel(u"2026-03-10"_s, french);
    EXPECT_EQ(BlockSection::pendingNotice(block, french),
              u"À partir du %1 : 22:30 – 06:00, En semaine."_s.arg(day));

    // The new hours are still in the pending schedule, but a removal takes precedence and they are
    // no longer mentioned.
    block.pending->remove = true;
    EXPECT_EQ(BlockSection::pendingNotice(block, french), u"Supprimé à partir du %1."_s.arg(day));

    // Text that is not a date is put into the sentence as it stands instead of suppressing the
    // notice.
    block.pendingFrom = u"bientôt"_s;
    EXPECT_EQ(BlockSection::pendingNotice(block, french), u"Supprimé à partir du bientôt."_s);
}
