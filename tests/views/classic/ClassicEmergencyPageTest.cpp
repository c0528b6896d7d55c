/*
 * Checks the classic emergency page by filling in its code form, reading the notice that answers,
 * and looking at what the store holds afterwards. A code counts as in force when it verifies
 * against the stored hash and salt, whatever the page displays. A fake clock drives the wait after
 * a wrong code, and commitments are reloaded into the model before the page is judged. The last
 * tests compare the result with the film layout's and take pictures of the form.
 */
#include "app/views/classic/ClassicEmergencyPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/viewmodels/lock/CodeBackoff.h"
#include "app/viewmodels/pages/emergency/EmergencyModel.h"
#include "app/viewmodels/shared/SettingsActions.h"
#include "app/views/film/emergency/EmergencyPage.h"
#include "core/policy/Emergency.h"
#include "views/classic/ClassicFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Starts each test with the page open in the classic layout and adds helpers to store, submit and
// verify codes.
class ClassicEmergencyPageTest : public ClassicFixture
{
protected:
    void SetUp() override
    {
        ClassicFixture::SetUp();
        page = openIn<ClassicEmergencyPage>(WindowStyle::classic, Page::emergency);
        ASSERT_NE(page, nullptr);
    }

    void storeCode(const QString& code)
    {
        configure([&](Config& c) {
            // The salt comes first because the next line hashes with it; swapped, the hash would
            // be made with the previous salt.
            c.emergencySalt = u"SEL"_s;
            c.emergencyCodeHash = quickHash(code, c.emergencySalt);
        });
    }

    /// Types the three fields of the classic page and presses Return in the last one.
    void submit(const QString& old, const QString& fresh, const QString& confirmation)
    {
        for (auto [field, text] : {std::pair{&page->oldCode(), old},
                                   std::pair{&page->newCode(), fresh},
                                   std::pair{&page->confirmCode(), confirmation}}) {
            // A refused attempt leaves its text in the fields, so each one is emptied before
            // typing.
            field->clear();
            QTest::keyClicks(field, text);
        }
        QTest::keyClick(&page->confirmCode(), Qt::Key_Return);
    }

    bool opens(const QString& code) const
    {
        // Reads the store afresh on each call, so the answer follows the latest change.
        return Emergency::verify(code, {store->config().emergencyCodeHash, store->config().emergencySalt});
    }

    ClassicEmergencyPage* page = nullptr;
};

TEST_F(ClassicEmergencyPageTest, AFirstCodeThenAChangeFromTheFormWithItsTitlesAndNotices)
{
    EXPECT_EQ(frame->pageWidget(Page::emergency), page);
    // With no code stored, the form asks for a first one: no field for the current code, and a
    // shorter label.
    EXPECT_EQ(page->codeSection().title(), u"Choisir le code"_s);
    EXPECT_FALSE(page->oldCode().isVisible());
    EXPECT_EQ(page->newCodeLabel().text(), u"Code"_s);
    EXPECT_EQ(page->codeButton().text(), u"Définir le code"_s);
    EXPECT_EQ(page->newCode().echoMode(), QLineEdit::Password);

    // The confirmation ends with a space. That alone makes the two differ, so the codes are
    // compared as typed, without trimming.
    submit(QString(), u"etoile"_s, u"etoile "_s);
    EXPECT_EQ(page->notice().text(), u"Les deux codes ne correspondent pas."_s);
    EXPECT_EQ(page->newCode().text(), u"etoile"_s);

    // The refusal kept both fields, so taking the last character off the confirmation is enough to
    // make them match. This time the button sends the form, not Return.
    QTest::keyClick(&page->confirmCode(), Qt::Key_Backspace);
    QTest::mouseClick(&page->codeButton(), Qt::LeftButton);
    EXPECT_EQ(page->notice().text(),
              u"Code enregistré. Confirme l’activation depuis Aujourd’hui quand tu es prêt."_s);
    EXPECT_TRUE(opens(u"etoile"_s));
    // A code that was accepted empties the form, which then turns into the one for changing it.
    EXPECT_TRUE(page->newCode().text().isEmpty());
    EXPECT_EQ(page->codeSection().title(), u"Changer le code"_s);
    EXPECT_TRUE(page->oldCode().isVisible());
    EXPECT_EQ(page->newCodeLabel().text(), u"Nouveau code"_s);

    submit(u"etoile"_s, u"soleil-7"_s, u"soleil-7"_s);
    EXPECT_EQ(page->notice().text(), u"Code changé."_s);
    EXPECT_TRUE(opens(u"soleil-7"_s));

    // Leaving the page forgets the notice.
    ASSERT_NE(open<QWidget>(Page::today), nullptr);
    EXPECT_EQ(open<ClassicEmergencyPage>(Page::emergency), page);
    EXPECT_FALSE(page->notice().isVisible());
}

