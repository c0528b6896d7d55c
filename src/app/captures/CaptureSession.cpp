#include "app/captures/CaptureSession.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeZone>
#include <QVBoxLayout>

#include "app/captures/CaptureFolder.h"
#include "app/captures/CaptureOutput.h"
#include "app/captures/CaptureWindow.h"
#include "app/captures/CaptureWorld.h"
#include "app/composition/ProgramAssembly.h"
#include "app/theme/AppPalette.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/pages/connections/ConnectionsModel.h"
#include "app/viewmodels/pages/editor/ComposerModel.h"
#include "app/viewmodels/pages/lifeos/LifeOSRows.h"
#include "app/viewmodels/pages/onboarding/OnboardingModel.h"
#include "app/viewmodels/pages/practice/WeeklyPracticeModel.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/film/editor/ComposerSheet.h"
#include "app/views/film/onboarding/OnboardingSheet.h"
#include "app/views/lock/LockView.h"
#include "app/views/shared/MilestoneBadge.h"
#include "app/views/shared/lifeos/LifeOSStatusRows.h"
#include "app/views/shared/practice/WeeklyPracticeViews.h"
#include "app/views/window/MainFrame.h"
#include "app/views/window/SettingsRestoreSheet.h"
#include "core/json/Json.h"
#include "core/model/RitualFolder.h"
#include "core/records/AdjustmentExperiment.h"
#include "core/records/Milestone.h"
#include "core/records/StepAdjustment.h"
#include "core/store/Store.h"
#include "core/time/Calendar.h"
#include "platform/Clock.h"

namespace {

/// The pages every run shows, which the tour shows again.
constexpr Page captureBasePages[] = {Page::today, Page::ritual, Page::templates, Page::stats};

/// Copies the folder `from` into `to`, its sub-folders too but for those named in `skipped`, each folder
/// the owner's alone as the store keeps its own.
bool copyCaptureFolder(const QString& from, const QString& to, const QStringList& skipped = {})
{
    if (!QDir().mkpath(to)
        || !QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        return false;
    }
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (skipped.contains(entry.fileName())) {
            continue;
        }
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir() ? !copyCaptureFolder(entry.filePath(), target)
                          : !QFile::copy(entry.filePath(), target)) {
            return false;
        }
    }
    return true;
}

/// The folders the scenes make inside the demo folder, which a copy of the demo data leaves out.
const QStringList captureSceneFolders = {QStringLiteral("vierge"),
                                         QStringLiteral("ajustement"),
                                         QStringLiteral("composeur"),
                                         QStringLiteral("experience")};

}  // namespace

CaptureSession::CaptureSession(const DemoCaptures::Request& request,
                               const CaptureFolder& folder,
                               CaptureWorld& demo,
                               const QTimeZone& zone,
                               std::optional<QDateTime> fixedTime)
    : m_request(request)
    , m_folder(folder)
    , m_switches(request.switches)
    , m_demo(demo)
    , m_world(*demo)
    , m_clock(demo.clock())
    , m_zone(zone)
    , m_fixedTime(std::move(fixedTime))
{}

CaptureSession::~CaptureSession()
{
    // The windows refer to the models: they go first.
    m_experienceWindow.reset();
    m_lockWindow.reset();
    m_mainWindow.reset();
}

CaptureOutput::Outcome CaptureSession::run()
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

QString CaptureSession::fileOf(const QString& name) const
{
    return m_folder.filePath(name + QStringLiteral(".png"));
}

CaptureOutput::Outcome CaptureSession::saveWindow(CaptureWindow& window, const QString& name, QSize pixels)
{
    if (m_request.inspect) {
        m_request.inspect(name, window);
    }
    // Each window keeps its own proportions in the wide pictures.
    CaptureOutput::Outcome outcome =
        CaptureOutput::saveWindow(window,
                                  m_folder,
                                  name + QStringLiteral(".png"),
                                  CaptureOutput::windowPixels(window.points(), pixels, m_switches.film));
    if (outcome) {
        m_written.append(name);
    }
    return outcome;
}

