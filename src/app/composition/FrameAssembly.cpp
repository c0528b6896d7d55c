/*
 * Fills the world's page context and the main frame's hooks in one pass in the constructor, from
 * the platform, the system facts, the store and the caller's requests. The world must be assembled
 * beforehand, because its page context and window are used here, and it must outlive the frame.
 * Most page callbacks capture a reference and ask the system when a page calls them. What needs an
 * HTTP client stays null without one, and what needs the lock is left unset or counts as down. The
 * links to maps, tasks and review are owned here, and the page context holds plain pointers to
 * them.
 */
#include "app/composition/FrameAssembly.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include "app/composition/LockAssembly.h"
#include "app/composition/ProgramAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/composition/ReviewServiceLink.h"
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
#include "app/viewmodels/window/StatusLine.h"
#include "app/views/kit/DesktopOpen.h"
#include "app/views/kit/Monochrome.h"
#include "core/model/Plan.h"
#include "core/store/Store.h"
#include "platform/IdleTime.h"
#include "platform/LockWindowHost.h"
#include "platform/Platform.h"
#include "platform/SystemFacts.h"

namespace {

// Copies id, name and icon of each entry in the order found, without removing duplicates. An empty
// list gives an empty result.
std::vector<InstalledApplication> installedApplications(const std::vector<SystemApplication>& found)
{
    std::vector<InstalledApplication> apps;
    for (const SystemApplication& app : found) {
        apps.push_back({app.id, app.name, app.icon});
    }
    return apps;
}

}  // namespace

FrameAssembly::FrameAssembly(const ProgramBackends& backends,
                             ProgramAssembly& world,
                             LockAssembly* lock,
                             LocationWatcher* location,
                             Requests requests)
    : m_backends(backends)
    , m_world(world)
    , m_lock(lock)
    , m_location(location)
{
    Platform& platform = backends.platform;
    Store& store = world.store();
    HttpClient* http = world.backends().http;
    // Without an HTTP client the tile store is never made, so the page context receives null
    // further down and dropPictures() has nothing to do.
    if (http != nullptr) {
        const QString userAgent = MapSettings::userAgent(QCoreApplication::applicationVersion());
        m_mapTiles = std::make_unique<MapTiles>(
            http, MapSettings::tileAddress(*platform.preferences), userAgent, *platform.clock);
    }
    // The world has task connections only when it was given an HTTP client, so this link is also
    // absent offline.
    if (world.tasks() != nullptr) {
        m_taskService = std::make_unique<TaskServiceLink>(*world.tasks(), world.schemes());
    }
    // Offline, the review is still prepared from the journal, and never sent.
    m_reviewService = std::make_unique<ReviewServiceLink>(store, world.weeklyReview());
    // The keeper starts from the stored setting. Later switches reach it through setMonochrome().
    m_monochrome = std::make_unique<MonochromeKeeper>(store.config().monochrome);

    std::function<void()> trial = std::move(requests.trial);
    // A requested trial wins over the lock's own. With neither, the function stays empty, and
    // whoever calls it has to test it first, as the world's page context does.
    if (!trial && lock != nullptr) {
        trial = [&control = lock->control()] {
            control.lock(true);
        };
    }
    // The world gets a copy here because the same function is moved into the hooks below. Moving
    // it at this point would leave the hooks without a trial.
    world.setTrial(trial);
    PageContext& pages = world.pages();
    pages.loginAgent = backends.loginAgent;
    pages.mapTiles = m_mapTiles.get();
    pages.mapAttribution = MapSettings::attribution(*platform.preferences);
    SystemFacts& facts = backends.facts;
    const Paths& paths = backends.paths;
    // Each call reads the installation again, so a page that asks twice sees what changed in
    // between. The captured references belong to the backends, which have to outlive the page
    // context's use of them.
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
        // The set is turned into a list through its iterators. A hash set has no fixed order, so
        // the order of the names asked for may differ between runs.
        const QSet<QString>& known = OutsideSteps::knownBrowsers();
        return installedApplications(facts.installedAmong(QStringList(known.cbegin(), known.cend())));
    };
    pages.shortcutNames = [&platform] {
        return platform.shortcuts->list();
    };
    pages.shortcutsRunnable = [&platform] {
        return platform.shortcuts->isAvailable();
    };
    // Previews show the desktop picture of the primary screen, as last read in the background; without
    // one, the demo pictures.
    std::function<std::optional<QString>()> desktopPicture;
    if (!requests.demoPictures) {
        desktopPicture = [&platform] {
            return platform.wallpaper->pictureFile(0);
        };
    }
    pages.desktopPicture = desktopPicture;
    // absolutePath() gives the folder that holds the cloud folder: "/home/u/Cloud/App" becomes
    // "/home/u/Cloud".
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
    pages.weeklyReview = m_reviewService.get();
    pages.reportAddress = ReportCardModel::serviceOrigin();
    LockWindowHost& lockWindows = backends.lockWindows;
    pages.lockGuaranteed = [&lockWindows] {
        return lockWindows.status().guaranteed;
    };
    const IdleTime& idle = *backends.platform.idle;
    pages.idleTimeKnown = [&idle] {
        return idle.canTell();
    };
    // The pointer is null both without a lock and with a lock whose session has no grab rules. The
    // callback is then left unset.
    if (KeyboardGrabConsent* consent = lock != nullptr ? lock->grabConsent() : nullptr) {
        pages.askKeyboardGrab = [consent] {
            consent->askAgain();
        };
    }

    // This is the last use of the function, after the world has received its copy.
    m_hooks.startTrial = std::move(trial);
    if (requests.statusLine) {
        m_hooks.statusLine = [this] {
            return statusLine();
        };
    }
    m_hooks.quit = std::move(requests.quit);
    m_hooks.now = [&platform] {
        return platform.clock->now();
    };
    m_hooks.zone = backends.homeZone;
    // The flag is only copied, while the callbacks and layouts around it are moved out of the
    // requests, which are not used again afterwards.
    m_hooks.resumeOnboarding = requests.resumeOnboarding;
    m_hooks.applyMonochrome = [this](bool on) {
        setMonochrome(on);
    };
    m_hooks.previewEnvironment.clock = platform.clock.get();
    m_hooks.previewEnvironment.prefs = platform.accessibility.get();
    m_hooks.previewEnvironment.accent = store.config().accent;
    m_hooks.previewEnvironment.desktopPicture = desktopPicture;
    // The context is filled in either case. With pages off, the frame just receives no pointer to
    // it.
    m_hooks.pages = requests.pages ? &pages : nullptr;
    m_hooks.window = &world.window();
    m_hooks.layouts = std::move(requests.layouts);
    m_hooks.makeLayout = std::move(requests.makeLayout);
}