// The code fields are no way around the lock's wait: a wrong current code here starts it, a wrong code on
// the lock holds here too, and moving the date does not shorten it.
TEST_F(ClassicEmergencyPageTest, WrongCurrentCodesWaitTheLocksWaitOnTheBootClock)
{
    storeCode(u"lune-9"_s);
    const Config coded = store->config();
    // The first wrong code is called wrong and starts the wait; attempts made during the wait get
    // a different notice.
    submit(u"soleil"_s, u"nouveau-1"_s, u"nouveau-1"_s);
    EXPECT_EQ(page->notice().text(), u"Code actuel incorrect."_s);

    // The current code is right this time, yet it is refused: during the wait, even the right one
    // changes nothing.
    submit(u"lune-9"_s, u"nouveau-1"_s, u"nouveau-1"_s);
    EXPECT_EQ(page->notice().text(), CodeBackoff::waitText());
    EXPECT_EQ(page->oldCode().text(), u"lune-9"_s);
    // The settings are compared whole, so a change to any of them would show, not only one to the
    // code.
    EXPECT_EQ(store->config(), coded);

    // The wall clock set a day ahead does not end it; ten seconds on the boot clock do.
    fakeClock.setNow(fakeClock.now().addDays(1));
    QTest::keyClick(&page->confirmCode(), Qt::Key_Return);
    EXPECT_EQ(page->notice().text(), CodeBackoff::waitText());
    fakeClock.advance(std::chrono::seconds(10));
    // Nothing is typed again: the fields still hold "lune-9" and "nouveau-1" from the refused
    // attempt, so Return is enough.
    QTest::keyClick(&page->confirmCode(), Qt::Key_Return);
    EXPECT_EQ(page->notice().text(), u"Code changé."_s);
    EXPECT_TRUE(opens(u"nouveau-1"_s));

    // A wrong code typed on the lock counts here.
    CodeBackoff lock(fakeClock, preferences);
    // This is a separate object from the one the page uses. The two share only the clock and the
    // preferences, so the failure reaches the page through those.
    lock.recordFailure();
    submit(u"nouveau-1"_s, u"encore-2"_s, u"encore-2"_s);
    EXPECT_EQ(page->notice().text(), CodeBackoff::waitText());
    EXPECT_TRUE(opens(u"nouveau-1"_s));
}

// A commitment that froze the code refuses the change before any hashing, with the film page's words, and
// the code in force stays.
TEST_F(ClassicEmergencyPageTest, ACommitmentHoldingTheCodeRefusesAChangeAndFreezesThePasses)
{
    storeCode(u"lune-9"_s);
    // One pass used the day before, which the page counts as "1" below.
    progress([&](AppState& s) { s.emergencyUses = {fakeClock.now().addDays(-1)}; });
    Engagement engagement;
    // The commitment runs from yesterday to ten days ahead and covers all seven weekdays, so it is
    // in force now.
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(10);
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    // The commitment carries the hash and salt of the code in force, which is what holds the code.
    engagement.emergencyCodeHash = store->config().emergencyCodeHash;
    engagement.emergencySalt = store->config().emergencySalt;
    engagement.emergencyPerMonth = 3;
    commit(engagement);
    model->reloadEngagement();
    const Config before = store->config();

    EXPECT_FALSE(page->perMonth().isVisible());
    // The choice gives way to plain text with the commitment's own figure, 3.
    EXPECT_EQ(page->frozenPerMonth().text(), u"3"_s);
    EXPECT_EQ(page->used().text(), u"1"_s);

    // The current code is right and the new ones match, so only the commitment can be the reason
    // for the refusal.
    submit(u"lune-9"_s, u"soleil-7"_s, u"soleil-7"_s);
    EXPECT_EQ(page->notice().text(), SettingsActions::committedCodeText());
    EXPECT_EQ(store->config(), before);
    EXPECT_TRUE(opens(u"lune-9"_s));
    EXPECT_EQ(page->newCode().text(), u"soleil-7"_s);
}

