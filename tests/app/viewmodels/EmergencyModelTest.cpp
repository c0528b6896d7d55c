/*
 * Drives the emergency page's view model on top of the page fixture and reads back its French
 * texts. Codes are typed into the main model's code fields, then submitted through the view model,
 * which answers with a notice in the settings draft and, on success, a new hash in the store. The
 * passes test sets up stored uses, then edits the draft, then adds an engagement, to show which of
 * the three each value is read from. Time comes from the fixture's fake clock, which the test
 * moves by hand.
 */
#include "app/viewmodels/pages/emergency/EmergencyModel.h"

#include <gtest/gtest.h>

#include "app/viewmodels/lock/CodeBackoff.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/window/MainModel.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

const QString kRightCode = u"lune-9"_s;

class EmergencyModelTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        emergency = std::make_unique<EmergencyModel>(*context);
    }

    void storeCode()
    {
        // The hash is made with the salt, so the salt has to be set first.
        configure([](Config& c) {
            c.emergencySalt = u"SEL"_s;
            c.emergencyCodeHash = quickHash(kRightCode, c.emergencySalt);
        });
    }

    void type(const QString& old, const QString& fresh, const QString& again)
    {
        model->codes().setOldCode(old);
        model->codes().setNewCode(fresh);
        model->codes().setConfirmCode(again);
    }

    std::unique_ptr<EmergencyModel> emergency;
};

TEST_F(EmergencyModelTest, TheCodeStageFollowsTheStoredCodeAndSetsItThroughTheSettingsAction)
{
    EXPECT_EQ(emergency->codeStoredText(), u"Non"_s);
    EXPECT_EQ(emergency->codeHeader(), u"Choisir le code"_s);
    EXPECT_EQ(emergency->newCodeLabel(), u"Code"_s);
    EXPECT_EQ(emergency->codeButtonTitle(), u"Définir le code"_s);

    // No code is stored yet, so the current code is left empty and is not asked for.
    type(QString(), u"étoilé"_s, u"étoilé"_s);
    emergency->submitCode();
    EXPECT_EQ(model->settingsDraft().notice(),
              u"Code enregistré. Confirme l’activation depuis Aujourd’hui quand tu es prêt."_s);
    EXPECT_TRUE(store->config().hasEmergencyCode());
    EXPECT_TRUE(model->codes().newCode().isEmpty());
    // The draft never carries the code's text.
    EXPECT_FALSE(store->config().emergencyCodeHash.contains(u"étoilé"_s));
    EXPECT_EQ(emergency->codeStoredText(), u"Oui"_s);
    EXPECT_EQ(emergency->codeHeader(), u"Changer le code"_s);
    EXPECT_EQ(emergency->newCodeLabel(), u"Nouveau code"_s);
    EXPECT_EQ(emergency->codeButtonTitle(), u"Changer le code"_s);

    // Refusals keep what was typed; the current code is checked first, then the length, then the match.
    struct Case
    {
        const char* old;
        const char* fresh;
        const char* again;
        const char* notice;
    };

    // Rows break several rules at once to show the order of the checks. "cinq5" has five
    // characters and also differs from "autre", yet the length is reported; "abc" is too short,
    // yet the wrong current code is reported. That row must stay last, because it starts the wait
    // checked after the loop.
    const Case refusals[] = {
        {"étoilé", "cinq5", "autre", "6 caractères minimum."},
        {"étoilé", "soleil-2", "soleil-3", "Les deux codes ne correspondent pas."},
        {"faux", "abc", "abc", "Code actuel incorrect."},
    };
    for (const Case& c : refusals) {
        type(QString::fromUtf8(c.old), QString::fromUtf8(c.fresh), QString::fromUtf8(c.again));
        emergency->submitCode();
        EXPECT_EQ(model->settingsDraft().notice(), QString::fromUtf8(c.notice));
        EXPECT_EQ(model->codes().newCode(), QString::fromUtf8(c.fresh));
    }
    // A wrong current code makes the next one wait, as on the lock.
    type(u"étoilé"_s, u"soleil-2"_s, u"soleil-2"_s);
    emergency->submitCode();
    EXPECT_EQ(model->settingsDraft().notice(), CodeBackoff::waitText());
    fakeClock.advance(std::chrono::seconds(10));
    // Nothing is typed again: the refusal for waiting kept the three fields, so the same code
    // passes ten seconds later.
    emergency->submitCode();
    EXPECT_EQ(model->settingsDraft().notice(), u"Code changé."_s);
    EXPECT_TRUE(model->codes().oldCode().isEmpty() && model->codes().newCode().isEmpty()
                && model->codes().confirmCode().isEmpty());
}

TEST_F(EmergencyModelTest, PassesComeFromTheStoreAndACommitmentFreezesThem)
{
    storeCode();
    configure([](Config& c) { c.emergencyPerMonth = 5; });
    // Five passes this month and one in the month before.
    progress([&](AppState& s) {
        s.emergencyUses = {fakeClock.now().addDays(-40)};
        for (int i = 1; i <= 5; ++i) {
            s.emergencyUses.push_back(fakeClock.now().addSecs(-3600 * i));
        }
    });
    // The use from forty days back is left out, so 5 allowed less 5 used gives 0.
    EXPECT_EQ(emergency->passesLeftText(), u"0 / 5"_s);
    EXPECT_EQ(emergency->usedThisMonth(), 5);
    EXPECT_FALSE(emergency->engaged());

    // The draft is edited; what the page says waits for the store.
    emergency->setPerMonth(12);
    EXPECT_EQ(model->settingsDraft().draft().emergencyPerMonth, 12);
    // The field shows the drafted 12, while the allowance stays at the stored 5 until a save.
    EXPECT_EQ(emergency->perMonth(), 12);
    EXPECT_EQ(emergency->allowance(), 5);
    emergency->setRequireDevicePassword(true);
    EXPECT_TRUE(model->settingsDraft().draft().requireDevicePassword);

    Engagement engagement;
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(20);
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    engagement.emergencyPerMonth = 3;
    commit(engagement);
    // The main model is given the engagement as well as the fixture's commit, and from then on the
    // engagement's 3 replaces the stored 5.
    model->commitment().setEngagement(engagement);
    EXPECT_TRUE(emergency->engaged());
    EXPECT_EQ(emergency->allowance(), 3);
    // Five uses against an allowance of 3 would give -2; the count stops at 0.
    EXPECT_EQ(emergency->passesLeftText(), u"0 / 3"_s);
    EXPECT_TRUE(EmergencyModel::passesFooter().startsWith(u"Tu peux choisir de 1 à 31 passages par mois."_s));

    model->navigation().setPageFlow(Page::emergency, EmergencyModel::identity);
    emergency->flow().forward();
    EXPECT_EQ(model->navigation().page(), Page::today);
}

}  // namespace
