/*
 * Checks the model behind the main window, which groups smaller state objects such as navigation,
 * the settings draft, sheets, looks and the ritual editor. The first tests cover what it reads at
 * creation, how it opens previews and the zone map, and when its setters notify. The navigation
 * tests then call didNavigate or didSelectFolder and check which state starts over and which is
 * kept. Files live in a temporary folder, and the clock and preferences are fakes, so dates and
 * stored values are fixed by the test.
 */
#include "app/viewmodels/window/MainModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/viewmodels/lock/PreviewJourney.h"
#include "platform/fake/FakeClock.h"
#include "platform/fake/FakePreferences.h"
#include "support/TestTimes.h"

namespace {

class MainModelTest : public testing::Test
{
protected:
    // Each call builds a new model over the fixture's paths, clock and preferences. What a test
    // writes before the call is therefore what the model finds at creation.
    std::unique_ptr<MainModel> makeModel(Config draft = Config())
    {
        return std::make_unique<MainModel>(
            std::move(draft),
            MainModel::Services{paths, clock, preferences, parisZone(), QStringLiteral("Camille Durand")});
    }

    // Puts a commitment file where the model looks for it, starting seven days before its end. It
    // returns nothing because the ASSERT macros can be used only in functions that return void.
    void writeEngagement(const QDateTime& until)
    {
        Engagement engagement;
        engagement.since = until.addDays(-7);
        engagement.until = until;
        engagement.activeWeekdays = {2, 3, 4, 5, 6};
        const QString file = Engagement::fileURL(paths);
        // Opening a file for writing does not create its folder, so the folder is made first.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // The file is closed when the function returns, so its content is on disk before the
        // caller lets a model read it.
        ASSERT_GT(out.write(engagement.encoded()), 0);
    }

    static std::vector<Step> stepsOf(int count)
    {
        std::vector<Step> steps;
        for (int i = 0; i < count; ++i) {
            steps.push_back(Step::make(StepKind::write));
        }
        return steps;
    }

