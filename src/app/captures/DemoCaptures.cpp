#include "app/captures/DemoCaptures.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeZone>
#include <QUuid>
#include <QVBoxLayout>

#include <unistd.h>

#include "app/captures/CaptureOutput.h"
#include "app/captures/CaptureWindow.h"
#include "app/captures/DemoData.h"
#include "app/composition/FilmPreview.h"
#include "app/composition/ProgramAssembly.h"
#include "app/theme/AppPalette.h"
#include "app/viewmodels/lock/LockLookNames.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/viewmodels/nextaction/NextActionModel.h"
#include "app/viewmodels/pages/PageContext.h"
#include "app/viewmodels/pages/connections/ConnectionsModel.h"
#include "app/viewmodels/pages/editor/ComposerModel.h"
#include "app/viewmodels/pages/lifeos/LifeOSRows.h"
#include "app/viewmodels/pages/onboarding/OnboardingModel.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/AppStyle.h"
#include "app/views/LockScreenPieces.h"
#include "app/views/lock/LockBackdrop.h"
#include "app/views/lock/LockImage.h"
#include "app/views/lock/LockPictures.h"
#include "app/views/lock/LockScreenView.h"
#include "app/views/lock/LockView.h"
#include "app/views/main/MainFrame.h"
#include "app/views/main/SettingsRestoreSheet.h"
#include "app/views/main/WidgetDialogs.h"
#include "app/views/pages/editor/ComposerSheet.h"
#include "app/views/pages/lifeos/LifeOSStatusRows.h"
#include "app/views/pages/onboarding/OnboardingSheet.h"
#include "app/views/shared/MilestoneBadge.h"
#include "core/json/Json.h"
#include "core/model/RitualFolder.h"
#include "core/policy/Blocks.h"
#include "core/policy/Tamper.h"
#include "core/records/Milestone.h"
#include "core/store/Store.h"
#include "core/time/Calendar.h"
#include "platform/fake/FakeKeychain.h"
#include "platform/fake/FakePreferences.h"
#include "platform/linux/LinuxUserAccount.h"
#include "platform/linux/SystemClock.h"

namespace {

/// Main-window pictures are saved at this size (the regular window's, enlarged).
const QSize capturePagePixels(939, 1100);
const QSize captureLockFrame(1000, 793);
const QSize captureLockPixels(1200, 951);
const QSize captureGalleryFrame(1400, 1100);
const QSize captureCompactFrame(1000, 1100);

bool captureSwitch(const char* name)
{
    return qEnvironmentVariableIsSet(name);
}

std::optional<QString> captureValue(const char* name)
{
    if (!qEnvironmentVariableIsSet(name)) {
        return std::nullopt;
    }
    return qEnvironmentVariable(name);
}

/// Removes the throw-away folder however the run ends.
struct CaptureFolderRemoval
{
    explicit CaptureFolderRemoval(QString path)
        : folder(std::move(path))
    {}

    CaptureFolderRemoval(const CaptureFolderRemoval&) = delete;
    CaptureFolderRemoval& operator=(const CaptureFolderRemoval&) = delete;

    ~CaptureFolderRemoval() { static_cast<void>(QDir(folder).removeRecursively()); }

    QString folder;
};

/// The store of a throw-away folder, as the mode opens it: unsealed, its keys inside it, no commitment.
Store::Setup captureStoreSetup(const QString& folder, Clock& clock)
{
    Store::Setup setup;
    setup.paths = Paths::under(folder);
    setup.directory = folder;
    setup.sealed = false;
    setup.ignoreEngagementFile = true;
    setup.now = [&clock] {
        return clock.now();
    };
    return setup;
}

/// One run's windows, models and output.
class CaptureSession
{
public:
    CaptureSession(const DemoCaptures::Request& request,
                   ProgramAssembly& world,
                   Clock& clock,
                   const QTimeZone& zone,
                   std::optional<QDateTime> fixedTime)
        : m_request(request)
        , m_switches(request.switches)
        , m_world(world)
        , m_clock(clock)
        , m_zone(zone)
        , m_fixedTime(std::move(fixedTime))
    {}

    ~CaptureSession()
    {
        // The windows refer to the models: they go first.
        m_experienceWindow.reset();
        m_lockWindow.reset();
        m_mainWindow.reset();
    }

    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;

    /// Every scene asked for, in order; stops at the first picture that fails.
    CaptureOutput::Outcome run()
    {
        makeMainWindow();
        for (const auto& scene : {&CaptureSession::firstRun,
                                  &CaptureSession::mainPages,
                                  &CaptureSession::pageFlows,
                                  &CaptureSession::folderPages,
                                  &CaptureSession::composerSheets,
                                  &CaptureSession::lockScreen,
                                  &CaptureSession::experienceSeries,
                                  &CaptureSession::passwordScreen,
                                  &CaptureSession::nightBlockAndCongratulation,
                                  &CaptureSession::lookGallery,
                                  &CaptureSession::milestoneBadges}) {
            if (CaptureOutput::Outcome outcome = (this->*scene)(); !outcome) {
                return outcome;
            }
        }
        return {};
    }

    const QStringList& written() const { return m_written; }

private:
    QString fileOf(const QString& name) const
    {
        return QDir(m_request.output).filePath(name + QStringLiteral(".png"));
    }