TEST_F(ClassicEmergencyPageTest, PassesAndThePasswordOptionAreSavedFromTheForm)
{
    EXPECT_TRUE(page->perMonth().isVisible());
    EXPECT_FALSE(page->frozenPerMonth().isVisible());
    ASSERT_EQ(page->perMonth().count(), 31);
    // A combo box emits `activated` for a user's choice, not when its index is set from code, so
    // the signal is sent by hand. `findData` gives the index of the entry whose value is 8, which
    // need not be 8.
    page->perMonth().activated(page->perMonth().findData(8));
    EXPECT_EQ(store->config().emergencyPerMonth, 8);
    page->passwordFirst().click();
    EXPECT_TRUE(store->config().requireDevicePassword);
}

// One code action for both layouts: the same typing on each layout's page leaves the same settings and
// progress, but for the fresh salt and its hash.
TEST_F(ClassicEmergencyPageTest, BothLayoutsStoreTheSameFirstCode)
{
    // The salt is new for each code and the hash depends on it, while the style is set differently
    // on purpose; these three are left out of the comparison.
    const QStringList differ{u"emergencySalt"_s, u"emergencyCodeHash"_s, u"appStyle"_s};
    const Config fresh = store->config();
    const AppState progressBefore = store->state();
    std::vector<std::pair<QJsonObject, QJsonObject>> files;
    for (const WindowStyle style : {WindowStyle::classic, WindowStyle::film}) {
        SCOPED_TRACE(style == WindowStyle::classic ? "classic" : "film");
        configure([&](Config& c) {
            // Both turns start from the same settings, without a code, so the second page also
            // stores a first code and not a change. `enabled` is set so that its return to false
            // can be seen.
            c = fresh;
            c.enabled = true;
            c.appStyle = style == WindowStyle::classic ? u"macos"_s : u"film"_s;
        });
        progress([&](AppState& s) { s = progressBefore; });
        QWidget* widget = openIn<QWidget>(style, Page::emergency);
        ASSERT_NE(widget, nullptr);
        // The codes go into the model that both pages work from, so the two turns differ only in
        // the button pressed.
        model->codes().setNewCode(u"éàçüöî"_s);
        model->codes().setConfirmCode(u"éàçüöî"_s);
        // The cast gives null for the film page, which sends the second turn to the other branch.
        if (auto* classic = qobject_cast<ClassicEmergencyPage*>(widget)) {
            QTest::mouseClick(&classic->codeButton(), Qt::LeftButton);
        } else {
            auto* film = qobject_cast<EmergencyPage*>(widget);
            ASSERT_NE(film, nullptr);
            QTest::mouseClick(&film->codeButton(), Qt::LeftButton);
        }
        EXPECT_TRUE(opens(u"éàçüöî"_s));
        EXPECT_FALSE(store->config().enabled);
        files.emplace_back(storedFile(Store::configFile, differ), storedFile(Store::stateFile, differ));
    }
    // Two empty objects would be equal as well, so these two checks first make sure that each file
    // was read and holds what a first code leaves.
    EXPECT_EQ(files[0].first.value(u"enabled"_s), QJsonValue(false));
    EXPECT_FALSE(files[0].second.value(u"lastUnlockedDay"_s).toString().isEmpty());
    EXPECT_EQ(files[0].first, files[1].first);
    EXPECT_EQ(files[0].second, files[1].second);
}

TEST_F(ClassicEmergencyPageTest, ScreenshotsOfTheFormInLightAndDark)
{
    storeCode(u"lune-9"_s);
    // With a code, a used pass and a notice, the first picture shows the form for changing a code
    // with its count and message filled in.
    progress([&](AppState& s) { s.emergencyUses = {fakeClock.now().addDays(-1)}; });
    model->settingsDraft().setNotice(u"6 caractères minimum."_s);
    expectReadable(*page, u"emergency"_s);

    Engagement engagement;
    engagement.since = fakeClock.now().addDays(-1);
    engagement.until = fakeClock.now().addDays(10);
    engagement.activeWeekdays = {1, 2, 3, 4, 5, 6, 7};
    // This commitment sets the passes but copies no code, unlike the one in the refusal test.
    engagement.emergencyPerMonth = 3;
    commit(engagement);
    // The page has to take in the commitment before the second picture, which is stored under its
    // own name beside the first.
    model->reloadEngagement();
    expectReadable(*page, u"emergency-engaged"_s);
}

}  // namespace
