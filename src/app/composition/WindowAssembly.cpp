#include "app/composition/WindowAssembly.h"

#include <functional>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStringList>

#include "app/composition/LockAssembly.h"
#include "app/composition/ProgramAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/composition/TaskServiceLink.h"
#include "app/lock/KeyboardGrabConsent.h"
#include "app/lock/LockController.h"
#include "app/lock/OutsideSteps.h"
#include "app/services/updates/Updates.h"
#include "app/viewmodels/location/LocationWatcher.h"
#include "app/viewmodels/location/MapSettings.h"
#include "app/viewmodels/lock/LockControl.h"
#include "app/viewmodels/pages/practice/ReportCardModel.h"
#include "app/viewmodels/shared/InstallationChecks.h"
#include "app/viewmodels/shared/MapTiles.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/StatusLine.h"
#include "app/views/kit/DesktopOpen.h"
#include "app/views/kit/Monochrome.h"
#include "app/views/window/MainFrame.h"
#include "app/views/window/MainWindowHost.h"
#include "core/model/Plan.h"
#include "core/store/Store.h"
#include "platform/LockWindowHost.h"
#include "platform/Platform.h"
#include "platform/SystemFacts.h"

namespace {

std::vector<InstalledApplication> installedApplications(const std::vector<SystemApplication>& found)
{
    std::vector<InstalledApplication> apps;
    for (const SystemApplication& app : found) {
        apps.push_back({app.id, app.name, app.icon});
    }
    return apps;
}

}  // namespace

WindowAssembly::WindowAssembly(const ProgramBackends& backends,
                               ProgramAssembly& world,
                               LockAssembly& lock,
                               LocationWatcher* location,
                               Requests requests)
    : m_backends(backends)
    , m_world(world)
    , m_lock(lock)
    , m_location(location)
{
    Platform& platform = backends.platform;
    Store& store = world.store();
    LockControl& control = lock.control();
    const QString userAgent = MapSettings::userAgent(QCoreApplication::applicationVersion());
    m_mapTiles = std::make_unique<MapTiles>(
        &backends.http, MapSettings::tileAddress(*platform.preferences), userAgent, *platform.clock);
    m_taskService = std::make_unique<TaskServiceLink>(*world.tasks(), world.schemes());
    m_monochrome = std::make_unique<MonochromeKeeper>(store.config().monochrome);

    std::function<void()> trial = requests.trial ? std::move(requests.trial) : [&control] {
        control.lock(true);
    };
    world.setTrial(trial);
    PageContext& pages = world.pages();
    pages.loginAgent = backends.loginAgent;
    pages.mapTiles = m_mapTiles.get();
    pages.mapAttribution = MapSettings::attribution(*platform.preferences);
    SystemFacts& facts = backends.facts;
    const Paths& paths = backends.paths;
    pages.installation = [&facts, &paths] {
        return InstallationChecks::read(facts.runningProgram(),
                                        facts.installedPrograms(),
                                        paths.userUnitFile(),
                                        facts.autostartEntry(),
                                        facts.machineUnitFile());
    };
    pages.notificationService = [&facts] {
        return facts.notificationServiceAnswers();
    };
    pages.applications = [&facts] {
        return installedApplications(facts.applications());
    };
    pages.browsers = [&facts] {
        const QSet<QString>& known = OutsideSteps::knownBrowsers();
        return installedApplications(facts.installedAmong(QStringList(known.cbegin(), known.cend())));
    };
    pages.shortcutNames = [&platform] {
        return platform.shortcuts->list();
    };
    // Previews show the desktop picture of the primary screen, as last read in the background.
    const auto desktopPicture = [&platform] {
        return platform.wallpaper->pictureFile(0);
    };
    pages.desktopPicture = desktopPicture;
    pages.cloudRoot = QFileInfo(paths.cloudFolder()).absolutePath();
    pages.versionLabel = Updates::runningLabel();
    pages.realDataFolder = paths.storeDirectory();
    pages.openFeedback = [this] {
        openFeedback();
    };
    pages.relaunch = std::move(requests.relaunch);
    pages.openAddress = std::move(requests.openAddress);
    pages.protection = backends.protection;
    pages.tasks = m_taskService.get();
    pages.reportAddress = ReportCardModel::serviceOrigin();
    LockWindowHost& lockWindows = backends.lockWindows;
    pages.lockGuaranteed = [&lockWindows] {
        return lockWindows.status().guaranteed;
    };
    if (KeyboardGrabConsent* consent = lock.grabConsent()) {
        pages.askKeyboardGrab = [consent] {
            consent->askAgain();
        };
    }

    MainFrame::Hooks hooks;
    hooks.startTrial = std::move(trial);
    if (requests.statusLine) {
        hooks.statusLine = [this] {
            return statusLine();
        };
    }
    hooks.quit = std::move(requests.quit);
    hooks.now = [&platform] {
        return platform.clock->now();
    };
    hooks.zone = backends.homeZone;
    hooks.resumeOnboarding = true;
    hooks.applyMonochrome = [this](bool on) {
        setMonochrome(on);
    };
    hooks.previewEnvironment.clock = platform.clock.get();
    hooks.previewEnvironment.prefs = platform.accessibility.get();
    hooks.previewEnvironment.accent = store.config().accent;
    hooks.previewEnvironment.desktopPicture = desktopPicture;
    hooks.pages = &pages;
    hooks.window = &world.window();
    m_hooks = hooks;
    m_host = std::make_unique<MainWindowHost>(world.model(), control, store, std::move(hooks));
    m_host->keepPlaceIn(*platform.preferences);
    // A window let go takes its map tiles with it; what else the process can give back goes too.
    m_host->setReleased([tiles = m_mapTiles.get(), giveBack = backends.giveBackMemory] {
        tiles->dropPictures();
        if (giveBack) {
            giveBack();
        }
    });

    MainWindowHost& host = *m_host;
    // A new fix may change what the status bar says about the vacation zone.
    if (location != nullptr) {
        QObject::connect(location, &LocationWatcher::fixChanged, &host, [&host] {
            if (MainFrame* frame = host.window()) {
                frame->refreshStatus();
            }
        });
    }
    // A lock that comes up hides the main window, since nothing may stand beside the lock; its end brings
    // the window back when it was on screen.
    QObject::connect(
        &lock.controller(), &LockController::isLockedChanged, &host, &MainWindowHost::lockChanged);
}

WindowAssembly::~WindowAssembly() = default;

QString WindowAssembly::statusLine() const
{
    Store& store = m_world.store();
    return StatusLine::text(
        StatusLine::Inputs{store.config(),
                           store.state(),
                           store.activeCommitment(),
                           m_location != nullptr ? m_location->fix() : std::optional<LocationFix>(),
                           m_lock.controller().isLocked(),
                           m_backends.platform.clock->now()},
        Calendar(m_backends.homeZone));
}

void WindowAssembly::openFeedback() const
{
    // The language the application shows, chosen at start-up.
    const QString language = QLocale().name().section(QLatin1Char('_'), 0, 0);
    if (const std::optional<QUrl> url = Plan::feedbackURL(QCoreApplication::applicationVersion(), language)) {
        MainFrame* window = m_host->window();
        static_cast<void>(
            DesktopOpen::openOrTell(*url, window != nullptr && window->isVisible() ? window : nullptr));
    }
}

void WindowAssembly::setMonochrome(bool on)
{
    m_monochrome->setOn(on);
}
