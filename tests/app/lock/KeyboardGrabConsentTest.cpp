/*
 * Exercises the consent to a keyboard grab, where a list kept by the desktop can refuse the grab
 * and the person can have an entry added to it. The usual path is start, grabRefused during a
 * lock, lockEnded, which puts the question, then the dialog's answer. The answer is kept in the
 * preferences, so the question comes once, and askAgain is the way to put it anew. Each change of
 * state goes through the lazily built object of the fixture, over fake rules, preferences and
 * dialogs.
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
    // Builds the object at the first call, so a test can fill the rules and preferences
    // beforehand. After a reset of made, the next call builds a new one over the same fakes.
    KeyboardGrabConsent& consent()
    {
        if (!made) {
            made = std::make_unique<KeyboardGrabConsent>(
                rules, preferences, dialogs, [this](bool honoured) { told.push_back(honoured); });
        }
        return *made;
    }

    FakeKeyboardGrabRules rules;
    FakePreferences preferences;
    FakeDialogs dialogs;
    // What the callback was told, in order.
    std::vector<bool> told;
    // Declared last so that it is destroyed before the fakes it works on.
    std::unique_ptr<KeyboardGrabConsent> made;
};

TEST(KeyboardGrabConsentTest, ListsMatchAsTheDesktopReadsThem)
{
    struct Case
    {
        QStringList rules;
        bool allowed;
    };

    // An empty list allows nothing. The star matches any run of characters and the question mark
    // exactly one, so “Zelma?” covers the six letters.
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

TEST(KeyboardGrabConsentTest, TheAnnouncedGrabIsHonouredUnlessTheListRefusesZelmarAndIsReadAgainAtEachLock)
{
    struct Case
    {
        QStringList rules;
        bool readable;
        bool honoured;
    };

    // An announced grab needs no allowance: an empty list, which allows() turns down above, is
    // enough here. A matching refusal or an unreadable list stops it.
    const Case cases[] = {
        {{}, true, true},
        {{u"gnome-boxes"_s}, true, true},
        {{u"Zelmar"_s}, true, true},
        {{u"!Zel*"_s}, true, false},
        {{}, false, false},
    };
    for (const Case& each : cases) {
        GrabConsentFixture f;
        f.rules.rules = each.rules;
        f.rules.readable = each.readable;
        f.consent().start();
        EXPECT_EQ(f.consent().honoured(), each.honoured) << each.rules.join(u',').toStdString();
        EXPECT_EQ(f.told, std::vector<bool>{each.honoured});
        // Nothing is asked, nothing written: no setting is needed.
        EXPECT_TRUE(f.dialogs.asked.empty());
        EXPECT_EQ(f.rules.writes, 0);
    }

    // The person refuses Zelmar in the list between two locks: the next lock reads it.
    GrabConsentFixture f;
    f.consent().start();
    f.rules.rules = {u"!Zelmar"_s};
    f.consent().refresh();
    EXPECT_FALSE(f.consent().honoured());
}

TEST(KeyboardGrabConsentTest, ARefusedGrabAsksOnceTheLockHasEndedAndConsentAddsZelmarToTheList)
{
    GrabConsentFixture f;
    // The entry with an apostrophe shows that existing entries come through the later write
    // unchanged.
    f.rules.rules = {u"gnome-boxes"_s, u"it's"_s};
    f.consent().start();
    ASSERT_TRUE(f.consent().honoured());
    f.consent().grabRefused();
    // The desktop's refusal counts at once, although the list itself has not changed.
    EXPECT_FALSE(f.consent().honoured());
    EXPECT_TRUE(f.dialogs.asked.empty());  // never over the lock
    f.consent().lockEnded();
    ASSERT_EQ(f.dialogs.asked.size(), 1U);
    EXPECT_EQ(f.rules.writes, 0);  // nothing is written before the answer

    f.dialogs.answer(true);
    // The new entry goes after those already there, and the order of the others is kept.
    EXPECT_EQ(f.rules.rules, (QStringList{u"gnome-boxes"_s, u"it's"_s, u"Zelmar"_s}));
    EXPECT_EQ(f.rules.writes, 1);
    EXPECT_TRUE(f.consent().honoured());
    EXPECT_EQ(f.told.back(), true);
    EXPECT_EQ(f.preferences.value(KeyboardGrabConsent::answerKey()), QVariant(true));
}

TEST(KeyboardGrabConsentTest, ARefusalChangesNothingAndIsNotAskedAgain)
{
    GrabConsentFixture f;
    f.consent().start();
    f.consent().grabRefused();
    f.consent().lockEnded();
    f.dialogs.answer(false);
    EXPECT_EQ(f.rules.writes, 0);
    EXPECT_FALSE(f.consent().honoured());

    // Drops the object but keeps the preferences, as a restart would; the stored answer is what
    // prevents a second question.
    f.made.reset();
    f.consent().start();  // the next start
    f.consent().grabRefused();
    f.consent().lockEnded();
    EXPECT_EQ(f.dialogs.asked.size(), 1U);
    EXPECT_FALSE(f.consent().honoured());
}

TEST(KeyboardGrabConsentTest, TheQuestionAnsweredAgainAddsZelmarOrTakesItsEntryBack)
{
    GrabConsentFixture f;
    f.rules.rules = {u"gnome-boxes"_s};
    // A refusal stored before the start has the same effect as one given in the dialog.
    ASSERT_TRUE(f.preferences.setValue(KeyboardGrabConsent::answerKey(), false));
    f.consent().start();
    f.consent().grabRefused();
    f.consent().lockEnded();
    EXPECT_TRUE(f.dialogs.asked.empty());  // answered once already

    f.consent().askAgain();
    ASSERT_EQ(f.dialogs.asked.size(), 1U);
    f.dialogs.answer(true);
    EXPECT_EQ(f.rules.rules, (QStringList{u"gnome-boxes"_s, u"Zelmar"_s}));
    EXPECT_TRUE(f.consent().honoured());

    f.consent().askAgain();
    f.dialogs.answer(false);
    // Taking consent back removes the one entry that consent had added and leaves the other.
    EXPECT_EQ(f.rules.rules, QStringList{u"gnome-boxes"_s});
    EXPECT_FALSE(f.consent().honoured());
    EXPECT_EQ(f.preferences.value(KeyboardGrabConsent::answerKey()), QVariant(false));
}

TEST(KeyboardGrabConsentTest, ADesktopThatCannotBeReadOrWrittenOrThatRefusesZelmarIsLeftAsItIs)
{
    GrabConsentFixture unreadable;
    unreadable.rules.readable = false;
    unreadable.consent().start();
    // With a list that cannot be read there is no question to put, even after a refused grab.
    unreadable.consent().grabRefused();
    unreadable.consent().lockEnded();
    EXPECT_TRUE(unreadable.dialogs.asked.empty());
    EXPECT_FALSE(unreadable.consent().honoured());

    GrabConsentFixture refusing;
    refusing.rules.refuseWrites = true;
    refusing.consent().start();
    refusing.consent().grabRefused();
    refusing.consent().lockEnded();
    refusing.dialogs.answer(true);
    // The write was tried once and failed, so consent alone does not make the grab honoured.
    EXPECT_EQ(refusing.rules.writes, 1);
    EXPECT_FALSE(refusing.consent().honoured());

    // A refusal the person wrote in the list themselves stands: nothing is asked.
    GrabConsentFixture denied;
    denied.rules.rules = {u"!Zelmar"_s};
    denied.consent().start();
    denied.consent().grabRefused();
    denied.consent().lockEnded();
    EXPECT_TRUE(denied.dialogs.asked.empty());
    EXPECT_EQ(denied.rules.writes, 0);
}

}  // namespace
