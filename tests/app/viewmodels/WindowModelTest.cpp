/*
 * Tests what stands between the settings draft and the store while a window is open. A change of
 * the draft is saved at once, except for fields the rules hold back, and a change of page, folder
 * or layout clears state in the model's areas. The two layouts differ in where they show a failure
 * and in what they forget, so many tests run over both. Most build their own window model over the
 * fixture's areas and store; the last one uses the program's, whose rules apply while a window is
 * attached.
 */
#include "app/viewmodels/window/WindowModel.h"

#include <atomic>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/model/RitualFolder.h"
#include "core/store/Store.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;

namespace {

const std::vector<WindowStyle> bothLayouts{WindowStyle::film, WindowStyle::classic};

// Builds a window model on request, so that a test can first prepare the store and the hooks.
class WindowModelTest : public PageFixture
{
protected:
    /// The window model over settings stored with `style`'s name, the window offering both layouts.
    void open(WindowStyle style, WindowModel::Hooks hooks = {})
    {
        // The style is stored before the window model is built, so that it starts in that layout
        // instead of switching to it.
        configure(
            [style](Config& c) { c.appStyle = style == WindowStyle::classic ? u"macos"_s : u"film"_s; });
        // Set here after the caller's hooks, so these two fields replace whatever the caller put
        // in them.
        hooks.now = [this] {
            return fakeClock.now();
        };
        hooks.offered = bothLayouts;
        // On a second call the new window model is built before the old one is destroyed, so both
        // exist for a moment over the same areas.
        window = std::make_unique<WindowModel>(*model, *store, std::move(hooks));
    }

    // Changes a copy of the draft and sets it back whole, as one edit. The window model reacts
    // during setDraft(), so the tests can read the store right after.
    void edit(const std::function<void(Config&)>& change)
    {
        Config draft = model->settingsDraft().draft();
        change(draft);
        model->settingsDraft().setDraft(draft);
    }