CaptureOutput::Outcome CaptureSession::saveLock(const QString& name, QSize pixels)
{
    QWidget& view = *m_lockWindow->content();
    if (m_request.inspect) {
        m_request.inspect(name, view);
    }
    CaptureOutput::Outcome outcome =
        CaptureOutput::saveView(view, m_folder, name + QStringLiteral(".png"), pixels);
    if (outcome) {
        m_written.append(name);
    }
    return outcome;
}

MainFrame::Hooks CaptureSession::frameHooks(CaptureWorld& world)
{
    MainFrame::Hooks hooks = world.frameHooks();
    hooks.previewEnvironment.fixedTime = m_fixedTime;
    hooks.previewEnvironment.forceGlassFallback = !m_switches.glass;
    return hooks;
}

void CaptureSession::makeMainWindow()
{
    const QSize points = m_switches.mainWindow();
    m_mainWindow = std::make_unique<CaptureWindow>(
        points, true, QStringLiteral("Zelmar"), DemoCaptures::layoutSize(points));
    showMainWindowOf(m_demo);
}

void CaptureSession::showMainWindowOf(CaptureWorld& world)
{
    m_mainWindow->setContent(new MainFrame(world->model(), world->store(), frameHooks(world)));
}

std::unique_ptr<CaptureWorld> CaptureSession::sceneWorld(const QString& name)
{
    const QString demo = m_world.store().directory();
    const QString folder = QDir(demo).filePath(name);
    if (!copyCaptureFolder(demo, folder, captureSceneFolders)) {
        return nullptr;
    }
    auto world = std::make_unique<CaptureWorld>(folder, m_zone, false);
    world->assemble();
    return world;
}

CaptureOutput::Outcome CaptureSession::firstRun()
{
    if (!m_switches.onboarding) {
        return {};
    }
    const QString folder = QDir(m_world.store().directory()).filePath(QStringLiteral("vierge"));
    CaptureWorld world(folder, m_zone, false);
    ProgramAssembly& blank = *world;
    Config config = blank.store().config();
    config.resetHour = 7;
    config.activeWeekdays = {2, 3, 4, 5, 6};
    static_cast<void>(blank.store().update(config));
    world.assemble();

    CaptureOutput::Outcome outcome;
    {
        CaptureWindow window(QSize(640, 560), true);
        // The setup always opens dark, whatever the chosen appearance.
        window.setPalette(AppPalette::make(QStringLiteral("dark"), config.accent, window.palette()));
        auto* onboarding = new OnboardingModel(blank.pages(), &window);
        for (int stage = 0; stage < 3 && outcome; ++stage) {
            blank.model().onboarding().setOnboardingStep(stage);
            window.setContent(new OnboardingSheet(*onboarding, nullptr));
            window.settle(150);
            outcome = saveWindow(
                window, QStringLiteral("x-accueil-") + QString::number(stage + 1), QSize(640, 560));
        }
        window.setContent(nullptr);
    }
    blank.model().onboarding().setOnboardingStep(std::nullopt);
    if (outcome) {
        showMainWindowOf(world);
        for (const auto& [page, name] : {std::pair{Page::today, QStringLiteral("x-neuf-aujourdhui")},
                                         std::pair{Page::ritual, QStringLiteral("x-neuf-zelmars")}}) {
            blank.model().navigation().setPage(page);
            m_mainWindow->settle(150);
            outcome = saveWindow(*m_mainWindow, name, CaptureSizes::page);
            if (!outcome) {
                break;
            }
        }
    }
    // The main window goes back to the demo data before the blank world goes.
    showMainWindowOf(m_demo);
    return outcome;
}

