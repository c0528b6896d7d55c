// The composition root: the only place that picks the Linux backends and wires the owners together.

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QTimeZone>
#include <QTimer>

#include "app/captures/DemoCaptures.h"
#include "app/composition/FilmPreview.h"
#include "app/composition/ProgramAssembly.h"
#include "app/composition/TaskConnectorPreview.h"
#include "app/lock/KeyboardGrabConsent.h"
#include "app/lock/LockControlAdapter.h"
#include "app/lock/LockController.h"
#include "app/lock/LockSession.h"
#include "app/lock/OutsideSteps.h"
#include "app/selfcheck/ReliabilityCheck.h"
#include "app/services/lifeos/LifeOSFlush.h"
#include "app/services/publish/PublishingOutlets.h"
#include "app/services/tasks/TaskConnections.h"
#include "app/services/updates/Updates.h"
#include "app/shell/AppLocale.h"
#include "app/shell/HomeZoneKeeper.h"
#include "app/shell/IdleWatch.h"
#include "app/shell/Launch.h"
#include "app/shell/Shell.h"
#include "app/shell/ShellExit.h"
#include "app/shell/StoreFolderCheck.h"
#include "app/testhooks/TestHooks.h"
#include "app/theme/AppPalette.h"
#include "app/viewmodels/location/LocationWatcher.h"
#include "app/viewmodels/location/MapSettings.h"
#include "app/viewmodels/location/MapTiles.h"
#include "app/viewmodels/nextaction/NextActionModel.h"
#include "app/viewmodels/pages/PageContext.h"
#include "app/viewmodels/pages/practice/ReportCardModel.h"
#include "app/viewmodels/shared/InstallationChecks.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/MenuActions.h"
#include "app/viewmodels/window/SealNotice.h"
#include "app/viewmodels/window/StatusLine.h"
#include "app/views/AppStyle.h"
#include "app/views/DesktopOpen.h"
#include "app/views/LockScreenPieces.h"
#include "app/views/lock/LockPictures.h"
#include "app/views/lock/LockScreenView.h"
#include "app/views/main/TrayPanel.h"
#include "app/views/main/WidgetDialogs.h"
#include "app/views/nextaction/NextActionPreview.h"
#include "app/views/nextaction/NextActionView.h"
#include "app/views/outside/OutsideBar.h"
#include "app/views/pages/tasks/TaskServiceLink.h"
#include "app/views/shared/Monochrome.h"
#include "app/views/shell/MainWindowHost.h"
#include "app/views/shell/TrayIcon.h"
#include "core/Paths.h"
#include "core/model/Plan.h"
#include "core/practice/LockNotice.h"
#include "core/shell/LoginUnit.h"
#include "core/store/Store.h"
#include "core/time/Calendar.h"
#include "platform/linux/DesktopAccessibilityPrefs.h"
#include "platform/linux/DesktopEntries.h"
#include "platform/linux/DesktopSettings.h"
#include "platform/linux/GSettingsGrabRules.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/LocalSocketInstanceChannel.h"
#include "platform/linux/LockBackend.h"
#include "platform/linux/NetworkHttpClient.h"
#include "platform/linux/NominatimGeocoder.h"
#include "platform/linux/PkexecProtectionHelper.h"
#include "platform/linux/RestingMemory.h"
#include "platform/linux/SystemClock.h"
#include "platform/linux/SystemdLoginAgent.h"
#include "platform/linux/X11LockWindowHost.h"

namespace {

/// The desktop's settings arrive in the background: what they change is drawn again when they do.
void repaintAllWindows()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->update();
    }
}