    CaptureOutput::Outcome saveWindow(CaptureWindow& window, const QString& name, QSize pixels)
    {
        if (m_request.inspect) {
            m_request.inspect(name, window);
        }
        CaptureOutput::Outcome outcome = CaptureOutput::saveWindow(
            window,
            fileOf(name),
            CaptureOutput::windowPixels(m_switches.mainWindow(), pixels, m_switches.film));
        if (outcome) {
            m_written.append(name);
        }
        return outcome;
    }

    CaptureOutput::Outcome saveLock(const QString& name, QSize pixels)
    {
        QWidget& view = *m_lockWindow->content();
        if (m_request.inspect) {
            m_request.inspect(name, view);
        }
        CaptureOutput::Outcome outcome = CaptureOutput::saveView(view, fileOf(name), pixels);
        if (outcome) {
            m_written.append(name);
        }
        return outcome;
    }

    MainFrame::Hooks frameHooks(ProgramAssembly& world)
    {
        MainFrame::Hooks hooks;
        // Nothing a picture shows starts anything.
        hooks.startTrial = [] {
        };
        hooks.quit = [] {
        };
        hooks.now = [this] {
            return m_clock.now();
        };
        hooks.zone = m_zone;
        hooks.previewEnvironment.clock = &m_clock;
        hooks.previewEnvironment.accent = world.store().config().accent;
        hooks.previewEnvironment.fixedTime = m_fixedTime;
        hooks.previewEnvironment.forceGlassFallback = !m_switches.glass;
        hooks.pages = &world.pages();
        return hooks;
    }

    void makeMainWindow()
    {
        const QSize points = m_switches.mainWindow();
        m_mainWindow = std::make_unique<CaptureWindow>(
            points, true, QStringLiteral("Zelmar"), DemoCaptures::layoutSize(points));
        showMainWindowOf(m_world);
    }

    void showMainWindowOf(ProgramAssembly& world)
    {
        m_mainWindow->setContent(new MainFrame(world.model(), world.store(), frameHooks(world)));
    }

    /// The first start over a blank store: the three stages of the setup in a window of their own, then
    /// the Today page and the folders as a new user sees them.
    CaptureOutput::Outcome firstRun()
    {
        if (!m_switches.onboarding) {
            return {};
        }
        const QString folder = QDir(m_world.store().directory()).filePath(QStringLiteral("vierge"));
        FakeKeychain keychain;
        keychain.setAvailable(false);
        FakePreferences preferences;
        WidgetDialogs dialogs([]() -> QWidget* { return nullptr; });
        AssemblyOptions options;
        options.storeDirectory = folder;
        options.sealed = false;
        options.throwAway = true;
        options.fictional = true;
        ProgramAssembly blank(
            AssemblyBackends{Paths::under(folder), m_clock, preferences, keychain, m_zone, dialogs},
            std::move(options));
        Config config = blank.store().config();
        config.resetHour = 7;
        config.activeWeekdays = {2, 3, 4, 5, 6};
        static_cast<void>(blank.store().update(config));
        blank.assemble();

        CaptureOutput::Outcome outcome;
        {
            CaptureWindow window(QSize(640, 560), true);
            // The setup always opens dark, whatever the chosen appearance.
            window.setPalette(AppPalette::make(QStringLiteral("dark"), config.accent, window.palette()));
            auto* onboarding = new OnboardingModel(blank.pages(), &window);
            for (int stage = 0; stage < 3 && outcome; ++stage) {
                blank.model().setOnboardingStep(stage);
                window.setContent(new OnboardingSheet(*onboarding, nullptr));
                window.settle(150);
                outcome = saveWindow(
                    window, QStringLiteral("x-accueil-") + QString::number(stage + 1), QSize(640, 560));
            }
            window.setContent(nullptr);
        }
        blank.model().setOnboardingStep(std::nullopt);
        if (outcome) {
            showMainWindowOf(blank);
            for (const auto& [page, name] : {std::pair{Page::today, QStringLiteral("x-neuf-aujourdhui")},
                                             std::pair{Page::ritual, QStringLiteral("x-neuf-zelmars")}}) {
                blank.model().setPage(page);
                m_mainWindow->settle(150);
                outcome = saveWindow(*m_mainWindow, name, capturePagePixels);
                if (!outcome) {
                    break;
                }
            }
        }
        // The main window goes back to the demo data before the blank world goes.
        showMainWindowOf(m_world);
        return outcome;
    }

    CaptureOutput::Outcome mainPages()
    {
        std::vector<std::pair<Page, QString>> pages{
            {Page::today, QStringLiteral("today")},
            {Page::ritual, QStringLiteral("ritual")},
            {Page::templates, QStringLiteral("templates")},
            {Page::stats, QStringLiteral("stats")},
        };
        if (m_switches.extra) {
            pages.insert(pages.end(),
                         {
                             {Page::schedule, QStringLiteral("x-horaires")},
                             {Page::journal, QStringLiteral("x-journal")},
                             {Page::connections, QStringLiteral("x-connexions")},
                             {Page::general, QStringLiteral("x-general")},
                             {Page::lockScreen, QStringLiteral("x-ecran-verrouille")},
                             {Page::engagement, QStringLiteral("x-engagement")},
                             {Page::emergency, QStringLiteral("x-secours")},
                             {Page::guide, QStringLiteral("x-guide")},
                         });
        }
        for (const auto& [page, name] : pages) {
            m_world.model().setPage(page);
            m_mainWindow->settle(150);
            if (CaptureOutput::Outcome outcome = saveWindow(*m_mainWindow, name, capturePagePixels);
                !outcome) {
                return outcome;
            }
            if (m_switches.scroll) {
                if (CaptureOutput::Outcome outcome = CaptureOutput::saveRemainingPages(
                        *m_mainWindow, name, m_request.output, capturePagePixels, m_switches.film, m_written);
                    !outcome) {
                    return outcome;
                }
            }
        }
        return {};
    }

