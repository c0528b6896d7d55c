// The composition root: the only place that picks the Linux backends; the program is built from them.

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStringList>
#include <QTimeZone>

#include "app/captures/DemoCaptures.h"
#include "app/composition/FilmPreview.h"
#include "app/composition/LockAssembly.h"
#include "app/composition/ShellAssembly.h"
#include "app/composition/TaskConnectorPreview.h"
#include "app/composition/WholeProgram.h"
#include "app/lock/KeyboardGrabConsent.h"
#include "app/selfcheck/ReliabilityCheck.h"
#include "app/shell/AppLocale.h"
#include "app/shell/Launch.h"
#include "app/shell/Shell.h"
#include "app/shell/ShellExit.h"
#include "app/shell/ShellLog.h"
#include "app/testhooks/TestHooks.h"
#include "app/viewmodels/location/MapSettings.h"
#include "app/views/kit/AppStyle.h"
#include "app/views/window/TrayIcon.h"
#include "app/views/window/nextaction/NextActionPreview.h"
#include "core/Paths.h"
#include "platform/fake/FakePlatform.h"
#include "platform/linux/DesktopAccessibilityPrefs.h"
#include "platform/linux/DesktopSettings.h"
#include "platform/linux/GSettingsGrabRules.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/LinuxSystemFacts.h"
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

/// Whether Qt finds a window system for the application: one named, an X display, or a Wayland display with
/// Qt's Wayland platform installed. A start from a text console has none.
bool windowSystemReachable()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")) {
        return true;
    }
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return false;
    }
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return !platforms.entryList({QStringLiteral("libqwayland*")}, QDir::Files).isEmpty();
}

/// What a preview runs on: stand-ins for every backend but the time. The stand-in clock it replaces stays
/// alive, since other stand-ins may hold it.
struct PreviewPlatform
{
    std::unique_ptr<FakePlatform> fakes = makeFakePlatform();
    std::unique_ptr<Clock> standInClock =
        std::exchange(fakes->platform().clock, std::make_unique<SystemClock>());
};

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
        // The user's accessibility settings too; the stand-in they replace stays alive like the clock's.
        PreviewPlatform preview;
        Platform& platform = preview.fakes->platform();
        auto accessibility = std::make_unique<DesktopAccessibilityPrefs>(DesktopSettings::forSession(
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)));
        accessibility->whenChanged(repaintAllWindows);
        const std::unique_ptr<AccessibilityPrefs> standInAccessibility =
            std::exchange(platform.accessibility, std::move(accessibility));
        return endsOnSignals([&] {
            return runFilmPreview(FilmPreviewSetup{*preview.fakes, Paths::standard()});
        });
    }
    if (NextActionPreview::isAsked(arguments)) {
        SystemClock clock;
        return endsOnSignals([&] { return runNextActionPreview(clock); });
    }
    if (TaskConnectorPreview::isAsked(arguments)) {
        PreviewPlatform preview;
        // The diagnostics create their fictional task in the real tools.
        NetworkHttpClient http;
        return endsOnSignals([&] { return runTaskConnectorPreview(*preview.fakes, http); });
    }
    return std::nullopt;
}

/// Where a commitment's protections act. During a commitment this process is the protected copy; lifting
/// gives the user's own program back.
PkexecProtectionHelper::Places protectionPlaces(const Paths& paths, const SystemFacts& facts)
{
    PkexecProtectionHelper::Places places;
    places.userUnit = paths.userUnitFile();
    places.autostartEntry = facts.autostartEntry();
    places.userProgram = facts.programToProtect();
    return places;
}

/// The backends of the desktop session that the platform does not hold, made once this process is the one
/// that runs.
struct DesktopBackends
{
    DesktopBackends(Platform& platform, const Paths& paths)
        : facts(LinuxSystemFacts::forSession())
        , geocoder(http,
                   MapSettings::geocoderAddress(*platform.preferences),
                   MapSettings::userAgent(QCoreApplication::applicationVersion()))
        // The session decides how the lock holds: X11 grabs, a Wayland compositor's session lock, or
        // XWayland.
        , lockBackend(chooseLockBackend(readLockSessionFacts()))
        , lockWindows(makeLockWindowHost(lockBackend))
        , protection(protectionPlaces(paths, facts))
    {
        // GNOME on Wayland honours the lock's keyboard grab only for the programs the person lets it.
        if (lockBackend == LockBackend::xwaylandGrabs) {
            x11Windows = qobject_cast<X11LockWindowHost*>(lockWindows.get());
        }
    }

    LinuxSystemFacts facts;
    NetworkHttpClient http;
    NominatimGeocoder geocoder;
    LockBackend lockBackend;
    std::unique_ptr<LockWindowHost> lockWindows;
    X11LockWindowHost* x11Windows = nullptr;
    SystemdLoginAgent loginAgent;
    PkexecProtectionHelper protection;
    GSettingsGrabRules grabRules;
};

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

    // Started from a text console to lift the lock a crash left on the Wayland session: that needs the
    // compositor only, where the rest of the program would find no window system.
    if (!lockBlocked && !isDeveloperModeAsked(arguments) && !windowSystemReachable()) {
        // The lock surfaces are drawn without Qt's display: its platform without screens serves.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        bool lifted = false;
        {
            const QApplication recovery(argc, argv);
            lifted = liftLeftSessionLock();
        }
        qunsetenv("QT_QPA_PLATFORM");
        if (lifted) {
            qCInfo(shellLog) << "The lock left on the Wayland session is lifted; start Zelmar again from the"
                             << "session";
            return 0;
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
        // A logout must not wait for someone to close the box: the session's signal ends it.
        TerminationSignals termination;
        QObject::connect(&termination, &TerminationSignals::received, &box, &QMessageBox::reject);
        box.exec();
        return 1;
    }

    // The desktop's settings are asked for once this process is the one that runs, so that the first windows
    // drawn and the look page's first previews know the answers; a start that only hands its request over
    // asks nothing.
    static_cast<void>(platform.accessibility->reduceMotion());
    static_cast<void>(platform.accessibility->increasedContrast());
    static_cast<void>(platform.wallpaper->pictureFile(0));

    DesktopBackends desktop(platform, paths);
    ProgramBackends backends{paths, platform, homeZone, *desktop.lockWindows, desktop.facts, desktop.http};
    backends.geocoder = &desktop.geocoder;
    backends.loginAgent = &desktop.loginAgent;
    backends.protection = &desktop.protection;
    if (X11LockWindowHost* x11Windows = desktop.x11Windows) {
        backends.grabRules = &desktop.grabRules;
        backends.grabsHonoured = [x11Windows](bool honoured) {
            x11Windows->setGrabsHonoured(honoured);
        };
    }
    backends.relaunch = [&relaunch](const std::function<void()>& finish) {
        relaunch.ask(finish);
    };
    backends.giveBackMemory = RestingMemory::giveBack;
    WholeProgram program(std::move(backends));
    if (KeyboardGrabConsent* consent = program.lock().grabConsent()) {
        QObject::connect(
            desktop.x11Windows, &X11LockWindowHost::grabRefused, consent, &KeyboardGrabConsent::grabRefused);
    }

    TestHooks::listen(&program.shell().shell());
    program.start(options);
    const int status = QApplication::exec();
    // The lock windows' contents refer to the owners below: they go first, while everything still stands.
    desktop.lockWindows->hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return status;
}
