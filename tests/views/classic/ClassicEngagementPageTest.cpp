/*
 * Drives the classic engagement page through the life of a commitment: the signature and its
 * conditions, the request to the protection helper, the running section, then the lift after the
 * end. The fake helper leaves a request waiting, so a test plays its part: it writes the
 * commitment file with commit(), then delivers the outcome with finish(). The tests use ready() to
 * meet the conditions except the signature. Settings and progress are changed through the store,
 * the signature and the message through the model.
 */
#include "app/views/classic/ClassicEngagementPage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app/viewmodels/pages/engagement/CommitmentActions.h"
#include "app/views/film/engagement/EngagementPage.h"
#include "app/views/kit/ClassicSymbolLine.h"
#include "app/views/kit/FlowControls.h"
#include "platform/fake/FakeProtectionHelper.h"
#include "views/classic/ClassicFixture.h"

using namespace Qt::StringLiterals;

namespace {

class ClassicEngagementPageTest : public ClassicFixture
{
protected:
    void SetUp() override
    {
        ClassicFixture::SetUp();
        context->protection = &helper;
        page = openIn<ClassicEngagementPage>(WindowStyle::classic, Page::engagement);
        ASSERT_NE(page, nullptr);
    }

    /// The five conditions of a commitment met, but the signature.
    void ready()
    {
        // Two values lie out of range: nine required steps for four, and a weekday 9 beside 2 and
        // 1. The summary test expects them to come out as 4 and as « lun., dim. ».
        configure([](Config& c) {
            c.emergencySalt = u"SEL"_s;
            c.emergencyCodeHash = u"HASH"_s;
            c.steps = {Step{}, Step{}, Step{}, Step{}};
            c.requiredSteps = 9;
            c.activeWeekdays = {2, 1, 9};
            c.relockAfterMinutes = 0;
            c.vacationZone.enabled = false;
        });
        progress([](AppState& s) { s.trialPassed = true; });
    }

    /// The helper installs what it was asked to: the commitment file appears.
    void installAsked()
    {
        // A failed ASSERT here ends only this helper; the test that called it goes on.
        ASSERT_EQ(helper.engaged.size(), 1u);
        // Written before the helper answers, so the commitment is already there when the success
        // is heard.
        commit(*Engagement::fromJson(QJsonDocument::fromJson(helper.engaged.front()).object()));
        helper.finish({true, QString()});
        QCoreApplication::processEvents();
    }