    CaptureOutput::Outcome folderPages()
    {
        const std::vector<Program>& programs = m_world.store().config().programs;
        if (!m_switches.extra || programs.size() < 3) {
            return {};
        }
        const std::pair<QString, QString> folders[] = {
            {QLatin1String(RitualFolder::morningID), QStringLiteral("x-dossier-matin")},
            {Json::uuidText(programs[1].id), QStringLiteral("x-dossier-soir")},
            {Json::uuidText(programs[2].id), QStringLiteral("x-dossier-blocage")},
        };
        MainModel& model = m_world.model();
        for (const auto& [id, name] : folders) {
            model.setPage(Page::ritual);
            model.setFolderID(id);
            m_mainWindow->settle(150);
            if (CaptureOutput::Outcome outcome = saveWindow(*m_mainWindow, name, capturePagePixels);
                !outcome) {
                return outcome;
            }
            if (m_switches.flows) {
                if (CaptureOutput::Outcome outcome = folderStages(name); !outcome) {
                    return outcome;
                }
            }
        }
        model.setFolderID(std::nullopt);
        return {};
    }

    /// Saves `count` stages of a flow, each set by `show` (stage from 0), as `<name>-1` … `<name>-<count>`.
    CaptureOutput::Outcome stages(const QString& name, int count, const std::function<void(int)>& show)
    {
        for (int stage = 0; stage < count; ++stage) {
            show(stage);
            m_mainWindow->settle(60);
            if (CaptureOutput::Outcome outcome =
                    saveWindow(*m_mainWindow, name + QString::number(stage + 1), capturePagePixels);
                !outcome) {
                return outcome;
            }
        }
        return {};
    }

    /// Every stage of the staged pages, of the lock-screen settings and of each connection tool.
    CaptureOutput::Outcome pageFlows()
    {
        if (!m_switches.flows) {
            return {};
        }
        MainModel& model = m_world.model();
        const std::pair<Page, int> flows[] = {
            {Page::today, 4},
            {Page::ritual, 2},
            {Page::templates, 3},
            {Page::schedule, 6},
            {Page::emergency, 4},
            {Page::engagement, 5},
            {Page::stats, 9},
            {Page::journal, 3},
            {Page::guide, 8},
            {Page::general, 7},
        };
        for (const auto& [page, count] : flows) {
            model.setPage(page);
            model.setFolderID(std::nullopt);
            const QString name = QStringLiteral("flow-") + Pages::id(page) + QLatin1Char('-');
            if (CaptureOutput::Outcome outcome =
                    stages(name, count, [&model, page = page](int stage) { model.setPageFlow(page, stage); });
                !outcome) {
                return outcome;
            }
            model.setPageFlow(page, 0);
        }

        model.setPage(Page::lockScreen);
        if (CaptureOutput::Outcome outcome = stages(
                QStringLiteral("flow-lock-"), 3, [&model](int stage) { model.setLockFlowStep(stage); });
            !outcome) {
            return outcome;
        }
        model.setLockFlowStep(0);

        model.setPage(Page::connections);
        m_mainWindow->settle(60);
        // The page's own model, whichever layout shows it, forced to each tool and stage.
        auto* connections = m_mainWindow->findChild<ConnectionsModel*>();
        if (connections == nullptr) {
            return {};
        }
        for (const SetupTool tool : SetupTools::all) {
            const QString id = SetupTools::id(tool);
            if (CaptureOutput::Outcome outcome =
                    stages(QStringLiteral("flow-tool-") + id + QLatin1Char('-'),
                           3,
                           [connections, &id](int stage) { connections->setCapture(stage, id); });
                !outcome) {
                return outcome;
            }
        }
        connections->setCapture(std::nullopt, std::nullopt);
        return {};
    }

    /// The folder editor's four stages and, with the advanced options, their three stages.
    CaptureOutput::Outcome folderStages(const QString& name)
    {
        MainModel& model = m_world.model();
        CaptureOutput::Outcome outcome = stages(
            name + QStringLiteral("-phase-"), 4, [&model](int stage) { model.setFolderFlowStep(stage); });
        if (outcome) {
            model.setComposerAdvanced(true);
            outcome = stages(name + QStringLiteral("-options-"), 3, [&model](int stage) {
                model.setFolderOptionsStep(stage);
            });
        }
        model.setComposerAdvanced(false);
        model.setFolderOptionsStep(0);
        model.setFolderFlowStep(0);
        return outcome;
    }