FrameAssembly::~FrameAssembly()
{
    // A journal still being read for a proposal finds no review once the window's is gone.
    PageContext& pages = m_world.pages();
    // The pointer is cleared only while it still names this frame's link. Another frame made over
    // the same world may have put its own there, and that one has to stay.
    if (pages.weeklyReview == m_reviewService.get()) {
        pages.weeklyReview = nullptr;
    }
}

QString FrameAssembly::statusLine() const
{
    // Settings, state, commitment, position and time are read anew at each call, so a caller has
    // to ask again to see a change. A missing location watcher counts as no position.
    Store& store = m_world.store();
    return StatusLine::text(
        StatusLine::Inputs{store.config(),
                           store.state(),
                           store.activeCommitment(),
                           m_location != nullptr ? m_location->fix() : std::optional<LocationFix>(),
                           m_lock != nullptr && m_lock->controller().isLocked(),
                           m_backends.platform.clock->now()},
        Calendar(m_backends.homeZone));
}

void FrameAssembly::openFeedback() const
{
    // The language the application shows, chosen at start-up.
    const QString language = QLocale().name().section(QLatin1Char('_'), 0, 0);
    // Only the part before the underscore is passed on, so "fr_FR" gives "fr" and a name without
    // an underscore stays whole. When no address can be made, nothing opens.
    if (const std::optional<QUrl> url = Plan::feedbackURL(QCoreApplication::applicationVersion(), language)) {
        // The window is asked for at the moment of the call, and a hidden one is treated like
        // none, so the form is not tied to a window that is off screen.
        QWidget* window = m_shownWindow ? m_shownWindow() : nullptr;
        static_cast<void>(
            DesktopOpen::openOrTell(*url, window != nullptr && window->isVisible() ? window : nullptr));
    }
}

void FrameAssembly::setMonochrome(bool on)
{
    // Only the display is switched here. This method does not write the setting to the store.
    m_monochrome->setOn(on);
}

void FrameAssembly::dropPictures()
{
    if (m_mapTiles) {
        m_mapTiles->dropPictures();
    }
}