CaptureOutput::Outcome CaptureSession::mainPages()
{
    // The base pages are saved under their own identifiers.
    std::vector<std::pair<Page, QString>> pages;
    for (const Page page : captureBasePages) {
        pages.emplace_back(page, Pages::id(page));
    }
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
        m_world.model().navigation().setPage(page);
        m_mainWindow->settle(150);
        if (CaptureOutput::Outcome outcome = saveWindow(*m_mainWindow, name, CaptureSizes::page); !outcome) {
            return outcome;
        }
        if (m_switches.scroll) {
            if (CaptureOutput::Outcome outcome = CaptureOutput::saveRemainingPages(
                    *m_mainWindow, name, m_folder, CaptureSizes::page, m_switches.film, m_written);
                !outcome) {
                return outcome;
            }
        }
    }
    return {};
}

CaptureOutput::Outcome CaptureSession::folderPages()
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
        model.navigation().setPage(Page::ritual);
        model.ritualEditor().setFolderID(id);
        m_mainWindow->settle(150);
        if (CaptureOutput::Outcome outcome = saveWindow(*m_mainWindow, name, CaptureSizes::page); !outcome) {
            return outcome;
        }
        if (m_switches.flows) {
            if (CaptureOutput::Outcome outcome = folderStages(name); !outcome) {
                return outcome;
            }
        }
    }
    model.ritualEditor().setFolderID(std::nullopt);
    return {};
}

CaptureOutput::Outcome
CaptureSession::stages(const QString& name, int count, const std::function<void(int)>& show)
{
    for (int stage = 0; stage < count; ++stage) {
        show(stage);
        m_mainWindow->settle(60);
        if (CaptureOutput::Outcome outcome =
                saveWindow(*m_mainWindow, name + QString::number(stage + 1), CaptureSizes::page);
            !outcome) {
            return outcome;
        }
    }
    return {};
}