    // Has to stay declared before paths, which is initialised from it; members are built in the
    // order of their declaration.
    QTemporaryDir root;
    Paths paths = Paths::under(root.path());
    // Two days before clocks go forward in Paris: three calendar days later is not 72 hours later.
    FakeClock clock{QDateTime(QDate(2026, 3, 27), QTime(10, 0), Qt::UTC)};
    FakePreferences preferences;
};

TEST_F(MainModelTest, StartsOnTodayWithTheGivenSettingsAndNoCommitment)
{
    Config draft;
    draft.firstName = QStringLiteral("Camille");
    const auto model = makeModel(draft);

    EXPECT_EQ(model->navigation().page(), Page::today);
    EXPECT_EQ(model->settingsDraft().draft(), draft);
    EXPECT_EQ(model->commitment().engageDuration(), QStringLiteral("1s"));
    EXPECT_FALSE(model->commitment().engagement());
    EXPECT_EQ(model->languageSetting().language(), QStringLiteral("auto"));
    EXPECT_FALSE(model->languageSetting().languageChanged());
    EXPECT_EQ(model->sheets().preview(), nullptr);
    EXPECT_FALSE(model->onboarding().onboardingStep());
    EXPECT_FALSE(model->systemChecks().notificationsAllowed());
    EXPECT_TRUE(model->navigation().pageFlowSteps().empty());
    // 11:00 in Paris on the 27th; the planned pause starts at 11:00 on the 30th, after the clock change.
    EXPECT_EQ(model->vacationPause().pauseStart(), QDateTime(QDate(2026, 3, 30), QTime(9, 0), Qt::UTC));
    // Two calendar days after the start and again 11:00 in Paris. Both dates fall in summer time,
    // UTC+2, hence 09:00 UTC.
    EXPECT_EQ(model->vacationPause().pauseEnd(), QDateTime(QDate(2026, 4, 1), QTime(9, 0), Qt::UTC));
}

TEST_F(MainModelTest, ReadsTheCommitmentAndTheLanguageChoiceAtCreation)
{
    writeEngagement(clock.now().addDays(30));
    // Both the file and the preference are written before the model exists, because this test is
    // about what creation reads.
    ASSERT_TRUE(preferences.setValue(QStringLiteral("AppleLanguages"), QStringList{QStringLiteral("en")}));
    const auto model = makeModel();
    ASSERT_TRUE(model->commitment().engagement());
    EXPECT_EQ(model->commitment().engagement()->until, clock.now().addDays(30));
    EXPECT_EQ(model->languageSetting().language(), QStringLiteral("en"));
}

TEST_F(MainModelTest, SetLanguageStoresTheOverrideOrRemovesIt)
{
    const auto model = makeModel();
    const QString key = QStringLiteral("AppleLanguages");

    model->languageSetting().setLanguage(QStringLiteral("en"));
    EXPECT_EQ(preferences.value(key).toStringList(), QStringList{QStringLiteral("en")});
    EXPECT_EQ(model->languageSetting().language(), QStringLiteral("en"));
    EXPECT_TRUE(model->languageSetting().languageChanged());

    // Lowers the flag raised by the first choice, so that the check at the end proves the second
    // choice raises it again.
    model->languageSetting().setLanguageChanged(false);
    model->languageSetting().setLanguage(QStringLiteral("auto"));
    // Automatic is stored as no entry at all, not as the word auto.
    EXPECT_FALSE(preferences.value(key).isValid());
    EXPECT_EQ(model->languageSetting().language(), QStringLiteral("auto"));
    EXPECT_TRUE(model->languageSetting().languageChanged());
}

// The required count is fitted to the number of steps. Zero or a negative count means all of them,
// so 0 and -1 give 3 for three steps; 7 is cut to 3, 2 stays 2, and without steps it is 0. Of the
// backgrounds listed, light alone gives the light scheme.
TEST_F(MainModelTest, ShowPreviewBuildsADryRunModel)
{
    struct Case
    {
        int steps;
        int required;
        const char* background;
        int expectedRequired;
        LockModel::ColorScheme scheme;
    };

    const Case cases[] = {
        {3, 0, "light", 3, LockModel::ColorScheme::light},
        {3, 3, "dark", 3, LockModel::ColorScheme::dark},
        {3, 7, "photo", 3, LockModel::ColorScheme::dark},
        {3, 2, "traditional", 2, LockModel::ColorScheme::dark},
        {3, -1, "gradient", 3, LockModel::ColorScheme::dark},
        {0, 2, "light", 0, LockModel::ColorScheme::light},
    };
    const auto model = makeModel();
    QSignalSpy opened(&model->sheets(), &WindowSheets::previewChanged);
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message()
                     << test.steps << " steps, required " << test.required << ", " << test.background);
        const std::vector<Step> steps = stepsOf(test.steps);
        const LockLook look = LockLook::withBackground(QString::fromLatin1(test.background));
        model->showPreview(steps, QStringLiteral("Matin"), look, test.required);

        LockModel* preview = model->sheets().preview();
        ASSERT_NE(preview, nullptr);
        EXPECT_EQ(preview->steps(), steps);
        EXPECT_EQ(preview->required(), test.expectedRequired);
        EXPECT_EQ(preview->scheme(), test.scheme);
        EXPECT_EQ(preview->look(), look);
        EXPECT_TRUE(preview->isPreview());
        EXPECT_TRUE(preview->isTest());
        // A preview has no controller; its journey object takes that place and is the one expected
        // to schedule timers.
        EXPECT_EQ(preview->controller(), nullptr);
        ASSERT_NE(preview->previewJourney(), nullptr);
        EXPECT_TRUE(preview->previewJourney()->schedulesTimers());
        EXPECT_EQ(model->looks().previewTitle(), QStringLiteral("Matin"));
    }
    // Each case replaces the preview of the one before, and a replacement has to notify exactly
    // once.
    EXPECT_EQ(opened.count(), std::size(cases));
}