    // Null until open() is called; the last test leaves it so and works with the program's own
    // window model.
    std::unique_ptr<WindowModel> window;
};

TEST_F(WindowModelTest, AChangedDraftIsSavedAndAFailureShowsWhereTheLayoutShowsIt)
{
    for (const WindowStyle style : bothLayouts) {
        const bool film = style == WindowStyle::film;
        SCOPED_TRACE(film ? "film" : "classic");
        open(style);
        ASSERT_EQ(window->style(), style);

        edit([](Config& c) { c.why = u"pour moi"_s; });
        EXPECT_EQ(store->config().why, u"pour moi"_s);
        EXPECT_FALSE(window->unsaved());

        blockWrites();
        edit([](Config& c) { c.why = u"raté"_s; });
        EXPECT_EQ(model->settingsDraft().draft().why, u"raté"_s) << "the edit is kept";
        EXPECT_TRUE(window->unsaved());
        const std::optional<QString> failure = SettingsSaveFailure::text();
        // The film layout shows the failure in two places, beside the settings and in the folder;
        // the classic one shows it as a notice. The place that does not apply must stay empty.
        EXPECT_EQ(model->settingsDraft().saveError(), film ? failure : std::nullopt);
        EXPECT_EQ(model->ritualEditor().folderMessage(), film ? failure : std::nullopt);
        EXPECT_EQ(model->settingsDraft().notice(), film ? std::nullopt : failure);

        unblockWrites();
        // Nothing is edited here: save() stores the draft kept from the failed try. Writes must
        // work again before the next layout's turn too.
        EXPECT_TRUE(window->save());
        EXPECT_EQ(store->config().why, u"raté"_s);
        EXPECT_FALSE(model->settingsDraft().saveError());
        EXPECT_FALSE(model->settingsDraft().notice()) << "a failure that is over is no longer said";
        EXPECT_FALSE(model->ritualEditor().folderMessage());
    }
}

// Runs each field through both layouts, free and engaged: 7 fields × 2 × 2, or 28 cases. Every
// edit changes the field and a harmless text together, to show that holding one back does not lose
// the other.
TEST_F(WindowModelTest, BothLayoutsSaveTheDraftButNotWhatOnlyItsOwnActionsOrACommitmentDecide)
{
    struct Field
    {
        // Also written into the harmless text, so that each case changes it to a new value.
        const char* name;
        /// Never taken from the draft; the others only while a commitment runs.
        bool always;
        std::function<void(Config&)> change;
        // Tells whether the two configurations agree on this field alone, since the rest of the
        // edit is meant to differ.
        std::function<bool(const Config&, const Config&)> same;
    };

    const Field fields[] = {
        {"switch",
         true,
         [](Config& c) { c.enabled = !c.enabled; },
         [](const Config& a, const Config& b) {
             return a.enabled == b.enabled;
         }},
        {"code hash",
         true,
         [](Config& c) { c.emergencyCodeHash = u"autre"_s; },
         [](const Config& a, const Config& b) {
             return a.emergencyCodeHash == b.emergencyCodeHash;
         }},
        {"salt",
         true,
         [](Config& c) { c.emergencySalt = u"autre"_s; },
         [](const Config& a, const Config& b) {
             return a.emergencySalt == b.emergencySalt;
         }},
        {"passes",
         false,
         [](Config& c) { c.emergencyPerMonth = 9; },
         [](const Config& a, const Config& b) {
             return a.emergencyPerMonth == b.emergencyPerMonth;
         }},
        {"reset time",
         false,
         [](Config& c) { c.resetMinute = 45; },
         [](const Config& a, const Config& b) {
             return a.resetHour == b.resetHour && a.resetMinute == b.resetMinute;
         }},
        {"weekdays",
         false,
         [](Config& c) { c.activeWeekdays = {1}; },
         [](const Config& a, const Config& b) {
             return a.activeWeekdays == b.activeWeekdays;
         }},
        {"steps emptied",
         false,
         [](Config& c) { c.steps.clear(); },
         [](const Config& a, const Config& b) {
             return a.steps == b.steps;
         }},
    };
    // Yesterday to 20 days ahead, so the commitment is running at the fake clock's time.
    Engagement running;
    running.since = fakeClock.now().addDays(-1);
    running.until = fakeClock.now().addDays(20);
    for (const WindowStyle style : bothLayouts) {
        for (const bool engaged : {false, true}) {
            for (const Field& field : fields) {
                SCOPED_TRACE(std::string(style == WindowStyle::film ? "film, " : "classic, ")
                             + (engaged ? "engaged, " : "free, ") + field.name);
                open(style);
                // Puts the same start values back for each case, since earlier cases changed the
                // store. They differ from what the table writes, for example 2 passes against 9,
                // so a field that was saved cannot look unchanged.
                configure([](Config& c) {
                    c.enabled = true;
                    c.emergencyCodeHash = u"hash"_s;
                    c.emergencySalt = u"sel"_s;
                    c.emergencyPerMonth = 2;
                    c.resetHour = 6;
                    c.resetMinute = 30;
                    c.activeWeekdays = {2, 3, 4, 5, 6};
                    c.steps = {Step::defaultWrite()};
                });
                model->commitment().setEngagement(engaged ? std::optional(running) : std::nullopt);
                const Config before = store->config();

                edit([&](Config& c) {
                    field.change(c);
                    c.why = QString::fromLatin1(field.name);
                });
                EXPECT_EQ(store->config().why, QString::fromLatin1(field.name))
                    << "the rest of the edit is saved";
                // Passes, for instance: when free, 9 is stored over 2, so "same" is false as
                // expected; when engaged, 2 stays and it is true.
                EXPECT_EQ(field.same(store->config(), before), field.always || engaged);
                // A value held back is also put back in the draft, so the screen does not show a
                // setting that was not kept.
                EXPECT_EQ(model->settingsDraft().draft(), store->config())
                    << "the draft shows what was stored";
            }
        }
    }
}

TEST_F(WindowModelTest, AChangeOfPageOrFolderForgetsWhatTheLayoutForgets)
{
    for (const WindowStyle style : bothLayouts) {
        const bool film = style == WindowStyle::film;
        SCOPED_TRACE(film ? "film" : "classic");
        open(style);
        // The page comes first because changing it clears some of what the next lines set.
        model->navigation().setPage(Page::ritual);
        model->ritualEditor().setFolderID(QString::fromLatin1(RitualFolder::morningID));
        model->ritualEditor().setFolderFlowStep(2);
        model->ritualEditor().setComposerAdvanced(true);
        // Set for the schedule page while another page is open; what counts is whether it survives
        // the arrival there.
        model->navigation().setPageFlow(Page::schedule, 3);
        model->settingsDraft().setNotice(u"Modèle ajouté"_s);
        model->ritualEditor().setFolderMessage(u"Dossier"_s);

        // The templates page shares the folder with the ritual editor.
        model->navigation().setPage(Page::templates);
        EXPECT_TRUE(model->ritualEditor().folderID());
        EXPECT_FALSE(model->settingsDraft().notice());
        EXPECT_FALSE(model->ritualEditor().folderMessage());

        model->ritualEditor().setFolderID(u"autre"_s);
        // Another folder starts its stages over in the film layout, while the classic one keeps
        // stage 2.
        EXPECT_EQ(model->ritualEditor().folderFlowStep(), film ? 0 : 2);

        model->navigation().setPage(Page::schedule);
        // Both layouts forget the folder once the page is neither the ritual nor the templates.
        EXPECT_FALSE(model->ritualEditor().folderID());
        EXPECT_EQ(model->navigation().pageFlow(Page::schedule), film ? 0 : 3)
            << "a film page starts its stages over";
        EXPECT_EQ(model->ritualEditor().composerAdvanced(), !film);
    }
}

// The name must match exactly: other capitals or a leading space give the film layout, as any
// value not recognised here does.
TEST_F(WindowModelTest, TheLayoutFollowsTheDraftsStyleAmongTheOfferedOnes)
{
    open(WindowStyle::film);
    QSignalSpy changed(window.get(), &WindowModel::styleChanged);
    const std::vector<std::pair<QString, WindowStyle>> cases = {
        {u"macos"_s, WindowStyle::classic},
        {u"MACOS"_s, WindowStyle::film},
        {u" macos"_s, WindowStyle::film},
        {u""_s, WindowStyle::film},
        {u"film"_s, WindowStyle::film},
    };
    for (const auto& [value, expected] : cases) {
        edit([&value = value](Config& c) { c.appStyle = value; });
        EXPECT_EQ(window->style(), expected) << value.toStdString();
        // Compared by address: each layout has one shared set of rules, and the window must point
        // at it.
        EXPECT_EQ(&window->policy(), &WindowPolicy::of(expected));
    }
    // Film to classic, then back to film; the last three values keep the film layout and so send
    // no signal.
    EXPECT_EQ(changed.count(), 2);

    // A window that draws only the film layout keeps it, and its rules, whatever the draft asks.
    WindowModel filmOnly(*model, *store, {});
    // The second window model was given no offered layouts. The first one hears the same edit, but
    // only the second is checked.
    edit([](Config& c) { c.appStyle = u"macos"_s; });
    EXPECT_EQ(filmOnly.style(), WindowStyle::film);
}

TEST_F(WindowModelTest, EnteringTheClassicLayoutReadsTheShortcutsAgainAndForgetsTheDiagnosticsFocus)
{
    // Atomic because the hook runs on another thread than the test's.
    std::atomic<int> reads{0};
    WindowModel::Hooks hooks;
    hooks.shortcutNames = [&reads] {
        // Each read returns its own number, so the names on show tell which read they came from:
        // "1" for the showing, "2" for the switch to classic.
        return QStringList{QString::number(++reads)};
    };
    open(WindowStyle::film, std::move(hooks));
    window->shown();
    // The names come back later from the other thread, so events must be processed while waiting,
    // for up to 5 seconds.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return model->ritualEditor().shortcutNames() == QStringList{u"1"_s}; }, 5000));

    model->support().setDiagnosticFocusRequested(true);
    edit([](Config& c) { c.appStyle = u"macos"_s; });
    EXPECT_FALSE(model->support().diagnosticFocusRequested());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return model->ritualEditor().shortcutNames() == QStringList{u"2"_s}; }, 5000));

    model->support().setDiagnosticFocusRequested(true);
    edit([](Config& c) { c.appStyle = u"film"_s; });
    EXPECT_FALSE(model->support().diagnosticFocusRequested());
    // Lets pending events run before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(reads, 2) << "the film layout reads them only on the window's first showing";
}