CaptureOutput::Outcome CaptureSession::pageFlows()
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
    auto* frame = qobject_cast<MainFrame*>(m_mainWindow->content());
    for (const auto& [page, count] : flows) {
        model.navigation().setPage(page);
        model.ritualEditor().setFolderID(std::nullopt);
        m_mainWindow->settle(0);
        // A page may keep its stage in its own model (the journal does): its flows are shown each stage too.
        QList<PageFlow*> pageFlows;
        if (QWidget* shown = frame != nullptr ? frame->pageWidget(page) : nullptr) {
            pageFlows = shown->findChildren<PageFlow*>();
        }
        const QString name = QStringLiteral("flow-") + Pages::id(page) + QLatin1Char('-');
        const CaptureOutput::Outcome outcome =
            stages(name, count, [&model, &pageFlows, page = page](int stage) {
                model.navigation().setPageFlow(page, stage);
                for (PageFlow* flow : pageFlows) {
                    flow->setCaptureStage(stage);
                }
            });
        for (PageFlow* flow : pageFlows) {
            flow->setCaptureStage(std::nullopt);
        }
        if (!outcome) {
            return outcome;
        }
        model.navigation().setPageFlow(page, 0);
    }

    model.navigation().setPage(Page::lockScreen);
    if (CaptureOutput::Outcome outcome = stages(
            QStringLiteral("flow-lock-"), 3, [&model](int stage) { model.looks().setLockFlowStep(stage); });
        !outcome) {
        return outcome;
    }
    model.looks().setLockFlowStep(0);

    model.navigation().setPage(Page::connections);
    m_mainWindow->settle(60);
    // The page's own model, whichever layout shows it, forced to each tool and stage.
    auto* connections = m_mainWindow->findChild<ConnectionsModel*>();
    if (connections == nullptr) {
        // The tool pictures were asked for: their absence ends the run rather than leaving a gap unsaid.
        return make_unexpected(QString::fromUtf8("la page Connexions n’a pas pu montrer ses outils."));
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

CaptureOutput::Outcome CaptureSession::folderStages(const QString& name)
{
    MainModel& model = m_world.model();
    CaptureOutput::Outcome outcome = stages(name + QStringLiteral("-phase-"), 4, [&model](int stage) {
        model.ritualEditor().setFolderFlowStep(stage);
    });
    if (outcome) {
        model.ritualEditor().setComposerAdvanced(true);
        outcome = stages(name + QStringLiteral("-options-"), 3, [&model](int stage) {
            model.ritualEditor().setFolderOptionsStep(stage);
        });
    }
    model.ritualEditor().setComposerAdvanced(false);
    model.ritualEditor().setFolderOptionsStep(0);
    model.ritualEditor().setFolderFlowStep(0);
    return outcome;
}

CaptureOutput::Outcome CaptureSession::composerSheets()
{
    if (!m_switches.composer) {
        return {};
    }
    const std::unique_ptr<CaptureWorld> scene = sceneWorld(QStringLiteral("composeur"));
    if (!scene) {
        return make_unexpected(
            QString::fromUtf8("les données des fiches du composeur n’ont pas pu être copiées."));
    }
    MainModel& model = (*scene)->model();
    PageContext& pages = (*scene)->pages();
    ComposerModel composer(pages);
    const QString morning = QLatin1String(RitualFolder::morningID);
    model.navigation().setPage(Page::ritual);
    model.ritualEditor().setFolderID(morning);
    Step review = Step::make(StepKind::write, QStringLiteral("Bilan du jour — exemple"));
    review.prompt = QStringLiteral("Comment s’est passée ta journée ? Qu’est-ce que tu en retiens ?");
    review.minWords = 20;
    Config draft = model.settingsDraft().draft();
    draft.steps.push_back(review);
    model.settingsDraft().setDraft(draft);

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
        model.ritualEditor().setComposerPanel(panel);
        for (int stage = 0; stage < 3; ++stage) {
            auto* sheet = new ComposerSheet(composer, pages, Page::ritual, nullptr);
            window.setContent(sheet);
            window.settle(60);
            sheet->setCaptureStep(stage);
            window.settle(60);
            if (CaptureOutput::Outcome outcome = saveWindow(
                    window, name + QStringLiteral("-phase-") + QString::number(stage + 1), QSize(864, 936));
                !outcome) {
                window.setContent(nullptr);
                return outcome;
            }
        }
    }
    model.ritualEditor().setComposerPanel(std::nullopt);
    window.setContent(nullptr);
    return {};
}

CaptureOutput::Outcome CaptureSession::experienceScene(QWidget* view, const QString& name, Framing framing)
{
    auto* scene = new QWidget;
    scene->setAutoFillBackground(true);
    scene->setPalette(
        AppPalette::make(QStringLiteral("dark"), m_world.store().config().accent, scene->palette()));
    auto* fill = new QVBoxLayout(scene);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(view, 0, framing == Framing::centred ? Qt::AlignCenter : Qt::Alignment());
    m_experienceWindow->setContent(scene);
    m_experienceWindow->settle(100);
    return saveWindow(*m_experienceWindow, name, CaptureSizes::experience);
}

