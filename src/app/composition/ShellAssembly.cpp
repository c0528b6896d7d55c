/*
 * Wires the parts around the main window to each other through callbacks, then hands start-up to
 * the shell. The constructor builds the update checker, menus, tray panel and tray before the
 * shell, which takes its hooks at construction, while the others reach it later through m_shell.
 * Their callbacks therefore must not run before the constructor has made the shell. The world,
 * lock and window are borrowed and must outlive this object; start comes once construction is
 * done.
 */
#include "app/composition/ShellAssembly.h"

#include <optional>
#include <utility>

#include <QApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPalette>
#include <QScreen>

#include "app/composition/LockAssembly.h"
#include "app/composition/ProgramAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/composition/WindowAssembly.h"
#include "app/lock/LockController.h"
#include "app/services/lifeos/LifeOSFlush.h"
#include "app/services/updates/Updates.h"
#include "app/shell/HomeZoneKeeper.h"
#include "app/shell/IdleWatch.h"
#include "app/shell/Shell.h"
#include "app/shell/ShellExit.h"
#include "app/shell/StoreFolderCheck.h"
#include "app/theme/AppPalette.h"
#include "app/viewmodels/location/LocationWatcher.h"
#include "app/viewmodels/lock/LockControl.h"
#include "app/viewmodels/nextaction/NextActionModel.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/MenuActions.h"
#include "app/viewmodels/window/SealNotice.h"
#include "app/views/window/MainFrame.h"
#include "app/views/window/MainWindowHost.h"
#include "app/views/window/TrayIcon.h"
#include "app/views/window/TrayPanel.h"
#include "app/views/window/nextaction/NextActionView.h"
#include "core/practice/LockNotice.h"
#include "core/store/Store.h"
#include "platform/Platform.h"