// Covers both ways a preview ends: the first is replaced by a second one, and the second is closed
// by setting none.
TEST_F(MainModelTest, ClosingThePreviewReleasesItsModel)
{
    const auto model = makeModel();
    model->showPreview(stepsOf(2), QStringLiteral("Matin"), LockLook(), 0);
    // QPointer becomes null when its object is destroyed, so it can be checked afterwards without
    // touching freed memory.
    const QPointer<LockModel> first = model->sheets().preview();
    model->showPreview(stepsOf(2), QStringLiteral("Soir"), LockLook(), 0);
    const QPointer<LockModel> second = model->sheets().preview();
    model->sheets().setPreview(nullptr);
    // No event loop runs in this test, so deletions put off with deleteLater() would stay pending.
    // Sending those events by hand carries them out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
}

TEST_F(MainModelTest, OpenZoneMapEditsACopyOfTheDraftsZone)
{
    Config draft;
    draft.vacationZone.label = QStringLiteral("Lyon");
    draft.vacationZone.latitude = 45.76;
    draft.vacationZone.longitude = 4.84;
    draft.vacationZone.radiusKm = 40;
    draft.vacationZone.enabled = true;
    const auto model = makeModel(draft);
    // The editor has to open with the zone already in the draft, not with default values, and the
    // sheet has to be marked as shown.
    model->openZoneMap();
    const ZoneEditor* editor = model->sheets().zoneEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->label(), QStringLiteral("Lyon"));
    EXPECT_EQ(editor->center(), (Coordinate{45.76, 4.84}));
    EXPECT_EQ(editor->radiusKm(), 40);
    EXPECT_TRUE(model->sheets().zoneSheet());
}

TEST_F(MainModelTest, SettersNotifyOnlyOnChange)
{
    const auto model = makeModel();
    QSignalSpy draft(&model->settingsDraft(), &SettingsDraft::draftChanged);
    QSignalSpy restore(&model->backup(), &BackupState::settingsRestoreChanged);
    QSignalSpy page(&model->navigation(), &Navigation::pageChanged);

    // A separate but equal configuration: the comparison is by value, so nothing is announced.
    model->settingsDraft().setDraft(Config(model->settingsDraft().draft()));
    model->navigation().setPage(Page::today);
    const SettingsRestore proposal =
        SettingsRestore::make(Config(), Config(), std::nullopt, std::nullopt, {});
    model->backup().setSettingsRestore(proposal);
    model->backup().setSettingsRestore(proposal);
    // Built from the same inputs, yet it counts as a new proposal. The three calls therefore give
    // two signals: the first and this one.
    model->backup().setSettingsRestore(
        SettingsRestore::make(Config(), Config(), std::nullopt, std::nullopt, {}));
    // Leaving today for no page is a real change, while setting today above was not; hence a
    // single signal.
    model->navigation().setPage(std::nullopt);

    EXPECT_EQ(draft.count(), 0);
    EXPECT_EQ(restore.count(), 2);
    EXPECT_EQ(page.count(), 1);
}

