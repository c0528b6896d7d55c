/*
 * Drives the question of whether the desktop lets the lock hold the keyboard, on fake rules,
 * preferences and dialogs. Starting reads the rules and either reports the grab as honoured or
 * asks the person; agreeing changes the rules, and a callback hears the outcome. The answer is
 * kept in the preferences, so a later start need not ask again.
 */
#include "app/lock/KeyboardGrabConsent.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeKeyboardGrabRules.h"
#include "platform/fake/FakePreferences.h"
#include "support/FakeDialogs.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct GrabConsentFixture
{
    KeyboardGrabConsent& consent()
    {
        // Made on first use, so a test can set up the fakes beforehand. Resetting `made` and
        // calling this again stands for a restart of the program on the same preferences.
        if (!made) {
            made = std::make_unique<KeyboardGrabConsent>(
                rules, preferences, dialogs, [this](bool honoured) { told.push_back(honoured); });
        }
        return *made;
    }

    FakeKeyboardGrabRules rules;
    FakePreferences preferences;
    FakeDialogs dialogs;
    std::vector<bool> told;
    // Declared last so that it is destroyed first, before the fakes it was given and the list its
    // callback writes to.
    std::unique_ptr<KeyboardGrabConsent> made;
};

TEST(KeyboardGrabConsentTest, ListsMatchAsTheDesktopReadsThem)
{
    struct Case
    {
        QStringList rules;
        bool allowed;
    };

    // An empty list allows nothing. In the last case the exact name is listed, yet the pattern
    // "!Zel*" still refuses it, so refusals take wildcards as well.
    const Case cases[] = {
        {{}, false},
        {{u"gnome-boxes"_s, u"Xephyr"_s}, false},
        {{u"Zelmar"_s}, true},
        {{u"zelmar"_s}, false},  // the desktop tells names apart by case
        {{u"Zel*"_s}, true},
        {{u"Zelma?"_s}, true},
        {{u"*"_s, u"!Zelmar"_s}, false},  // a refusal wins over any allowance
        {{u"Zelmar"_s, u"!Zel*"_s}, false},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(KeyboardGrabConsent::allows(each.rules, u"Zelmar"_s), each.allowed)
            << each.rules.join(u',').toStdString();
    }
}

TEST(KeyboardGrabConsentTest, AListedProgramIsHeldWithoutAQuestionWhereTheDesktopLetsGrabsThrough)
{
    GrabConsentFixture f;
    f.rules.rules = {u"Zelmar"_s};
    f.rules.grabs = true;
    f.consent().start();
    EXPECT_TRUE(f.consent().honoured());
    EXPECT_EQ(f.told, std::vector<bool>{true});
    EXPECT_TRUE(f.dialogs.asked.empty());
    // The name is listed and grabs are let through already, so there is nothing to write.
    EXPECT_EQ(f.rules.writes, 0);

    // Newer GNOME honours the list only while X programs' grabs are let through at all: listed alone, the
    // lock is not held, and agreeing lets grabs through without writing the list again.
    GrabConsentFixture listedOnly;
    listedOnly.rules.rules = {u"Zelmar"_s};
    listedOnly.consent().start();
    EXPECT_FALSE(listedOnly.consent().honoured());
    ASSERT_EQ(listedOnly.dialogs.asked.size(), 1U);
    listedOnly.dialogs.answer(true);
    EXPECT_TRUE(listedOnly.rules.grabs);
    EXPECT_EQ(listedOnly.rules.writes, 1);
    EXPECT_TRUE(listedOnly.consent().honoured());
}

TEST(KeyboardGrabConsentTest, ConsentAddsZelmarToTheListAndKeepsTheRest)
{
    GrabConsentFixture f;
    // The entry with an apostrophe must come through the rewrite unchanged, and the new name goes
    // after the existing ones.
    f.rules.rules = {u"gnome-boxes"_s, u"it's"_s};
    f.consent().start();
    ASSERT_EQ(f.dialogs.asked.size(), 1U);
    EXPECT_FALSE(f.consent().honoured());
    EXPECT_EQ(f.rules.writes, 0);  // nothing is written before the answer

    f.dialogs.answer(true);
    EXPECT_EQ(f.rules.rules, (QStringList{u"gnome-boxes"_s, u"it's"_s, u"Zelmar"_s}));
    EXPECT_TRUE(f.rules.grabs);
    EXPECT_TRUE(f.consent().honoured());
    EXPECT_EQ(f.told.back(), true);
    EXPECT_EQ(f.preferences.value(KeyboardGrabConsent::answerKey()), QVariant(true));
}

TEST(KeyboardGrabConsentTest, ARefusalChangesNothingAndIsNotAskedAgain)
{
    GrabConsentFixture f;
    f.consent().start();
    f.dialogs.answer(false);
    EXPECT_EQ(f.rules.writes, 0);
    EXPECT_FALSE(f.rules.grabs);
    EXPECT_FALSE(f.consent().honoured());
    EXPECT_EQ(f.told, std::vector<bool>{false});

    // The new object shares the preferences, where the refusal is kept. The count of questions
    // stays at 1, the one from the first start.
    f.made.reset();
    f.consent().start();  // the next start
    EXPECT_EQ(f.dialogs.asked.size(), 1U);
    EXPECT_FALSE(f.consent().honoured());
}

TEST(KeyboardGrabConsentTest, ADesktopThatCannotBeReadOrWrittenLeavesTheLockUnheld)
{
    GrabConsentFixture unreadable;
    // Rules that cannot be read lead to no question at all, and the grab counts as not honoured.
    unreadable.rules.readable = false;
    unreadable.consent().start();
    EXPECT_TRUE(unreadable.dialogs.asked.empty());
    EXPECT_FALSE(unreadable.consent().honoured());

    GrabConsentFixture refusing;
    refusing.rules.refuseWrites = true;
    refusing.consent().start();
    refusing.dialogs.answer(true);
    // The refused attempt is still counted as a write, and the callback hears false although the
    // person agreed.
    EXPECT_EQ(refusing.rules.writes, 1);
    EXPECT_FALSE(refusing.consent().honoured());
    EXPECT_EQ(refusing.told, std::vector<bool>{false});

    // A refusal the person wrote in the list themselves stands: agreeing does not make the grab honoured.
    GrabConsentFixture denied;
    denied.rules.rules = {u"!Zelmar"_s};
    denied.consent().start();
    denied.dialogs.answer(true);
    EXPECT_FALSE(denied.consent().honoured());
    // Letting grabs through would not help while the refusal is in the list, so that setting stays
    // off too.
    EXPECT_FALSE(denied.rules.grabs);
}

}  // namespace