    /// The composer sheets of the morning folder, over a model of their own whose draft holds one step more
    /// (never saved), three stages each.
    CaptureOutput::Outcome composerSheets()
    {
        if (!m_switches.composer) {
            return {};
        }
        Store& store = m_world.store();
        const AssemblyBackends& backends = m_world.backends();
        MainModel model(
            store.config(),
            MainModel::Services{
                backends.paths, backends.clock, backends.preferences, backends.homeZone, QString(), true});
        PageContext pages{store, model, m_clock, m_zone, backends.dialogs, backends.preferences, [] {
                          }};
        ComposerModel composer(pages);
        const QString morning = QLatin1String(RitualFolder::morningID);
        model.setPage(Page::ritual);
        model.setFolderID(morning);
        Step review = Step::make(StepKind::write, QStringLiteral("Bilan du jour — exemple"));
        review.prompt = QStringLiteral("Comment s’est passée ta journée ? Qu’est-ce que tu en retiens ?");
        review.minWords = 20;
        Config draft = model.draft();
        draft.steps.push_back(review);
        model.setDraft(draft);

        std::vector<std::pair<RitualComposerPanel, QString>> panels{
            {RitualComposerPanel::schedule(morning), QStringLiteral("x-composeur-horaires")},
            {RitualComposerPanel::add(morning), QStringLiteral("x-composeur-ajouter")},
            {RitualComposerPanel::step(morning, review.id), QStringLiteral("x-composeur-ecriture")},
            {RitualComposerPanel::step(morning, draft.steps.front().id), QStringLiteral("x-composeur-etape")},
        };
        const auto timer = std::find_if(draft.steps.begin(), draft.steps.end(), [](const Step& step) {
            return step.kind == StepKind::timer;
        });
        if (timer != draft.steps.end()) {
            panels.emplace_back(RitualComposerPanel::step(morning, timer->id),
                                QStringLiteral("x-composeur-minuteur"));
        }

        // As tall as the sheets' content needs: the pictures keep the window's proportions.
        CaptureWindow window(QSize(600, 650), true);
        for (const auto& [panel, name] : panels) {
            model.setComposerPanel(panel);
            for (int stage = 0; stage < 3; ++stage) {
                auto* sheet = new ComposerSheet(composer, pages, Page::ritual, nullptr);
                window.setContent(sheet);
                window.settle(60);
                sheet->setCaptureStep(stage);
                window.settle(60);
                if (CaptureOutput::Outcome outcome =
                        saveWindow(window,
                                   name + QStringLiteral("-phase-") + QString::number(stage + 1),
                                   QSize(864, 936));
                    !outcome) {
                    window.setContent(nullptr);
                    return outcome;
                }
            }
        }
        model.setComposerPanel(std::nullopt);
        window.setContent(nullptr);
        return {};
    }

    LockViewEnvironment lockEnvironment(LockModel& model)
    {
        LockViewEnvironment environment;
        environment.clock = &m_clock;
        environment.locale = QLocale(QLocale::French, QLocale::France);
        environment.accent = m_world.store().config().accent;
        environment.fixedTime = m_fixedTime;
        environment.forceGlassFallback = !m_switches.glass;
        const StepPalette palette = StepColours::shown(m_world.store().config());
        environment.pieces = lockScreenPieces(model, nullptr, [this, palette] {
            return StepAreaContext{m_clock, m_zone, palette, false, false};
        });
        return environment;
    }

    /// Puts a new lock screen of the lock model in the lock window, and waits for its pictures.
    void showLock(QSize frame)
    {
        m_lockWindow->setFrameSize(frame);
        auto* screen =
            new LockScreenView(*m_lockModel,
                               LockScreenView::Pictures{&m_pictures, std::nullopt, std::nullopt, true},
                               m_lockEnvironment,
                               true);
        m_lockWindow->setContent(screen);
        m_lockWindow->settle(50);
        waitForPictures(*screen);
    }