TEST_F(MainModelTest, AnEditedWebhookAddressOrKeyForgetsTheLastTestResultInTheFilmLayoutOnly)
{
    struct Case
    {
        const char* what;
        void (*edit)(Config&);
        // Without a stored style the window behaves like the film layout, as the first row shows.
        std::optional<WindowStyle> window;
        bool forgets;
    };

    const auto address = [](Config& c) {
        c.webhookURL = QStringLiteral("https://example.org/autre");
    };
    const auto key = [](Config& c) {
        c.apiKey = QStringLiteral("zel_autre");
    };
    const Case cases[] = {
        {"address", address, std::nullopt, true},
        {"key", key, WindowStyle::film, true},
        {"first name", [](Config& c) { c.firstName = QStringLiteral("Léa"); }, WindowStyle::film, false},
        // The classic window keeps the last result until the next test replaces it.
        {"classic address", address, WindowStyle::classic, false},
        {"classic key", key, WindowStyle::classic, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Config tested;
        tested.webhookURL = QStringLiteral("https://example.org/hook");
        tested.apiKey = QStringLiteral("zel_cle");
        const auto model = makeModel(tested);
        // The style is set before the draft is edited, since it decides whether that edit clears
        // the result.
        model->setWindowStyle(test.window);
        model->connections().setWebhookStatus(QStringLiteral("HTTP 200"));
        model->connections().setWebhookRequest(QUuid::createUuid());
        // Edits a copy of the current draft, so the field touched by the case is the sole
        // difference the model sees.
        Config edited = model->settingsDraft().draft();
        test.edit(edited);
        model->settingsDraft().setDraft(edited);
        EXPECT_EQ(model->connections().webhookStatus().has_value(), !test.forgets);
        EXPECT_EQ(model->connections().webhookRequest().has_value(), !test.forgets);
    }
}

TEST_F(MainModelTest, TheDiagnosticsAskForTheKeyboardWhenTheReportGoesAway)
{
    const auto model = makeModel();
    // Neither showing a first report nor replacing it with another asks for the focus. The request
    // comes when the report is removed.
    model->support().setSupportReport(QStringLiteral("{}"));
    EXPECT_FALSE(model->support().diagnosticFocusRequested());
    model->support().setSupportReport(QStringLiteral("{\"a\": 1}"));
    EXPECT_FALSE(model->support().diagnosticFocusRequested());
    model->support().setSupportReport(std::nullopt);
    EXPECT_TRUE(model->support().diagnosticFocusRequested());
}

class NavigationTest : public MainModelTest
{
protected:
    /// A model left on the ritual editor with a folder, an open composer, messages and flows under way.
    std::unique_ptr<MainModel> prepared()
    {
        auto result = makeModel();
        result->settingsDraft().setNotice(QStringLiteral("Code enregistré."));
        result->ritualEditor().setFolderMessage(QStringLiteral("Dossier supprimé."));
        result->ritualEditor().setFolderID(QStringLiteral("morning"));
        result->ritualEditor().setComposerPanel(RitualComposerPanel::add(QStringLiteral("morning")));
        result->ritualEditor().setComposerAdvanced(true);
        result->navigation().setPageFlow(Page::schedule, 3);
        result->navigation().setPageFlow(Page::ritual, 2);
        result->looks().setLockFlowStep(2);
        result->looks().setLockDetailStep(1);
        return result;
    }

    // Sets a search target whose page is given as text, so a test can also pass an identifier that
    // matches no page exactly.
    void searchFor(const char* page)
    {
        model->navigation().setSearchTarget(SettingsSearch::Target{
            QString::fromLatin1(page), QString::fromLatin1(page), std::nullopt, QStringLiteral("Titre")});
    }

    // True when the folder, the composer panel and its advanced mode are all still there. Its
    // negation does not say which one was lost, which is enough for cases where all three go
    // together.
    bool folderKept() const
    {
        return model->ritualEditor().folderID() && model->ritualEditor().composerPanel()
               && model->ritualEditor().composerAdvanced();
    }

    // Built after the members of the base class, which prepared() needs for its paths, clock and
    // preferences.
    std::unique_ptr<MainModel> model = prepared();
};

TEST_F(NavigationTest, APageReachedAgainStartsOverUnlessASearchResultLeadsIntoIt)
{
    model->didNavigate(Page::schedule);
    EXPECT_EQ(model->navigation().pageFlow(Page::schedule), 0);
    EXPECT_FALSE(model->settingsDraft().notice());
    EXPECT_FALSE(model->ritualEditor().folderMessage());

    // Put back to 3 because the navigation above reset it; otherwise a kept value could not be
    // told from a reset one.
    model->navigation().setPageFlow(Page::schedule, 3);
    searchFor("schedule");
    model->didNavigate(Page::schedule);
    EXPECT_EQ(model->navigation().pageFlow(Page::schedule), 3);
    // The result stays until the next one: another page is still reset, this one is still kept.
    model->didNavigate(Page::ritual);
    EXPECT_EQ(model->navigation().pageFlow(Page::ritual), 0);
    EXPECT_EQ(model->navigation().pageFlow(Page::schedule), 3);
    EXPECT_TRUE(model->navigation().searchTarget());
}

TEST_F(NavigationTest, TheLockScreenPageResetsBothItsFlowsUnlessSearched)
{
    searchFor("lockScreen");
    model->didNavigate(Page::lockScreen);
    EXPECT_EQ(model->looks().lockFlowStep(), 2);
    EXPECT_EQ(model->looks().lockDetailStep(), 1);

    // The page identifier is compared with its case. This spelling does not lead to the lock
    // screen page, so both flows go back to 0.
    searchFor("lockscreen");
    model->didNavigate(Page::lockScreen);
    EXPECT_EQ(model->looks().lockFlowStep(), 0);
    EXPECT_EQ(model->looks().lockDetailStep(), 0);
}

TEST_F(NavigationTest, OnlyTheEditorAndTheTemplatesKeepTheFolderAndTheComposer)
{
    struct Case
    {
        std::optional<Page> page;
        bool kept;
    };

    const Case cases[] = {
        {Page::templates, true},
        {Page::ritual, true},
        {Page::stats, false},
        {Page::today, false},
        {std::nullopt, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.page ? Pages::id(*test.page).toStdString() : "nothing");
        // Each case needs a fresh model, because a navigation that drops the folder and composer
        // would leave nothing for the next one to keep.
        model = prepared();
        model->didNavigate(test.page);
        EXPECT_EQ(folderKept(), test.kept);
        EXPECT_FALSE(model->ritualEditor().folderMessage());
        EXPECT_FALSE(model->settingsDraft().notice());
        // Only the page reached starts over.
        EXPECT_EQ(model->navigation().pageFlow(Page::schedule), 3);
    }
}

TEST_F(NavigationTest, EveryNavigationRereadsTheCommitment)
{
    EXPECT_FALSE(model->commitment().engagement());
    writeEngagement(clock.now().addDays(3));
    // Even a navigation to no page reads the file again, so a commitment written after creation is
    // noticed.
    model->didNavigate(std::nullopt);
    EXPECT_TRUE(model->commitment().engagement());

    // Cuts the file to three bytes, which can no longer be read as a commitment. The model then
    // reports none instead of keeping the one it read before.
    QFile(Engagement::fileURL(paths)).resize(3);
    model->didNavigate(Page::ritual);
    EXPECT_FALSE(model->commitment().engagement());
}

TEST_F(NavigationTest, ChoosingAFolderResetsTheEditorsFlowsOnly)
{
    model->ritualEditor().setFolderFlowStep(2);
    model->ritualEditor().setFolderOptionsStep(1);
    // The folder is chosen first and announced afterwards, as didSelectFolder() takes no argument.
    // It has to leave this choice in place while it closes the composer left open by the previous
    // folder.
    model->ritualEditor().setFolderID(QStringLiteral("evening"));
    model->didSelectFolder();

    EXPECT_EQ(model->ritualEditor().folderFlowStep(), 0);
    EXPECT_EQ(model->ritualEditor().folderOptionsStep(), 0);
    EXPECT_EQ(model->navigation().pageFlow(Page::ritual), 0);
    EXPECT_FALSE(model->ritualEditor().composerPanel());
    EXPECT_FALSE(model->ritualEditor().composerAdvanced());
    EXPECT_EQ(model->ritualEditor().folderID(), QStringLiteral("evening"));
    // The schedule keeps the 3 it was prepared with, which shows that other pages are left alone.
    // The journal was never given a stage, so it reads 0.
    EXPECT_EQ(model->navigation().pageFlow(Page::schedule), 3);
    EXPECT_EQ(model->navigation().pageFlow(Page::journal), 0);
}

}  // namespace