/// The command line as the application reads it, before there is one.
QStringList commandLine(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

/// Whether one of the developer modes below is asked: they run beside the program and claim nothing.
bool isDeveloperModeAsked(const QStringList& arguments)
{
    return FilmPreview::isAsked(arguments) || NextActionPreview::isAsked(arguments)
           || TaskConnectorPreview::isAsked(arguments);
}

/// Each developer mode (self-check, film preview, next-action preview, task-connector preview, screenshot
/// capture) gets its chance here, in that order, before anything of the running application exists; the
/// exit status of the one that ran.
std::optional<int> runDeveloperModeIfAsked(const QStringList& arguments)
{
    const auto endsOnSignals = [](const std::function<int()>& run) {
        // The signals caught since the start end a preview as they end the program: a preview keeps
        // nothing worth saving, and left uncaught they would wait in their pipe for good.
        TerminationSignals termination;
        QObject::connect(
            &termination, &TerminationSignals::received, &termination, [] { QCoreApplication::exit(0); });
        return run();
    };
    if (FilmPreview::isAsked(arguments)) {
        // The system's language; the user's stored choice is not read.
        QLocale::setDefault(AppLocale::choose(QVariant(), QLocale::system().uiLanguages()));
        SystemClock clock;
        DesktopAccessibilityPrefs accessibility(DesktopSettings::forSession(
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
        accessibility.whenChanged(repaintAllWindows);
        return endsOnSignals([&] {
            return runFilmPreview(FilmPreviewSetup{clock, &accessibility, Paths::standard()});
        });
    }
    if (NextActionPreview::isAsked(arguments)) {
        SystemClock clock;
        return endsOnSignals([&] { return runNextActionPreview(clock); });
    }
    if (TaskConnectorPreview::isAsked(arguments)) {
        SystemClock clock;
        return endsOnSignals([&] { return runTaskConnectorPreview(clock); });
    }
    return std::nullopt;
}

const QString storeFolderNotice = QStringLiteral("zelmar.store-folder");

}  // namespace

int main(int argc, char* argv[])
{
    // Before any other start-up: the self-check never makes the application, its windows or its claims.
    if (ReliabilityCheck::isAsked(argc, argv)) {
        return ReliabilityCheck::run(argc, argv);
    }
    // The screenshot mode makes its own offscreen application and never the running program's.
    if (DemoCaptures::isAsked(argc, argv)) {
        return DemoCaptures::run(argc, argv);
    }

    // Before anything else, so that a signal during start-up waits for the event loop instead of killing the
    // process before its last saves.
    static_cast<void>(TerminationSignals::install());

    // One process owns the store: a second start hands its request to the running one and ends here, before
    // it makes the application, the platform or anything else that only the running one needs. The previews
    // claim nothing.
    const QStringList arguments = commandLine(argc, argv);
    const LaunchOptions options = LaunchOptions::fromArguments(arguments);
    const Paths paths = Paths::standard();
    auto instance = std::make_unique<LocalSocketInstanceChannel>(
        LocalSocketInstanceChannel::sessionRuntimeFolder(), paths.storeDirectory());
    // Something else than a lock file where the lock belongs: no second owner of the store runs, and the
    // start says what to remove once the application and the user's language exist.
    bool lockBlocked = false;
    if (!isDeveloperModeAsked(arguments)) {
        switch (Launch::claim(*instance, options)) {
        case Launch::Decision::run:
            break;
        case Launch::Decision::exit:
            return 0;
        case Launch::Decision::handOverFailed:
            return 1;
        case Launch::Decision::lockBlocked:
            lockBlocked = true;
            break;
        }
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelmar"));
    QApplication::setApplicationVersion(QStringLiteral(ZELMAR_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("zelmar"));
    // Closing the main window leaves the tray and the lock watch running.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(TrayIcon::sunrise(false));
    QApplication::setStyle(new AppStyle);

    if (const std::optional<int> status = runDeveloperModeIfAsked(QApplication::arguments())) {
        return *status;
    }

    // Later starts are heard once the application can answer them.
    static_cast<void>(instance->hear());

    // A restart asked from the General page starts the new process once this one has let go of its
    // single-instance channel and its store, that is once everything made below is gone.
    RelaunchAtExit relaunch(QCoreApplication::applicationFilePath());

    // Kept up to date by the shell's home-zone keeper; every owner below reads it through a reference.
    QTimeZone homeZone = QTimeZone::systemTimeZone();
    Platform platform = makeLinuxPlatform(paths, homeZone, TestHooks::clock(), std::move(instance));
    platform.accessibility->whenChanged(repaintAllWindows);

    AppLocale::apply(*platform.preferences);
    if (lockBlocked) {
        // Said where a start by hand shows it and where the login service's journal keeps it.
        const QString message = Launch::lockBlockedMessage(platform.instance->lockPath());
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        std::fflush(stderr);
        QMessageBox box(QMessageBox::Critical, Launch::lockBlockedTitle(), message, QMessageBox::Ok);
        box.exec();
        return 1;
    }

    // The desktop's settings are asked for once this process is the one that runs, so that the first windows
    // drawn and the look page's first previews know the answers; a start that only hands its request over
    // asks nothing.
    static_cast<void>(platform.accessibility->reduceMotion());
    static_cast<void>(platform.accessibility->increasedContrast());
    static_cast<void>(platform.wallpaper->pictureFile(0));

    // The process's one HTTP client, which every service and page below reaches the outside through.
    NetworkHttpClient http;
    // The one source of location fixes: the vacation rule of the lock, the tray's status line and the zone
    // map all read it.
    LocationWatcher location(*platform.location);
    const QString userAgent = MapSettings::userAgent(QCoreApplication::applicationVersion());
    NominatimGeocoder geocoder(http, MapSettings::geocoderAddress(*platform.preferences), userAgent);
    MainWindowHost* mainWindowPointer = nullptr;
    WidgetDialogs pageDialogs([&mainWindowPointer]() -> QWidget* {
        return mainWindowPointer != nullptr ? mainWindowPointer->window() : nullptr;
    });
    AssemblyOptions worldOptions;
    worldOptions.nextAction = true;
    ProgramAssembly world(AssemblyBackends{paths,
                                           *platform.clock,
                                           *platform.preferences,
                                           *platform.keychain,
                                           homeZone,
                                           pageDialogs,
                                           platform.accessibility.get(),
                                           &http,
                                           platform.account->fullName(),
                                           &location,
                                           &geocoder,
                                           nullptr,
                                           platform.notifications.get()},
                          std::move(worldOptions));
    Store& store = world.store();

    // The session decides how the lock holds: X11 grabs, a Wayland compositor's session lock, or XWayland.
    const LockBackend lockBackend = chooseLockBackend(readLockSessionFacts());
    const std::unique_ptr<LockWindowHost> lockWindowHost = makeLockWindowHost(lockBackend);
    LockWindowHost& lockWindows = *lockWindowHost;
    // A lock another program held may be free once the session is unlocked or logged into again.
    QObject::connect(platform.events.get(), &SystemEvents::sessionUnlocked, &lockWindows, [&lockWindows] {
        lockWindows.sessionResumed(true);
    });
    QObject::connect(platform.events.get(), &SystemEvents::sessionActivated, &lockWindows, [&lockWindows] {
        lockWindows.sessionResumed(false);
    });
    LockController lockController(store,
                                  *platform.clock,
                                  *platform.idle,
                                  *platform.displayAwake,
                                  *platform.account,
                                  *platform.sound,
                                  lockWindows,
                                  homeZone);
    LockControlAdapter lock(lockController);
    // Where a finished ritual goes besides the store: the world's one owner per service.
    TaskConnections& tasks = *world.tasks();
    LifeOSFlush& lifeOS = *world.lifeOS();
    OutsideBarPanel outsideBar;
    LockSession session(LockSession::Services{
        lockController, store, platform, lockWindows, homeZone, *world.outlets(), &outsideBar, &location});

    LockPictures lockPictures;
    LockContentInputs lockContent;
    lockContent.model = &lockController.model();
    lockContent.pictures = &lockPictures;
    lockContent.wallpapers = platform.wallpaper.get();
    lockContent.dataFolder = store.directory();
    lockContent.environment.clock = platform.clock.get();
    lockContent.environment.actions = &session.actions();
    lockContent.environment.prefs = platform.accessibility.get();
    lockContent.environment.accent = store.config().accent;
    lockContent.environment.recoveryPreview = [&session] {
        return session.actions().recoveryPreview();
    };
    lockContent.environment.pieces =
        lockScreenPieces(lockController.model(), &session.actions(), [&platform, &store, &homeZone] {
            return StepAreaContext{*platform.clock,
                                   homeZone,
                                   StepColours::shown(store.config()),
                                   platform.accessibility->reduceMotion(),
                                   platform.accessibility->increasedContrast()};
        });
    lockController.setContent(makeLockContent(lockContent));

    // One next action for the process; its timebox starts only while the lock is down and pauses on sleep.
    world.assemble([&lockController] { return !lockController.isLocked(); });
    MainModel& mainModel = world.model();
    NextActionModel& nextAction = *world.nextAction();
    nextAction.watch(*platform.events);
    std::unique_ptr<NextActionView> nextActionWindow;
    const auto showNextAction = [&nextAction, &nextActionWindow, &lockController] {
        // Nothing stands beside the lock.
        if (lockController.isLocked()) {
            return;
        }
        if (!nextActionWindow) {
            // Kept when closed, so that what is typed stays.
            nextActionWindow = std::make_unique<NextActionView>(nextAction);
        }
        nextActionWindow->show();
        nextActionWindow->raise();
        nextActionWindow->activateWindow();
    };
    mainModel.setOpenNextAction(showNextAction);
    // The maker's feedback form, with this version and the language in use.
    const auto openFeedback = [&mainWindowPointer] {
        // The language the application shows, chosen at start-up.
        const QString language = QLocale().name().section(QLatin1Char('_'), 0, 0);
        if (const std::optional<QUrl> url =
                Plan::feedbackURL(QCoreApplication::applicationVersion(), language)) {
            // Over the main window when it is on screen; on its own from the tray.
            MainFrame* window = mainWindowPointer != nullptr ? mainWindowPointer->window() : nullptr;
            static_cast<void>(
                DesktopOpen::openOrTell(*url, window != nullptr && window->isVisible() ? window : nullptr));
        }
    };
    MonochromeKeeper monochrome(store.config().monochrome);
    // Where the lock stands, for the tray panel and the main window's status bar.
    const auto statusLine = [&store, &lockController, &platform, &homeZone, &location] {
        return StatusLine::text(StatusLine::Inputs{store.config(),
                                                   store.state(),
                                                   store.activeCommitment(),
                                                   location.fix(),
                                                   lockController.isLocked(),
                                                   platform.clock->now()},
                                Calendar(homeZone));
    };
    MainFrame::Hooks frameHooks;
    frameHooks.startTrial = [&lock] {
        lock.lock(true);
    };
    frameHooks.statusLine = statusLine;
    Shell* shellPointer = nullptr;
    frameHooks.quit = [&shellPointer] {
        shellPointer->requestQuit();
    };
    frameHooks.now = [&platform] {
        return platform.clock->now();
    };
    frameHooks.zone = homeZone;
    frameHooks.resumeOnboarding = true;
    frameHooks.applyMonochrome = [&monochrome](bool on) {
        monochrome.setOn(on);
    };
    frameHooks.previewEnvironment.clock = platform.clock.get();
    frameHooks.previewEnvironment.prefs = platform.accessibility.get();
    frameHooks.previewEnvironment.accent = store.config().accent;
    // Previews show the desktop picture of the primary screen, as last read in the background.
    frameHooks.previewEnvironment.desktopPicture = [&platform] {
        return platform.wallpaper->pictureFile(0);
    };
    SystemdLoginAgent loginAgent;
    world.setTrial([&lock] { lock.lock(true); });
    PageContext& pages = world.pages();
    pages.loginAgent = &loginAgent;
    // The zone map's tiles, asked through the program's one HTTP client.
    MapTiles mapTiles(&http, MapSettings::tileAddress(*platform.preferences), userAgent, *platform.clock);
    // The General page: what `make install` (or a package) put in place and what starts the session.
    const QString userProgram =
        qEnvironmentVariable("XDG_BIN_HOME", QDir::homePath() + QStringLiteral("/.local/bin"))
        + QStringLiteral("/zelmar");
    const QString autostartEntry = QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)
                                   + QStringLiteral("/autostart/zelmar.desktop");
    pages.installation = [&paths, userProgram, autostartEntry] {
        return InstallationChecks::read(
            QCoreApplication::applicationFilePath(),
            {userProgram, QStringLiteral("/usr/bin/zelmar"), QStringLiteral("/usr/local/bin/zelmar")},
            paths.userUnitFile(),
            autostartEntry,
            QStringLiteral("/etc/systemd/user/") + LoginUnit::name());
    };
    pages.notificationService = []() -> std::optional<bool> {
        const QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        if (bus == nullptr) {
            return false;
        }
        return bus->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications")).value();
    };
    pages.cloudRoot = QFileInfo(paths.cloudFolder()).absolutePath();
    pages.versionLabel = Updates::runningLabel();
    pages.realDataFolder = paths.storeDirectory();
    pages.openFeedback = openFeedback;
    pages.relaunch = [&relaunch, &shellPointer] {
        // The saves made at quit (the focus timebox paused, the usage), then the end of this process.
        relaunch.ask([&shellPointer] { shellPointer->terminate(); });
    };
    pages.mapTiles = &mapTiles;
    pages.mapAttribution = MapSettings::attribution(*platform.preferences);
    pages.applications = [] {
        std::vector<InstalledApplication> apps;
        for (const DesktopEntry& entry : DesktopEntries().all()) {
            apps.push_back({entry.id, entry.name, entry.icon});
        }
        return apps;
    };
    pages.browsers = [] {
        std::vector<InstalledApplication> browsers;
        const DesktopEntries entries;
        for (const QString& id : OutsideSteps::knownBrowsers()) {
            if (const std::optional<DesktopEntry> entry = entries.find(id)) {
                browsers.push_back({entry->id, entry->name, entry->icon});
            }
        }
        return browsers;
    };
    pages.shortcutNames = [&platform] {
        return platform.shortcuts->list();
    };
    pages.desktopPicture = frameHooks.previewEnvironment.desktopPicture;
    pages.openAddress = [&shellPointer](const QString& address) {
        if (shellPointer != nullptr) {
            shellPointer->openAddresses({address});
        }
    };
    // The commitment page: the root helper through pkexec, and the real date from public servers.
    // During a commitment this process is the protected copy; lifting gives the user's own program back.
    PkexecProtectionHelper::Places protectionPlaces;
    protectionPlaces.userUnit = paths.userUnitFile();
    protectionPlaces.autostartEntry = autostartEntry;
    protectionPlaces.userProgram =
        QFileInfo::exists(userProgram) ? userProgram : QCoreApplication::applicationFilePath();
    PkexecProtectionHelper protection(protectionPlaces);
    pages.protection = &protection;
    TaskServiceLink taskService(tasks, world.schemes());
    pages.tasks = &taskService;
    pages.reportAddress = ReportCardModel::serviceOrigin();
    pages.lockGuaranteed = [&lockWindows] {
        return lockWindows.status().guaranteed;
    };
    frameHooks.pages = &pages;
    MainWindowHost mainWindow(mainModel, lock, store, frameHooks);
    mainWindow.keepPlaceIn(*platform.preferences);
    mainWindowPointer = &mainWindow;
    mainWindow.setReleased([&mapTiles] {
        mapTiles.dropPictures();
        RestingMemory::giveBack();
    });
    // GNOME on Wayland honours the lock's keyboard grab only for the programs the person lets it.
    GSettingsGrabRules grabRules;
    std::unique_ptr<KeyboardGrabConsent> grabConsent;
    if (auto* x11Windows = qobject_cast<X11LockWindowHost*>(lockWindowHost.get());
        x11Windows != nullptr && lockBackend == LockBackend::xwaylandGrabs) {
        grabConsent = std::make_unique<KeyboardGrabConsent>(
            grabRules, *platform.preferences, pageDialogs, [x11Windows](bool honoured) {
                x11Windows->setGrabsHonoured(honoured);
            });
        QTimer::singleShot(0, grabConsent.get(), [&grabConsent] { grabConsent->start(); });
        KeyboardGrabConsent* consent = grabConsent.get();
        pages.askKeyboardGrab = [consent] {
            consent->askAgain();
        };
        QObject::connect(
            x11Windows, &X11LockWindowHost::grabRefused, consent, &KeyboardGrabConsent::grabRefused);
        // The settings are read again at each lock; the question waits for the lock's end.
        QObject::connect(
            &lockController, &LockController::isLockedChanged, consent, [consent, &lockController] {
                if (lockController.isLocked()) {
                    consent->refresh();
                } else {
                    consent->lockEnded();
                }
            });
    }

    UpdateChecker updates(
        http,
        Updates::feedOrigin(),
        Updates::runningVersion(),
        Updates::runningBuild(),
        UpdateChecker::Hooks{
            [&lockController, &store] { return lockController.isLocked() || store.activeCommitment(); },
            [](const Updates::Alert& alert) {
                QMessageBox box(QMessageBox::Information, alert.message, alert.message);
                box.setInformativeText(alert.informative);
                box.setWindowModality(Qt::ApplicationModal);
                for (const QString& button : alert.buttons) {
                    box.addButton(button,
                                  button == alert.buttons.front() ? QMessageBox::AcceptRole
                                                                  : QMessageBox::RejectRole);
                }
                if (box.exec() == 0 && alert.open) {
                    QDesktopServices::openUrl(*alert.open);
                }
            }});
    MenuActions menuActions(mainModel,
                            store,
                            MenuActions::Hooks{
                                [&lockController] { return lockController.isLocked(); },
                                [&mainWindow] { mainWindow.show(); },
                                [&mainWindow] { return mainWindow.isVisible(); },
                                [&mainWindow] { return mainWindow.hasSheet(); },
                                [&lock] { lock.lock(true); },
                                showNextAction,
                                [&monochrome](bool on) { monochrome.setOn(on); },
                                [&updates] { updates.checkForUpdates(); },
                                openFeedback,
                            });
    mainWindow.setMenus([&menuActions] { return menuActions.menus(); });

    TrayPanelToggle trayPanel([&store,
                               &statusLine,
                               &menuActions,
                               &mainModel,
                               &lock,
                               &platform,
                               &homeZone,
                               &nextAction,
                               &showNextAction,
                               &openFeedback] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return new TrayPanel(store,
                             statusLine(),
                             TrayPanel::Actions{
                                 [&menuActions] { menuActions.showMainWindow(); },
                                 [&mainModel, &menuActions] {
                                     mainModel.setPage(Page::stats);
                                     menuActions.showMainWindow();
                                 },
                                 [&lock] { lock.lock(true); },
                                 openFeedback,
                                 showNextAction,
                             },
                             TrayPanel::Inputs{[&platform] { return platform.clock->now(); },
                                               homeZone,
                                               [&store] { return store.activeCommitment(); },
                                               screen
                                                   ? std::optional<int>(screen->availableGeometry().height())
                                                   : std::nullopt,
                                               &nextAction});
    });

    TrayIcon tray(TrayIcon::Actions{
        [&shellPointer] { shellPointer->reopen(); },
        [&lock] { lock.lock(true); },
        [&shellPointer] { shellPointer->requestQuit(); },
        [&trayPanel](const QRect& anchor) { trayPanel.toggle(anchor); },
    });
    tray.setNotice(SealNotice::headline(store));

    Shell::Hooks hooks;
    hooks.showMainWindow = [&mainWindow] {
        mainWindow.show();
    };
    hooks.showMainWindowAfterLock = [&mainWindow] {
        mainWindow.showAfterLock();
    };
    hooks.hideMainWindow = [&mainWindow] {
        mainWindow.hideForLock();
    };
    // The desktop's own colours, for the appearance and accent that follow the system.
    const QPalette systemPalette = QApplication::palette();
    hooks.applyAppearance = [&tray, &store, &systemPalette, &lockContent, &lockController] {
        const Config& config = store.config();
        tray.setWanted(config.showMenuBarIcon);
        QApplication::setPalette(AppPalette::make(config.appearance, config.accent, systemPalette));
        // The lock windows are built from this at every raise: the next lock shows the new accent.
        lockContent.environment.accent = config.accent;
        lockController.setContent(makeLockContent(lockContent));
    };
    // Not `quit()`: that asks every window to close first, and the lock windows refuse, which would keep a
    // signalled process running with its lock up.
    hooks.quitApplication = [] {
        QCoreApplication::exit(0);
    };
    // Sleep and quitting interrupt the focus timebox: it is saved paused with the other last work.
    hooks.pauseFocus = [&nextAction] {
        nextAction.pauseForInterruption();
    };
    hooks.flushLifeOS = [&lifeOS] {
        lifeOS.flush();
    };
    hooks.summary = [](const std::vector<Step>& steps) {
        return LockNotice::summary(steps);
    };
    hooks.startLocation = [&location] {
        location.start();
    };
    Shell shell(store, lock, mainModel, platform, *platform.foreground, std::move(hooks));
    shellPointer = &shell;

    QObject::connect(&shell.homeZone(), &HomeZoneKeeper::zoneChanged, &shell, [&homeZone, &shell] {
        homeZone = shell.homeZone().zone();
    });
    QObject::connect(&shell.idleWatch(), &IdleWatch::doneTodayChanged, &tray, [&tray, &shell] {
        tray.setDone(shell.idleWatch().doneToday());
    });
    // A location refused earlier may have been allowed meanwhile in the desktop's settings: the window coming
    // to the front asks again.
    QObject::connect(qGuiApp,
                     &QGuiApplication::applicationStateChanged,
                     &location,
                     [&location](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive) {
                             location.askAgainIfDenied();
                         }
                     });
    // A new fix may change what the status bar says about the vacation zone.
    QObject::connect(&location, &LocationWatcher::fixChanged, &mainWindow, [&mainWindow] {
        if (MainFrame* frame = mainWindow.window()) {
            frame->refreshStatus();
        }
    });
    // A lock that comes up hides the main window, since nothing may stand beside the lock; its end brings
    // the window back when it was on screen.
    QObject::connect(
        &lockController, &LockController::isLockedChanged, &mainWindow, &MainWindowHost::lockChanged);

    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &shell, [&shell] { shell.terminate(); });

    StoreFolderWatch folderWatch(store, [&platform, &lock](const StoreFolderProblem& problem) {
        const QString title =
            QCoreApplication::translate("StoreFolder", "Tes données ne sont pas enregistrées");
        if (lock.isLocked() && platform.notifications->isAvailable()) {
            platform.notifications->schedule(NotificationRequest{
                storeFolderNotice,
                title,
                problem.message(),
                false,
                NotificationTrigger::at(platform.clock->now()),
            });
            return;
        }
        auto* box = new QMessageBox(QMessageBox::Warning, title, problem.message(), QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
    });

    TestHooks::listen(&shell);
    shell.start(options);
    folderWatch.check();
    const int status = QApplication::exec();
    // The lock windows' contents refer to the owners below: they go first, while everything still stands.
    lockWindows.hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