CaptureOutput::Outcome CaptureSession::experienceSeries()
{
    if (!m_switches.experience) {
        return {};
    }
    m_experienceWindow =
        std::make_unique<CaptureWindow>(CaptureSizes::experienceWindow, true, QStringLiteral("Zelmar"));
    int number = 0;
    for (const Page page : captureBasePages) {
        const QString name = QStringLiteral("tour-%1").arg(++number, 2, 10, QLatin1Char('0'));
        m_world.model().navigation().setPage(page);
        if (CaptureOutput::Outcome outcome =
                experienceScene(new MainFrame(m_world.model(), m_world.store(), frameHooks(m_demo)), name);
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
    const std::unique_ptr<CaptureWorld> scene = sceneWorld(QStringLiteral("experience"));
    if (!scene) {
        return make_unexpected(QString::fromUtf8("les données de l’expérience n’ont pas pu être copiées."));
    }
    MainModel& model = (*scene)->model();
    PageContext& pages = (*scene)->pages();
    model.onboarding().setOnboardingStep(0);
    model.onboarding().setOnboardingTemplate(QStringLiteral("intention"));
    Config draft = model.settingsDraft().draft();
    draft.steps = {intention};
    model.settingsDraft().setDraft(draft);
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
        auto* stack = new QWidget;
        auto* column = new QVBoxLayout(stack);
        column->setContentsMargins(40, 40, 40, 40);
        column->setSpacing(24);
        auto* title = new QLabel(QStringLiteral("Tes priorités dans LifeOS"));
        QFont large = title->font();
        large.setPixelSize(26);
        large.setBold(true);
        title->setFont(large);
        column->addWidget(title);
        column->addWidget(new LifeOSReceivedItem(
            LifeOSRow::make(item, std::nullopt, QLocale(QLocale::French, QLocale::France), m_zone), nullptr));
        auto* note = new QLabel(QStringLiteral("Données de démonstration — aucun envoi réseau."));
        note->setForegroundRole(QPalette::PlaceholderText);
        column->addWidget(note);
        outcome = experienceScene(stack, QStringLiteral("experience-05"), Framing::centred);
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
                                  QStringLiteral("experience-06"),
                                  Framing::centred);
    }
    m_experienceWindow->setContent(nullptr);
    if (outcome) {
        outcome = adjustmentScene(intention);
    }
    return outcome;
}

CaptureOutput::Outcome CaptureSession::adjustmentScene(const Step& intention)
{
    // The measure of a writing step shortened eight days ago, in a store of its own: the settings hold the
    // shortened step, and the mornings before and after the change are those the measure counts.
    Step original = intention;
    original.minWords = 50;
    const StepAdjustment adjustment{original, intention, m_clock.now().addSecs(-691200)};
    const QString folder = QDir(m_world.store().directory()).filePath(QStringLiteral("ajustement"));
    CaptureWorld world(folder, m_zone, false);
    ProgramAssembly& scene = *world;
    Store& store = scene.store();
    const Calendar calendar(m_zone);
    const AdjustmentExperiment first = AdjustmentExperiment::make(
        adjustment, AppState(), calendar, store.config().resetHour, store.config().resetMinute);
    AppState progress = store.state();
    progress.completedDays = first.baseline.days.mid(0, 2) + first.followupDays.mid(0, 4);
    Config config = store.config();
    config.steps = {intention};
    if (!store.update(progress) || !store.update(config) || !store.saveAdjustment(adjustment)) {
        return make_unexpected(QString::fromUtf8("la mesure de l’ajustement n’a pas pu être préparée."));
    }
    world.assemble();

    WeeklyPracticeModel practice(scene.pages());
    auto* framed = new QWidget;
    auto* padding = new QVBoxLayout(framed);
    padding->setContentsMargins(40, 40, 40, 40);
    auto* measure = new AdjustmentExperimentView(practice, framed);
    measure->setFixedWidth(650);
    measure->sync();
    padding->addWidget(measure);
    CaptureOutput::Outcome outcome =
        experienceScene(framed, QStringLiteral("experience-07"), Framing::centred);
    // The scene's view goes before its store does.
    m_experienceWindow->setContent(nullptr);
    return outcome;
}

CaptureOutput::Outcome CaptureSession::milestoneBadges()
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
        colours.setColor(QPalette::Window,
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
    // A sheet that draws nothing is left out; the run goes on.
    const QImage drawn = CaptureOutput::render(sheet, sheet.size() * 2);
    if (drawn.isNull()) {
        return {};
    }
    CaptureOutput::Outcome outcome = CaptureOutput::write(drawn, m_folder, QStringLiteral("gemmes.png"));
    if (outcome) {
        m_written.append(QStringLiteral("gemmes"));
    }
    return outcome;
}