TEST_F(WindowModelTest, TheRitualBadgeCountsTheMorningStepsWithAnIssue)
{
    open(WindowStyle::film);
    QSignalSpy changed(window.get(), &WindowModel::ritualIssuesChanged);
    // A step that opens an app but names none counts as an issue; the writing step with a word
    // count does not.
    Step unnamedApp;
    unnamedApp.kind = StepKind::openApp;
    Step counted;
    counted.kind = StepKind::write;
    counted.minWords = 50;
    // The same faulty step is there twice and counts twice, since steps are counted, not kinds of
    // issue.
    edit([&](Config& c) { c.steps = {unnamedApp, counted, unnamedApp}; });
    EXPECT_EQ(window->ritualIssues(), 2);
    edit([&](Config& c) { c.steps = {counted}; });
    EXPECT_EQ(window->ritualIssues(), 0);
    // One signal for 0 to 2 and one for 2 to 0.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(WindowModelTest, ShowingAppliesMonochromeResumesOnboardingAndReadsTheShortcutsOffTheWindowsThread)
{
    progress([](AppState& state) {
        state.onboarded = false;
        // Past the last of the steps, numbered 0 to 2, so it must come back as 2.
        state.onboardingStage = 7;
        state.onboardingTemplate = u"trois"_s;
    });

    std::vector<bool> applied;
    std::atomic<int> reads{0};
    // Starts true, so the check further down also fails if the hook never ran.
    std::atomic<bool> onMainThread{true};
    WindowModel::Hooks hooks;
    hooks.applyMonochrome = [&applied](bool on) {
        applied.push_back(on);
    };
    hooks.shortcutNames = [&] {
        ++reads;
        onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        // Given out of order, to show that the names are sorted before they are displayed.
        return QStringList{u"beta"_s, u"Alpha"_s};
    };
    // Shortcuts that cannot be run are reported as missing even though names were read.
    hooks.shortcutsRunnable = [] {
        return false;
    };
    hooks.resumeOnboarding = true;
    open(WindowStyle::film, std::move(hooks));

    window->shown();
    EXPECT_EQ(model->onboarding().onboardingStep(), 2) << "a stored stage past the last is the last";
    EXPECT_EQ(model->onboarding().onboardingTemplate(), u"trois"_s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model->ritualEditor().shortcutNames().isEmpty(); }, 5000));
    EXPECT_EQ(model->ritualEditor().shortcutNames(), (QStringList{u"Alpha"_s, u"beta"_s}));
    EXPECT_TRUE(model->ritualEditor().shortcutsMissing());
    EXPECT_FALSE(onMainThread);

    edit([](Config& c) { c.monochrome = true; });
    // An edit that leaves monochrome alone must not apply it again; this is why the list below has
    // three entries: false at the first showing, true at the edit, true at the second showing.
    edit([](Config& c) { c.why = u"pour moi"_s; });
    // Closes the onboarding and marks it finished in the store, so that the second showing has
    // nothing to resume.
    model->onboarding().setOnboardingStep(std::nullopt);
    progress([](AppState& state) { state.onboarded = true; });
    window->shown();
    QCoreApplication::processEvents();
    EXPECT_EQ(applied, (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(model->onboarding().onboardingStep()) << "a finished onboarding stays closed";
    // The second read may still be running. It must end before it is counted, and before the local
    // variables its hook refers to go out of scope.
    QThreadPool::globalInstance()->waitForDone();
    EXPECT_EQ(reads, 2) << "each showing reads them";
}

TEST_F(WindowModelTest, TheProgramsWindowModelOwnsTheAreasAndRulesOnlyWhileAWindowIsAttached)
{
    WindowModel& program = world->window();
    ASSERT_EQ(&program.model(), model);
    // No window yet: an edit waits in the draft for the next window, and no layout decides anything.
    edit([](Config& c) { c.why = u"sans fenêtre"_s; });
    EXPECT_NE(store->config().why, u"sans fenêtre"_s);
    EXPECT_FALSE(model->windowStyle());

    // Plain objects can play the windows, since attach() and detach() tell them apart by address.
    const QObject first;
    const QObject other;
    WindowModel::Hooks hooks;
    hooks.offered = bothLayouts;
    // The hooks are copied, not moved, because the second window is attached with them too.
    program.attach(&first, hooks);
    EXPECT_EQ(model->windowStyle(), WindowStyle::film);
    edit([](Config& c) { c.why = u"avec fenêtre"_s; });
    EXPECT_EQ(store->config().why, u"avec fenêtre"_s);

    // Only the window attached detaches it; then its rules stop until the next one comes.
    program.detach(&other);
    EXPECT_EQ(model->windowStyle(), WindowStyle::film);
    program.detach(&first);
    EXPECT_FALSE(model->windowStyle());
    edit([](Config& c) { c.why = u"fenêtre fermée"_s; });
    // With no window attached, the store keeps the last text saved while there was one.
    EXPECT_EQ(store->config().why, u"avec fenêtre"_s);
    model->navigation().setPageFlow(Page::schedule, 2);
    model->navigation().setPage(Page::schedule);
    // A film window would have put this back to 0 on arrival; without a window the stage stays at
    // 2.
    EXPECT_EQ(model->navigation().pageFlow(Page::schedule), 2);

    // The object whose detach had no effect earlier can still become the window, and saving starts
    // again with it.
    program.attach(&other, hooks);
    edit([](Config& c) { c.why = u"nouvelle fenêtre"_s; });
    EXPECT_EQ(store->config().why, u"nouvelle fenêtre"_s);
}

}  // namespace