    void waitForPictures(LockScreenView& screen)
    {
        m_pictures.waitForWorker();
        const LockBackdropState& state = screen.backdrop()->state();
        QElapsedTimer elapsed;
        elapsed.start();
        const auto settled = [&state] {
            for (const auto& picture : {state.wallpaper, state.photo}) {
                if (picture && !picture->settled()) {
                    return false;
                }
            }
            return true;
        };
        while (!settled() && elapsed.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        m_lockWindow->settle(100);
    }

    CaptureOutput::Outcome lockScreen()
    {
        const Config& config = m_world.store().config();
        m_lockModel = std::make_unique<LockModel>(m_clock, m_zone, QString());
        LockModel& model = *m_lockModel;
        model.setSteps(config.steps);
        const int count = int(config.steps.size());
        model.setRequired(
            config.requiredSteps >= 1 && config.requiredSteps < count ? int(config.requiredSteps) : count);
        model.setIsPreview(true);
        model.setIsTest(true);
        model.setScheme(LockModel::ColorScheme::dark);
        model.setLines({QStringLiteral("Finir la proposition client"),
                        QStringLiteral("Appeler le cabinet comptable"),
                        QString()});
        model.setLook(config.lockLook);
        model.setWhy(config.why);
        model.setStreak(12);
        const Calendar calendar(m_zone);
        const QDate today = calendar.dayOf(m_clock.now());
        std::vector<LockModel::NextRitual> next;
        for (const Program& program : config.programs) {
            if (program.isBlock()) {
                continue;
            }
            next.push_back({Json::uuidText(program.id),
                            program.name,
                            calendar.at(today, int(program.startHour), int(program.startMinute)),
                            program.symbol,
                            program.color});
        }
        model.setNextRituals(next);
        m_lockEnvironment = lockEnvironment(model);
        // The lock is always dark, whatever the window's appearance.
        m_lockWindow = std::make_unique<CaptureWindow>(captureLockFrame, false);
        m_lockWindow->setPalette(
            AppPalette::make(QStringLiteral("dark"), config.accent, m_lockWindow->palette()));
        showLock(captureLockFrame);
        return saveLock(QStringLiteral("verrou"), captureLockPixels);
    }

    /// `view` filling the experience window, in the dark colours over the window's background.
    CaptureOutput::Outcome experienceScene(QWidget* view, const QString& name)
    {
        auto* scene = new QWidget;
        scene->setAutoFillBackground(true);
        scene->setPalette(
            AppPalette::make(QStringLiteral("dark"), m_world.store().config().accent, scene->palette()));
        auto* fill = new QVBoxLayout(scene);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(view);
        m_experienceWindow->setContent(scene);
        m_experienceWindow->settle(100);
        return saveWindow(*m_experienceWindow, name, QSize(1200, 840));
    }

    /// The tour of four pages and the first experience of Zelmar: the setup, the lock's steps, a resumed
    /// ritual, LifeOS receiving the priorities and a settings restore.
    CaptureOutput::Outcome experienceSeries()
    {
        if (!m_switches.experience) {
            return {};
        }
        m_experienceWindow =
            std::make_unique<CaptureWindow>(QSize(1000, 700), true, QStringLiteral("Zelmar"));
        const std::pair<Page, QString> tour[] = {
            {Page::today, QStringLiteral("tour-01")},
            {Page::ritual, QStringLiteral("tour-02")},
            {Page::templates, QStringLiteral("tour-03")},
            {Page::stats, QStringLiteral("tour-04")},
        };
        for (const auto& [page, name] : tour) {
            m_world.model().setPage(page);
            if (CaptureOutput::Outcome outcome = experienceScene(
                    new MainFrame(m_world.model(), m_world.store(), frameHooks(m_world)), name);
                !outcome) {
                return outcome;
            }
        }

        Step intention = Step::make(StepKind::write, QStringLiteral("Mon intention"));
        intention.prompt = QStringLiteral("Qu’est-ce qui compte aujourd’hui ?");
        intention.minWords = 10;
        Step priorities = Step::make(StepKind::bullets, QStringLiteral("Mes priorités"));
        priorities.items = {QStringLiteral("Première priorité"),
                            QStringLiteral("Deuxième priorité"),
                            QStringLiteral("Troisième priorité")};

        Store& store = m_world.store();
        const AssemblyBackends& backends = m_world.backends();
        MainModel model(
            store.config(),
            MainModel::Services{
                backends.paths, backends.clock, backends.preferences, backends.homeZone, QString(), true});
        PageContext pages{store, model, m_clock, m_zone, backends.dialogs, backends.preferences, [] {
                          }};
        model.setOnboardingStep(0);
        model.setOnboardingTemplate(QStringLiteral("intention"));
        Config draft = model.draft();
        draft.steps = {intention};
        model.setDraft(draft);
        auto* onboarding = new OnboardingModel(pages, m_experienceWindow.get());
        CaptureOutput::Outcome outcome =
            experienceScene(new OnboardingSheet(*onboarding, nullptr), QStringLiteral("experience-01"));

        LockModel lock(m_clock, m_zone, QString());
        lock.setSteps({intention, priorities});
        lock.setRequired(2);
        lock.setIsPreview(true);
        lock.setIsTest(true);
        lock.setScheme(LockModel::ColorScheme::dark);
        lock.setLook(store.config().lockLook);
        const LockViewEnvironment environment = lockEnvironment(lock);
        const std::pair<QString, std::function<void()>> lockScenes[] = {
            {QStringLiteral("experience-02"),
             [&lock] {
                 lock.setText(
                     QStringLiteral("Avancer calmement sur le dossier qui compte pour moi aujourd’hui."));
             }},
            {QStringLiteral("experience-03"),
             [&lock, &intention] {
                 lock.setIndex(1);
                 lock.setCompleted(1);
                 lock.setDoneIDs({intention.id});
                 lock.setResumeChoice(true);
                 lock.setText(QString());
                 lock.setLines(
                     {QStringLiteral("Préparer le dossier"), QStringLiteral("Lire dix pages"), QString()});
             }},
            {QStringLiteral("experience-04"),
             [&lock] {
                 lock.setResumeChoice(false);
                 lock.setResumeNotice(QStringLiteral(
                     "Réponses reprises sur cet ordinateur. Les minuteurs et actions externes recommencent."));
             }},
        };
        for (const auto& [name, enter] : lockScenes) {
            if (!outcome) {
                break;
            }
            enter();
            outcome = experienceScene(new LockView(lock, environment), name);
        }

        if (outcome) {
            LifeOSItem item;
            item.title = QStringLiteral("Préparer le dossier");
            item.day = QStringLiteral("2026-10-25");
            item.kind = QStringLiteral("planning");
            item.sentAt = m_clock.now();
            item.receipt = QStringLiteral("placed:08:30");
            auto* received = new QWidget;
            auto* column = new QVBoxLayout(received);
            column->setContentsMargins(40, 40, 40, 40);
            column->setSpacing(24);
            auto* title = new QLabel(QStringLiteral("Tes priorités dans LifeOS"));
            QFont large = title->font();
            large.setPixelSize(26);
            large.setBold(true);
            title->setFont(large);
            column->addWidget(title);
            column->addWidget(new LifeOSReceivedItem(
                LifeOSRow::make(item, std::nullopt, QLocale(QLocale::French, QLocale::France), m_zone),
                nullptr));
            auto* note = new QLabel(QStringLiteral("Données de démonstration — aucun envoi réseau."));
            note->setForegroundRole(QPalette::PlaceholderText);
            column->addWidget(note);
            column->addStretch(1);
            outcome = experienceScene(received, QStringLiteral("experience-05"));
        }

        if (outcome) {
            Config imported = store.config();
            imported.steps = {intention};
            imported.resetHour = 8;
            SettingsRestore proposal = SettingsRestore::make(imported,
                                                             store.config(),
                                                             m_clock.now(),
                                                             QStringLiteral("0.2.8"),
                                                             QStringLiteral("Réglages Zelmar.json"));
            outcome = experienceScene(new SettingsRestoreSheet(pages, proposal, nullptr),
                                      QStringLiteral("experience-06"));
        }
        m_experienceWindow->setContent(nullptr);
        return outcome;
    }

    /// Every milestone badge, earned and not, large and small, in the light and the dark colours.
    CaptureOutput::Outcome milestoneBadges()
    {
        if (!m_switches.gems) {
            return {};
        }
        QWidget sheet;
        auto* column = new QVBoxLayout(&sheet);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        for (const bool dark : {false, true}) {
            auto* block = new QWidget;
            block->setAutoFillBackground(true);
            QPalette colours = AppPalette::make(dark ? QStringLiteral("dark") : QStringLiteral("light"),
                                                m_world.store().config().accent,
                                                block->palette());
            colours.setColor(
                QPalette::Window,
                QColor::fromRgbF(dark ? 0.12F : 0.96F, dark ? 0.12F : 0.96F, dark ? 0.12F : 0.96F));
            block->setPalette(colours);
            auto* rows = new QVBoxLayout(block);
            rows->setContentsMargins(28, 28, 28, 28);
            rows->setSpacing(18);
            for (const auto& [earned, size, spacing] :
                 {std::tuple{true, 64, 22}, std::tuple{false, 64, 22}, std::tuple{true, 34, 30}}) {
                auto* row = new QHBoxLayout;
                row->setSpacing(spacing);
                row->addStretch(1);
                for (const int days : Milestone::all) {
                    row->addWidget(new MilestoneBadge(days, earned, size));
                }
                row->addStretch(1);
                rows->addLayout(row);
            }
            column->addWidget(block);
        }
        sheet.setAttribute(Qt::WA_DontShowOnScreen);
        sheet.show();
        sheet.adjustSize();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        if (m_request.inspect) {
            m_request.inspect(QStringLiteral("gemmes"), sheet);
        }
        CaptureOutput::Outcome outcome = CaptureOutput::write(CaptureOutput::render(sheet, sheet.size() * 2),
                                                              fileOf(QStringLiteral("gemmes")));
        if (outcome) {
            m_written.append(QStringLiteral("gemmes"));
        }
        return outcome;
    }

    CaptureOutput::Outcome passwordScreen()
    {
        if (!m_switches.password) {
            return {};
        }
        LockModel& model = *m_lockModel;
        model.setIsPreview(false);
        model.setAskPassword(true);
        if (m_switches.realAvatar) {
            LinuxUserAccount account(QDBusConnection::systemBus(), getuid(), QDir::homePath());
            const std::optional<QString> picture = account.picturePath();
            model.setAvatar(picture ? QImage(*picture) : QImage());
            model.setFullName(account.fullName());
        } else {
            // A fictional person: the account's own name and picture stay out of pictures made to be shared.
            model.setAvatar(QImage());
            model.setFullName(QStringLiteral("Camille"));
        }
        model.setBiometryAvailable(m_switches.touchID);
        model.setShowPasswordHelp(m_switches.help);
        m_lockWindow->settle(150);
        CaptureOutput::Outcome outcome = saveLock(QStringLiteral("x-verrou-mot-de-passe"), captureLockPixels);
        model.setBiometryAvailable(false);
        model.setShowPasswordHelp(false);
        model.setAskPassword(false);
        model.setIsPreview(true);
        m_lockWindow->settle(50);
        return outcome;
    }

    CaptureOutput::Outcome nightBlockAndCongratulation()
    {
        if (!m_switches.extra) {
            return {};
        }
        LockModel& model = *m_lockModel;
        model.setProgramName(QStringLiteral("Blocage de nuit"));
        model.setBlockEnd(m_clock.now().addSecs(15780));
        model.setBlockDifficulty(BlockDifficulty::stricte);
        model.setPausesLeft(4);
        model.setAskingPause(true);
        model.setPauseReason(QStringLiteral("Envoyer le devis promis avant 8 h"));
        m_lockWindow->settle(150);
        if (CaptureOutput::Outcome outcome = saveLock(QStringLiteral("x-blocage"), captureLockPixels);
            !outcome) {
            return outcome;
        }
        model.setBlockEnd(std::nullopt);
        model.setProgramName(std::nullopt);
        model.setAskingPause(false);
        model.setStreakAfter(7);
        model.setCelebrating(true);
        m_lockWindow->settle(150);
        return saveLock(QStringLiteral("x-bravo"), captureLockPixels);
    }

    CaptureOutput::Outcome lookGallery()
    {
        if (!m_switches.looks) {
            return {};
        }
        LockModel& model = *m_lockModel;
        model.setBlockEnd(std::nullopt);
        model.setProgramName(std::nullopt);
        model.setCelebrating(false);
        model.setIndex(0);

        struct Entry
        {
            QString file;
            QString label;
            LockLook look;
        };

        std::vector<Entry> entries;
        for (const QString& id : LockLook::presetIDs()) {
            entries.push_back(
                {QStringLiteral("look-") + id, LockLookNames::presetName(id), LockLook::preset(id)});
        }
        for (const QString& kind : {QStringLiteral("traditional"),
                                    QStringLiteral("light"),
                                    QStringLiteral("wallpaper"),
                                    QStringLiteral("color"),
                                    QStringLiteral("animated")}) {
            LockLook look = LockLook::withBackground(kind);
            look.showStreak = true;
            if (kind == QLatin1String("color")) {
                look.color = QStringLiteral("bleu");
            } else if (kind == QLatin1String("wallpaper")) {
                look.blur = false;
            } else if (kind == QLatin1String("animated")) {
                look.gradient = QStringLiteral("lavande");
            }
            entries.push_back({QStringLiteral("fond-") + kind, LockLookNames::backgroundName(kind), look});
        }

        std::vector<std::pair<QString, QString>> sheet;
        for (Entry& entry : entries) {
            entry.look.photo = QStringLiteral("lock-photo-demo.jpg");
            model.setLook(entry.look);
            model.setScheme(entry.look.background == QLatin1String("light") ? LockModel::ColorScheme::light
                                                                            : LockModel::ColorScheme::dark);
            showLock(captureGalleryFrame);
            if (CaptureOutput::Outcome outcome = saveLock(entry.file, captureGalleryFrame); !outcome) {
                return outcome;
            }
            sheet.emplace_back(entry.label, fileOf(entry.file));
        }

        const Program block = Blocks::make();
        model.setLook(LockLook::forProgram(&block, m_world.store().config().lockLook));
        model.setProgramName(QStringLiteral("Blocage de nuit"));
        model.setBlockEnd(m_clock.now().addSecs(15780));
        model.setPausesLeft(4);
        model.setAskingPause(false);
        showLock(captureGalleryFrame);
        if (CaptureOutput::Outcome outcome = saveLock(QStringLiteral("blocage-nuit"), captureGalleryFrame);
            !outcome) {
            return outcome;
        }

        if (CaptureOutput::Outcome outcome =
                CaptureOutput::contactSheet(sheet, 4, fileOf(QStringLiteral("planche")));
            !outcome) {
            return outcome;
        }
        m_written.append(QStringLiteral("planche"));

        model.setBlockEnd(std::nullopt);
        model.setProgramName(std::nullopt);
        model.setCelebrating(false);
        for (const QString& position : {QStringLiteral("split-left"), QStringLiteral("split-right")}) {
            LockLook look = LockLook::preset(u"film");
            look.cardPosition = position;
            model.setLook(look);
            model.setScheme(LockModel::ColorScheme::dark);
            showLock(captureCompactFrame);
            if (CaptureOutput::Outcome outcome = saveLock(
                    QStringLiteral("layout-") + position + QStringLiteral("-compact"), captureCompactFrame);
                !outcome) {
                return outcome;
            }
        }
        return {};
    }

    const DemoCaptures::Request& m_request;
    const DemoCaptures::Switches& m_switches;
    ProgramAssembly& m_world;
    Clock& m_clock;
    const QTimeZone& m_zone;
    std::optional<QDateTime> m_fixedTime;
    QStringList m_written;
    std::unique_ptr<CaptureWindow> m_mainWindow;
    std::unique_ptr<LockModel> m_lockModel;
    LockViewEnvironment m_lockEnvironment;
    LockPictures m_pictures;
    std::unique_ptr<CaptureWindow> m_lockWindow;
    std::unique_ptr<CaptureWindow> m_experienceWindow;
};

void capturePrint(FILE* stream, const QString& line)
{
    const QByteArray text = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stream);
    std::fflush(stream);
}

}  // namespace