namespace {

// Shows one update alert and blocks until it is answered: exec runs a nested event loop, so timers
// and signals go on being delivered meanwhile.
void showUpdateAlert(const Updates::Alert& alert)
{
    QMessageBox box(QMessageBox::Information, alert.message, alert.message);
    box.setInformativeText(alert.informative);
    box.setWindowModality(Qt::ApplicationModal);
    for (const QString& button : alert.buttons) {
        // Roles go by label, not by index: with the labels A, B and C, A accepts while B and C
        // reject, and a later button also labelled A would accept too. An empty list never reaches
        // front().
        box.addButton(button,
                      button == alert.buttons.front() ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
    }
    if (box.exec() == 0 && alert.open) {
        QDesktopServices::openUrl(*alert.open);
    }
}

}  // namespace

ShellAssembly::ShellAssembly(const ProgramBackends& backends,
                             ProgramAssembly& world,
                             LockAssembly& lock,
                             WindowAssembly& window,
                             LocationWatcher* location)
    : m_world(world)
{
    Platform& platform = backends.platform;
    Store& store = world.store();
    MainModel& mainModel = world.model();
    LockControl& control = lock.control();
    MainWindowHost& host = window.host();
    NextActionModel* nextAction = world.nextAction();

    // Captures this and looks m_shell up at the call, because the shell does not exist yet; the
    // destructor takes this callback back.
    mainModel.setOpenNextAction([this] { m_shell->openNextAction(); });
    // The first hook is inverted: it answers true while the shell may not interrupt.
    m_updates = std::make_unique<UpdateChecker>(
        backends.http,
        Updates::feedOrigin(),
        Updates::runningVersion(),
        Updates::runningBuild(),
        UpdateChecker::Hooks{[this] { return !m_shell->mayInterrupt(); }, showUpdateAlert});
    // The hooks are matched by position, and several share a signature: isVisible and hasSheet
    // could be swapped without a compile error, so keep the order of MenuActions::Hooks.
    m_menus = std::make_unique<MenuActions>(mainModel,
                                            store,
                                            MenuActions::Hooks{
                                                [&control] { return control.isLocked(); },
                                                [&host] { host.show(); },
                                                [&host] { return host.isVisible(); },
                                                [&host] { return host.hasSheet(); },
                                                [&control] { control.lock(true); },
                                                [this] { m_shell->openNextAction(); },
                                                [&window](bool on) { window.setMonochrome(on); },
                                                [this] { m_updates->checkForUpdates(); },
                                                [&window] { window.openFeedback(); },
                                            });
    host.setMenus([this] { return m_menus->menus(); });

    const QTimeZone& homeZone = backends.homeZone;
    // The factory makes a new panel at each call and gives the bare pointer to its caller, so the
    // screen is measured afresh each time; without a primary screen the height is left out.
    m_trayPanel = std::make_unique<TrayPanelToggle>(
        [this, &store, &window, &mainModel, &control, &platform, &homeZone, nextAction] {
            const QScreen* screen = QGuiApplication::primaryScreen();
            return new TrayPanel(
                store,
                window.statusLine(),
                TrayPanel::Actions{
                    [this] { m_menus->showMainWindow(); },
                    [this, &mainModel] {
                        // The page is chosen before the window is shown, so that it does not come
                        // up on the previous page first.
                        mainModel.navigation().setPage(Page::stats);
                        m_menus->showMainWindow();
                    },
                    [&control] { control.lock(true); },
                    [&window] { window.openFeedback(); },
                    [this] { m_shell->openNextAction(); },
                },
                TrayPanel::Inputs{[&platform] { return platform.clock->now(); },
                                  homeZone,
                                  [&store] { return store.activeCommitment(); },
                                  screen ? std::optional<int>(screen->availableGeometry().height())
                                         : std::nullopt,
                                  nextAction});
        });

    m_tray = std::make_unique<TrayIcon>(TrayIcon::Actions{
        [this] { m_shell->reopen(); },
        [&control] { control.lock(true); },
        [this] { m_shell->requestQuit(); },
        [this](const QRect& anchor) { m_trayPanel->toggle(anchor); },
    });
    m_tray->setNotice(SealNotice::headline(store));

    Shell::Hooks hooks;
    hooks.showMainWindow = [&host] {
        host.show();
    };
    hooks.showMainWindowAfterLock = [&host] {
        host.showAfterLock();
    };
    hooks.hideMainWindow = [&host] {
        host.hideForLock();
    };
    // The desktop's own colours, for the appearance and accent that follow the system.
    hooks.applyAppearance = [this, &store, &lock, systemPalette = QApplication::palette()] {
        // systemPalette was copied when the hook was made. Asking QApplication again here would
        // return the palette set by the previous call, and the colours would build on our own
        // instead of the desktop's.
        const Config& config = store.config();
        m_tray->setWanted(config.showMenuBarIcon);
        QApplication::setPalette(AppPalette::make(config.appearance, config.accent, systemPalette));
        lock.refreshLook();
    };
    // Not `quit()`: that asks every window to close first, and the lock windows refuse, which would keep a
    // signalled process running with its lock up.
    hooks.quitApplication = [] {
        QCoreApplication::exit(0);
    };
    // Sleep and quitting interrupt the focus timebox: it is saved paused with the other last work.
    if (nextAction != nullptr) {
        // In a world without a next action this hook stays empty, as do flushLifeOS and
        // startLocation below when what they call is null.
        hooks.pauseFocus = [nextAction] {
            nextAction->pauseForInterruption();
        };
    }
    if (LifeOSFlush* lifeOS = world.lifeOS()) {
        hooks.flushLifeOS = [lifeOS] {
            lifeOS->flush();
        };
    }
    hooks.summary = [](const std::vector<Step>& steps) {
        return LockNotice::summary(steps);
    };
    if (location != nullptr) {
        hooks.startLocation = [location] {
            location->start();
        };
    }
    hooks.showNextAction = [this] {
        showNextAction();
    };
    hooks.showWarning = [](const QString& title, const QString& message) {
        // show returns at once, unlike exec, so the caller goes on while the warning stands; with
        // no owner, the box deletes itself when closed.
        auto* box = new QMessageBox(QMessageBox::Warning, title, message, QMessageBox::Ok);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
    };
    m_shell =
        std::make_unique<Shell>(store, control, mainModel, platform, *platform.foreground, std::move(hooks));
    Shell& shell = *m_shell;

    QTimeZone& zone = backends.homeZone;
    // Writes through the reference into the one zone object of the backends, so whoever holds a
    // reference to it, such as the tray panel's factory, reads the new zone without being told.
    QObject::connect(&shell.homeZone(), &HomeZoneKeeper::zoneChanged, &shell, [&zone, &shell] {
        zone = shell.homeZone().zone();
    });
    TrayIcon& tray = *m_tray;
    QObject::connect(&shell.idleWatch(), &IdleWatch::doneTodayChanged, &tray, [&tray, &shell] {
        tray.setDone(shell.idleWatch().doneToday());
    });
    if (location != nullptr) {
        // A location refused earlier may have been allowed meanwhile in the desktop's settings: the window
        // coming to the front asks again.
        QObject::connect(qGuiApp,
                         &QGuiApplication::applicationStateChanged,
                         location,
                         [location](Qt::ApplicationState state) {
                             if (state == Qt::ApplicationActive) {
                                 location->askAgainIfDenied();
                             }
                         });
    }

    m_termination = std::make_unique<TerminationSignals>();
    QObject::connect(
        m_termination.get(), &TerminationSignals::received, &shell, [&shell] { shell.terminate(); });
    // Declared after the shell in the class and so destroyed before it: the callback holds a plain
    // reference to the shell.
    m_folderWatch = std::make_unique<StoreFolderWatch>(
        store, [&shell](const StoreFolderProblem& problem) { shell.tellStoreFolderProblem(problem); });
}

ShellAssembly::~ShellAssembly()
{
    // The model belongs to the world and outlives this object; a callback left in it would reach a
    // shell that is gone.
    m_world.model().setOpenNextAction({});
}

void ShellAssembly::start(const LaunchOptions& options)
{
    m_shell->start(options);
    m_folderWatch->check();
}

// Creates the window at first use and brings the same one back afterwards; without a next action
// in the world it does nothing.
void ShellAssembly::showNextAction()
{
    NextActionModel* nextAction = m_world.nextAction();
    if (nextAction == nullptr) {
        return;
    }
    if (!m_nextActionWindow) {
        // Kept when closed, so that what is typed stays.
        m_nextActionWindow = std::make_unique<NextActionView>(*nextAction);
    }
    m_nextActionWindow->show();
    // show changes nothing for a window already visible, perhaps behind others; these two bring it
    // forward and ask for the focus.
    m_nextActionWindow->raise();
    m_nextActionWindow->activateWindow();
}