    FakeProtectionHelper helper;
    // A layout switch makes a new page, so a test that switches must fetch it again before using
    // it.
    ClassicEngagementPage* page = nullptr;
};

TEST_F(ClassicEngagementPageTest, TheSignatureAcceptsTheFivePhrasesAsTyped)
{
    ready();
    // Case, outer blanks and the shape of the apostrophe are forgiven; an added full stop, a
    // missing apostrophe or a doubled inner space is not. « OK » is refused here, though the film
    // layout signs with « ok » further down.
    const std::pair<QString, bool> typed[] = {
        {u"j'accepte"_s, true},
        {u" \tJ\u2019ACCEPTE \t"_s, true},
        {u"I ACCEPT"_s, true},
        {u"Acepto"_s, true},
        {u"ich akzeptiere"_s, true},
        {u"accetto "_s, true},
        {u"j'accepte."_s, false},
        {u"jaccepte"_s, false},
        {u"ich  akzeptiere"_s, false},
        {u"OK"_s, false},
    };
    for (const auto& [text, accepted] : typed) {
        SCOPED_TRACE(text.toStdString());
        // Typed as a paste: tabs and curly apostrophes have no key of their own.
        page->signature().clear();
        page->signature().insert(text);
        EXPECT_EQ(model->commitment().acceptText(), text);
        EXPECT_EQ(page->engageButton().isEnabled(), accepted);
    }
}

// The button follows the five conditions, and signing reads them again from the stored settings, so that a
// change made since the page last drew (another window, the tray) still stops it.
TEST_F(ClassicEngagementPageTest, TheFivePrerequisitesAreCheckedAgainAtSigning)
{
    struct Case
    {
        const char* name;
        // Receives copies of the stored settings and progress, which the loop writes back. The
        // signature's case changes the model instead.
        std::function<void(Config&, AppState&)> spoil;
    };

    const Case cases[] = {
        {"no signature",
         [this](Config&, AppState&) {
             model->commitment().setAcceptText(u"j'accepte."_s);
         }},
        {"no emergency code",
         [](Config& c, AppState&) {
             c.emergencyCodeHash.clear();
         }},
        {"no test run",
         [](Config&, AppState& s) {
             s.trialPassed = false;
         }},
        {"no step",
         [](Config& c, AppState&) {
             c.steps.clear();
         }},
        {"no weekday",
         [](Config& c, AppState&) {
             c.activeWeekdays.clear();
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Repairs what the previous case spoiled, so that one condition at a time is missing. The
        // signature is set apart, as ready() leaves it out.
        ready();
        model->commitment().setAcceptText(u"J’accepte"_s);
        EXPECT_TRUE(page->engageButton().isEnabled());
        Config config = store->config();
        AppState state = store->state();
        test.spoil(config, state);
        ASSERT_TRUE(store->update(config));
        ASSERT_TRUE(store->update(state));
        EXPECT_FALSE(page->engageButton().isEnabled());
        // A click on the disabled button would do nothing, so the model is called directly to show
        // that it refuses by itself.
        page->model().engage();
        // The list is not emptied between cases, so one stray request would fail the later cases
        // too.
        EXPECT_TRUE(helper.engaged.empty());
    }
    // The labels of the two conditions a person sets up say which is missing.
    EXPECT_EQ(page->codeCondition().label().text(), u"Code de secours défini"_s);
    EXPECT_EQ(page->trialCondition().label().text(), u"Essai du verrou réussi"_s);
    // The trial still counted as passed here: the last case removed only the weekdays.
    progress([](AppState& s) { s.trialPassed = false; });
    EXPECT_EQ(page->trialCondition().label().text(), u"Fais un essai du verrou jusqu'au bout"_s);
}

TEST_F(ClassicEngagementPageTest, WithoutTheHelperThePageSaysHowToInstallItAndRefusesToSign)
{
    helper.present = false;
    ready();
    model->commitment().setAcceptText(u"j'accepte"_s);
    EXPECT_TRUE(page->installHint().isVisible());
    EXPECT_TRUE(page->installHint().text().contains(u"make install-protection"_s));
    // A disabled button would swallow the click, so the message expected below also shows that it
    // stays enabled without the helper.
    QTest::mouseClick(&page->engageButton(), Qt::LeftButton);
    EXPECT_TRUE(helper.engaged.empty());
    EXPECT_EQ(page->message().text(), CommitmentActions::notInstalledText());
    EXPECT_FALSE(store->config().enabled);
}

TEST_F(ClassicEngagementPageTest, ASignedCommitmentRunsThenEndsAndIsLiftedByTheRealDate)
{
    ready();
    EXPECT_FALSE(page->runningSection().isVisible());
    EXPECT_FALSE(page->endedSection().isVisible());
    // A combo box sends activated() for a person's choice, not for an index set from code, so the
    // test emits it by hand with the row whose data is « 24h ».
    page->duration().activated(page->duration().findData(u"24h"_s));
    EXPECT_EQ(model->commitment().engageDuration(), u"24h"_s);
    const QStringList summary = page->summaryRows();
    EXPECT_EQ(summary.value(0), u"Jusqu'au: samedi 28 mars 2026 07:00"_s);
    // From {2, 1, 9}: 2 reads as Monday and comes first, 1 as Sunday and comes last, and 9 is left
    // out.
    EXPECT_TRUE(summary.value(1).endsWith(u" · lun., dim."_s)) << summary.value(1).toStdString();
    EXPECT_TRUE(summary.value(2).startsWith(u"Étapes: au moins 4, dont 4 à faire"_s));
    EXPECT_EQ(summary.value(3), u"Reverrouillage: aucun"_s);
    EXPECT_EQ(summary.value(6), u"Mode vacances: désactivé"_s);

    QTest::keyClicks(&page->signature(), u"j'accepte"_s);
    QTest::keyClick(&page->signature(), Qt::Key_Return);
    installAsked();
    EXPECT_TRUE(page->runningSection().isVisible());
    EXPECT_FALSE(page->signature().isVisible());
    EXPECT_EQ(page->runningUntil().text(), u"Engagé jusqu'au samedi 28 mars 2026 07:00"_s);
    EXPECT_TRUE(store->config().enabled);
    EXPECT_TRUE(model->commitment().acceptText().isEmpty());

    // Past its end the page opens again with the lift, which waits for the real date.
    fakeClock.advance(std::chrono::hours(25));
    // Twenty-five hours is one more than the duration chosen, so the commitment is over by the
    // fake clock.
    QCoreApplication::processEvents();
    ASSERT_NE(open<QWidget>(Page::today), nullptr);
    // A change of page keeps the widget, unlike a layout switch, so `page` stays usable.
    ASSERT_EQ(open<ClassicEngagementPage>(Page::engagement), page);
    EXPECT_FALSE(page->runningSection().isVisible());
    EXPECT_TRUE(page->endedSection().isVisible());
    EXPECT_TRUE(page->signature().isVisible());
    // Empty means that the network gave no date. The lambda holds it by reference, so assigning it
    // later changes the next answer.
    std::optional<QDateTime> real;
    context->networkNow = [&real](QObject*, std::function<void(std::optional<QDateTime>)> done) {
        done(real);
    };
    QTest::mouseClick(&page->liftButton(), Qt::LeftButton);
    EXPECT_EQ(page->message().text(),
              u"Connexion nécessaire : Zelmar vérifie la date réelle avant de lever les protections."_s);
    EXPECT_EQ(helper.lifts, 0);
    // The end itself is late enough: a real date equal to `until` already allows the lift.
    real = model->commitment().engagement()->until;
    QTest::mouseClick(&page->liftButton(), Qt::LeftButton);
    EXPECT_EQ(helper.lifts, 1);
}

// The administrator prompt and the network answer late, after the page that asked has gone with its layout:
// the window still hears them.
TEST_F(ClassicEngagementPageTest, TheHelpersLateAnswersAreHeardAfterALayoutSwitch)
{
    ready();
    QTest::keyClicks(&page->signature(), u"J'accepte"_s);
    QTest::mouseClick(&page->engageButton(), Qt::LeftButton);
    ASSERT_EQ(helper.engaged.size(), 1u);
    // Reads null once the old page is deleted, so a new page built at the same address cannot pass
    // for the old one.
    const QPointer<ClassicEngagementPage> asked(page);
    ASSERT_NE(openIn<EngagementPage>(WindowStyle::film, Page::engagement), nullptr);
    page = openIn<ClassicEngagementPage>(WindowStyle::classic, Page::engagement);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page, asked.data()) << "the switch made a new page";
    // With the signature back, the install still running is the only thing left to hold the
    // button.
    model->commitment().setAcceptText(u"J'accepte"_s);
    EXPECT_FALSE(page->engageButton().isEnabled()) << "no second install while the first one runs";
    page->model().engage();
    EXPECT_EQ(helper.engaged.size(), 1u);

    installAsked();
    EXPECT_TRUE(store->config().enabled) << "the ritual is switched on once the commitment holds";
    EXPECT_TRUE(model->commitment().engagement().has_value());
    EXPECT_FALSE(model->commitment().engaging());
    EXPECT_FALSE(model->commitment().engageMessage());

    // Lifting once the commitment is over: the real date comes after another switch.
    const QDateTime until = model->commitment().engagement()->until;
    // Keeps watch on the asker without owning it, while `answer` holds the callback until the test
    // chooses to deliver the date.
    QPointer<QObject> receiver;
    std::function<void(std::optional<QDateTime>)> answer;
    context->networkNow = [&](QObject* asker, std::function<void(std::optional<QDateTime>)> done) {
        receiver = asker;
        answer = std::move(done);
    };
    // The fake clock has not moved in this test; only the date given by the network lies past the
    // end.
    page->model().actions().liftProtections();
    ASSERT_TRUE(answer);
    EXPECT_EQ(model->commitment().engageMessage(), u"Vérification de la date réelle…"_s);
    ASSERT_NE(openIn<EngagementPage>(WindowStyle::film, Page::engagement), nullptr);
    // `page` is not fetched again here, so what follows may use only the model and the helper.
    ASSERT_NE(openIn<ClassicEngagementPage>(WindowStyle::classic, Page::engagement), nullptr);
    // The network's answer reaches only an asker still there, as the real one does.
    if (receiver) {
        // Had the page been the asker, the switches would have deleted it, this call would be
        // skipped and the lift count would stay at 0.
        answer(until.addDays(1));
    }
    ASSERT_EQ(helper.lifts, 1);
    helper.finish({true, QString()});
    EXPECT_EQ(model->commitment().engageMessage(), u"Protections levées."_s);
}

TEST_F(ClassicEngagementPageTest, AFailureAfterTheFileWasInstalledShowsInTheRunningSection)
{
    ready();
    page->duration().activated(page->duration().findData(u"24h"_s));
    QTest::keyClicks(&page->signature(), u"j'accepte"_s);
    QTest::keyClick(&page->signature(), Qt::Key_Return);
    ASSERT_EQ(helper.engaged.size(), 1u);
    // The file is in place although the helper then reports a failure: the page follows the file,
    // and shows the message inside the running section.
    commit(*Engagement::fromJson(QJsonDocument::fromJson(helper.engaged.front()).object()));
    helper.finish({false, u"Échec."_s});
    QCoreApplication::processEvents();
    ASSERT_TRUE(page->runningSection().isVisible());
    EXPECT_TRUE(page->runningMessage().isVisible());
    EXPECT_EQ(page->runningMessage().text(), u"Échec."_s);
}

// One commitment sequence for both layouts: each signs with its own confirmation and asks the helper for the
// same commitment, then leaves the same settings.
TEST_F(ClassicEngagementPageTest, BothLayoutsSignTheSameCommitment)
{
    ready();
    // Taken before any signature. Both rounds start from it, or the second would inherit the
    // ritual switched on by the first.
    const Config base = store->config();
    std::vector<std::pair<QJsonObject, QJsonObject>> results;
    for (const WindowStyle style : {WindowStyle::classic, WindowStyle::film}) {
        SCOPED_TRACE(style == WindowStyle::classic ? "classic" : "film");
        // The previous round's commitment must go, or the second layout would open on one already
        // running.
        QFile::remove(paths.engagementFile());
        configure([&](Config& c) {
            c = base;
            c.appStyle = style == WindowStyle::classic ? u"macos"_s : u"film"_s;
        });
        // installAsked() expects exactly one request, so the first round's must not remain.
        helper.engaged.clear();
        QWidget* widget = openIn<QWidget>(style, Page::engagement);
        ASSERT_NE(widget, nullptr);
        if (auto* classic = qobject_cast<ClassicEngagementPage*>(widget)) {
            QTest::keyClicks(&classic->signature(), u"Ich akzeptiere"_s);
            classic->engageButton().click();
        } else {
            auto* film = qobject_cast<EngagementPage*>(widget);
            ASSERT_NE(film, nullptr);
            model->commitment().setAcceptText(u"ok"_s);
            film->engageButton().click();
        }
        installAsked();
        EXPECT_TRUE(model->commitment().engagement().has_value());
        results.emplace_back(QJsonDocument::fromJson(helper.engaged.front()).object(),
                             storedFile(Store::configFile, {u"appStyle"_s}));
    }
    // Two empty objects would also be equal, so the content is checked before the comparison.
    EXPECT_EQ(results[0].second.value(u"enabled"_s), QJsonValue(true));
    EXPECT_FALSE(results[0].first.isEmpty());
    EXPECT_EQ(results[0].first, results[1].first);
    EXPECT_EQ(results[0].second, results[1].second);
}

TEST_F(ClassicEngagementPageTest, ScreenshotsOfTheOpenRunningAndEndedStatesInLightAndDark)
{
    helper.present = false;
    model->commitment().setAcceptText(u"J'accepte"_s);
    expectReadable(*page, u"engagement-open"_s, 1400);

    ready();
    // Built by hand instead of signed: it began yesterday and ends in six days, hence running.
    // Days 2 to 6 are Monday to Friday.
    Engagement commitment;
    commitment.since = fakeClock.now().addDays(-1);
    commitment.until = fakeClock.now().addDays(6);
    commitment.resetHour = 6;
    commitment.activeWeekdays = {2, 3, 4, 5, 6};
    commit(commitment);
    model->reloadEngagement();
    expectReadable(*page, u"engagement-running"_s);

    commitment.until = fakeClock.now().addDays(-1);
    commit(commitment);
    model->reloadEngagement();
    model->commitment().setEngageMessage(
        u"Connexion nécessaire : Zelmar vérifie la date réelle avant de lever les protections."_s);
    expectReadable(*page, u"engagement-ended"_s, 1400);
}

}  // namespace