namespace DemoCaptures {

Switches Switches::fromEnvironment()
{
    Switches switches;
    switches.glass = captureSwitch("ZELMAR_CAPTURES_GLASS");
    switches.extra = captureSwitch("ZELMAR_CAPTURES_EXTRA");
    switches.onboarding = captureSwitch("ZELMAR_CAPTURES_ONBOARDING");
    switches.scroll = captureSwitch("ZELMAR_CAPTURES_SCROLL");
    switches.flows = captureSwitch("ZELMAR_CAPTURES_FLOWS");
    switches.composer = captureSwitch("ZELMAR_CAPTURES_COMPOSER");
    switches.experience = captureSwitch("ZELMAR_CAPTURES_EXPERIENCE");
    switches.gems = captureSwitch("ZELMAR_CAPTURES_GEMS");
    switches.password = captureSwitch("ZELMAR_CAPTURES_PASSWORD");
    switches.realAvatar = captureSwitch("ZELMAR_CAPTURES_REAL_AVATAR");
    switches.touchID = captureSwitch("ZELMAR_CAPTURES_TOUCHID");
    switches.help = captureSwitch("ZELMAR_CAPTURES_HELP");
    switches.looks = captureSwitch("ZELMAR_CAPTURES_LOOKS");
    switches.light = captureSwitch("ZELMAR_CAPTURE_LIGHT");
    switches.film = captureSwitch("ZELMAR_CAPTURE_FILM");
    switches.compact = captureSwitch("ZELMAR_CAPTURE_COMPACT");
    switches.narrow = captureSwitch("ZELMAR_CAPTURE_NARROW");
    switches.simple = captureSwitch("ZELMAR_DEMO_SIMPLE");
    switches.style = captureValue("ZELMAR_DEMO_STYLE");
    switches.accent = captureValue("ZELMAR_DEMO_ACCENT");
    switches.clock = captureValue("ZELMAR_DEMO_CLOCK");
    return switches;
}

QSize Switches::mainWindow() const
{
    if (compact) {
        return {720, 600};
    }
    if (!film) {
        return {782, 916};
    }
    return narrow ? QSize(760, 800) : QSize(1100, 800);
}

QSize layoutSize(QSize window)
{
    if (window.width() >= MainFrame::maxWidth || window.isEmpty()) {
        return window;
    }
    return {MainFrame::maxWidth,
            int(std::lround(double(window.height()) * MainFrame::maxWidth / window.width()))};
}

bool isAsked(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] != nullptr && std::strcmp(argv[i], argument) == 0) {
            return true;
        }
    }
    return false;
}

std::optional<QString> outputFolder(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QLatin1String(argument));
    if (at < 0 || at + 1 >= arguments.size()) {
        return std::nullopt;
    }
    QString folder = arguments.at(at + 1);
    if (folder == QLatin1String("~")) {
        folder = QDir::homePath();
    } else if (folder.startsWith(QLatin1String("~/"))) {
        folder = QDir::homePath() + folder.mid(1);
    }
    return QDir::cleanPath(QDir(folder).absolutePath());
}

Outcome capture(const Request& request)
{
    const QString folder = QDir(request.temporaryRoot)
                               .filePath(QLatin1String(folderPrefix)
                                         + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    // Never over the user's own data: not even an empty folder is made there.
    if (FilmPreview::insideRealFolders(folder, request.real)) {
        return Outcome{3, {}, {}};
    }
    const CaptureFolderRemoval removal{folder};
    const Switches& switches = request.switches;
    SystemClock clock;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const Calendar calendar(zone);
    FakeKeychain keychain;
    keychain.setAvailable(false);
    const QDateTime now = clock.now();

    {
        Store filled(captureStoreSetup(folder, clock), keychain);
        DemoData::fill(
            filled, DemoData::Choices{switches.simple, switches.accent, switches.style}, now, calendar);
    }
    if (switches.extra) {
        Store marked(captureStoreSetup(folder, clock), keychain);
        AppState state = marked.state();
        state = Tamper::record(
            Anomaly{now.addSecs(-172800), Anomaly::Kind::clockBack, 45, false}, state, 0, 0, calendar, 5);
        state = Tamper::record(
            Anomaly{now.addSecs(-3600), Anomaly::Kind::missedLaunch, 95, false}, state, 0, 0, calendar, 5);
        static_cast<void>(marked.update(state));
    }
    const std::optional<QDateTime> fixedTime =
        switches.clock ? DemoData::fixedClock(*switches.clock, now, calendar) : std::nullopt;

    FakePreferences preferences;
    WidgetDialogs dialogs([]() -> QWidget* { return nullptr; });
    AssemblyOptions options;
    options.storeDirectory = folder;
    options.sealed = false;
    options.throwAway = true;
    options.fictional = true;
    options.nextAction = switches.film;
    ProgramAssembly world(AssemblyBackends{Paths::under(folder), clock, preferences, keychain, zone, dialogs},
                          std::move(options));
    world.assemble();
    if (switches.film && world.nextAction() != nullptr) {
        world.nextAction()->setAction(QStringLiteral("Préparer mon rendez-vous fictif"));
        world.nextAction()->save();
    }

    // French dates and numbers, and the chosen appearance for every window but the lock, which is always
    // dark.
    const QLocale locale;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QPalette system = QApplication::palette();
    QApplication::setPalette(
        AppPalette::make(switches.light ? QStringLiteral("light") : QStringLiteral("dark"),
                         world.store().config().accent,
                         system));
    Outcome outcome;
    {
        CaptureSession session(request, world, clock, zone, fixedTime);
        const CaptureOutput::Outcome done = session.run();
        outcome.written = session.written();
        if (!done) {
            outcome.status = 1;
            outcome.failure = done.error();
        }
    }
    QApplication::setPalette(system);
    QLocale::setDefault(locale);
    return outcome;
}

int run(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const std::optional<QString> output = outputFolder(arguments);
    if (!output) {
        capturePrint(stderr, QStringLiteral("Usage : Zelmar --captures-demo <dossier>"));
        return 2;
    }
    // Nothing is ever shown: without a platform named, none is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelmar"));
    QApplication::setStyle(new AppStyle);

    if (!QDir().mkpath(*output)) {
        capturePrint(stderr,
                     QStringLiteral("Captures impossibles : le dossier %1 ne peut pas être créé.")
                         .arg(QDir::toNativeSeparators(*output)));
        return 1;
    }
    Request request{*output, Switches::fromEnvironment(), Paths::standard(), QDir::tempPath()};
    const Outcome outcome = capture(request);
    switch (outcome.status) {
    case 0:
        capturePrint(stdout, QStringLiteral("Captures écrites dans ") + QDir::toNativeSeparators(*output));
        break;
    case 1:
        capturePrint(stderr, QStringLiteral("Captures impossibles : ") + outcome.failure);
        break;
    default:
        break;
    }
    return outcome.status;
}

}  // namespace DemoCaptures
