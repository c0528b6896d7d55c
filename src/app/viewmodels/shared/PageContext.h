#pragma once

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>

#include "app/viewmodels/shared/InstallationChecks.h"
#include "core/connections/LifeOSOverview.h"
#include "core/model/Config.h"
#include "core/shell/Page.h"
#include "core/time/Calendar.h"

class AccessibilityPrefs;
class Clock;
class CodeBackoff;
class Dialogs;
class HttpClient;
class LocationWatcher;
class LoginAgent;
class MapTiles;
class MainModel;
class Preferences;
class ProtectionHelper;
class Store;
class TaskDeliveryService;
class WeeklyReviewService;
class WindowPolicy;

/// An application as the step pickers offer it.
struct InstalledApplication
{
    /// The desktop-entry id, stored as the step's application id.
    QString id;
    QString name;
    /// The icon's theme name or file path.
    QString icon;

    bool operator==(const InstalledApplication&) const = default;
};

/// What every page of the main window works with, handed to each page's view-model (and its widget) by the
/// page factory: the store to read, the window's model to edit, the clock and the home calendar, the dialogs
/// that ask the user, the settings actions and the navigation between pages. One object for the window,
/// made by the composition root or a test fixture. A page that needs more adds a member at the end with a
/// default value, so that every place that makes a context stays as it is.
struct PageContext
{
    Store& store;
    MainModel& model;
    /// The only source of the moment and of timers.
    Clock& clock;
    /// The home time zone, kept current by the shell: every calendar computation of a page uses it.
    const QTimeZone& homeZone;
    Dialogs& dialogs;
    /// Where the wait after wrong emergency codes is kept (shared with the lock).
    Preferences& preferences;
    /// Starts a test run of the lock.
    std::function<void()> startTrial;
    /// The user's accessibility settings, for the widgets; null: every setting off.
    const AccessibilityPrefs* accessibility = nullptr;
    /// Asks whether the login agent is loaded; null: never asked.
    LoginAgent* loginAgent = nullptr;
    /// The one source of location fixes, for the vacation zone; null: no position ever comes.
    LocationWatcher* location = nullptr;
    /// The map's tiles; null: the zone map shows its plain grid.
    MapTiles* mapTiles = nullptr;
    /// The credit the tiles' owner asks to be shown with them.
    QString mapAttribution = {};
    /// The installed applications (desktop entries) the step pickers offer; none by default.
    std::function<std::vector<InstalledApplication>()> applications = {};
    /// The installed ones among the known web browsers; none by default.
    std::function<std::vector<InstalledApplication>()> browsers = {};
    /// The names of the user's shortcuts; none when the facility is absent.
    std::function<QStringList()> shortcutNames = {};
    /// Whether shortcuts can run on this machine at all, read with the names; none: taken as yes.
    std::function<bool()> shortcutsRunnable = {};
    /// Answers one of the application's own addresses ("zelmar://essai-blocage") in this process.
    std::function<void(const QString&)> openAddress = {};
    /// The primary screen's desktop picture, which lock previews show behind a look; none: previews show the
    /// demo pictures instead of the desktop picture and of the look's own photo.
    std::function<std::optional<QString>()> desktopPicture = {};

    // engagement
    /// Installs and lifts a commitment's protections with administrator rights; null: no helper.
    ProtectionHelper* protection = nullptr;
    /// Asks public servers for the real date; the answer (nothing when none came) is given on `receiver`'s
    /// thread, and not at all once `receiver` is gone. Null: no date ever comes.
    std::function<void(QObject* receiver, std::function<void(std::optional<QDateTime>)>)> networkNow = {};

    // general
    /// What the installation checks read of the machine; none: nothing installed, no session start.
    std::function<InstallationChecks::Facts()> installation = {};
    /// Whether the desktop's notification service answers; none: never asked (counts as allowed).
    std::function<std::optional<bool>()> notificationService = {};
    /// The synced folder's parent that must exist for the copy switch; empty: never available.
    QString cloudRoot = {};
    /// The person's own data folder. A developer mode's store lies elsewhere, and its exports must not
    /// land in the real one either; empty: only the store's folder is guarded.
    QString realDataFolder = {};
    /// The program's other folders of the person's, which no export may land in either: the secrets folder
    /// (the seal keys and the service keys) and the settings folder.
    QStringList ownFolders = {};
    /// The version row's text.
    QString versionLabel = QStringLiteral("?");
    /// Opens the feedback form in the browser; none: nothing happens.
    std::function<void()> openFeedback = {};
    /// Starts the program again in a new process, after the last-work saves, and quits.
    std::function<void()> relaunch = {};

    // journal
    /// The program's one HTTP client, for the anonymous report; null: nothing is ever sent.
    HttpClient* http = nullptr;
    /// The report service's origin (scheme, host, port), set at build time; empty: sending always fails.
    QString reportAddress = {};
    /// The weekly review: its proposal from the journal and the sending of it; null: no review is ever
    /// prepared or sent.
    WeeklyReviewService* weeklyReview = nullptr;

    // connections
    /// The webhook address the deliveries would use under `config` (https, or http to this machine); none: no
    /// address is ever usable.
    std::function<std::optional<QUrl>(const Config&)> webhookAddress = {};
    /// The JSON body of the fictional ritual result that the webhook test sends, dated now.
    std::function<QByteArray()> webhookSample = {};
    /// Posts that result to `address` with `key` as bearer key (none when blank); `done` hears the success,
    /// the code ("ok", "refused", "network") and the HTTP status, on `receiver`'s thread, unless it goes
    /// first.
    std::function<void(const QUrl& address,
                       const QString& key,
                       QObject* receiver,
                       std::function<void(bool, QString, std::optional<int>)> done)>
        postWebhookSample = {};
    /// Runs one connection test of the outbound services, which records its outcome in the connection log:
    /// "icloud-backup", "icloud-verify", "obsidian-folder", "lifeos-key" or "claude-key". None: no test runs.
    std::function<void(const QString& test)> connectionTest = {};
    /// The task-delivery service for the task connectors' settings and history; null: their stages show a
    /// line only.
    TaskDeliveryService* tasks = nullptr;

    // lifeos
    /// Reads `day` of the LifeOS account of `key` without changing anything; `done` hears the overview, or
    /// nothing and whether the request failed in transport, on `receiver`'s thread unless it goes first.
    /// None: no reading can start.
    std::function<void(const QString& day,
                       const QString& key,
                       QObject* receiver,
                       std::function<void(std::optional<LifeOSOverview>, bool transport)> done)>
        readLifeOSDay = {};
    /// Sends the chosen pending LifeOS requests through the application's one flush; `done` runs on
    /// `receiver`'s thread when it is over, at once when another flush was already running. None: nothing
    /// is ever sent.
    std::function<void(const std::set<QUuid>& ids, QObject* receiver, std::function<void()> done)>
        resendLifeOS = {};

    // lock
    /// Whether the session lets the lock hold the screens and the input; none: taken as held.
    std::function<bool()> lockGuaranteed = {};
    /// Whether some source of the session can tell how long the person has left the computer alone; none:
    /// taken as able.
    std::function<bool()> idleTimeKnown = {};
    /// Asks the person again whether Zelmar may join the desktop's keyboard-grab list (GNOME on Wayland);
    /// none where the session has no such list.
    std::function<void()> askKeyboardGrab = {};

    QDateTime now() const;
    Calendar calendar() const;
    /// The application's locale (chosen at start-up): names, dates and plurals follow it.
    QLocale locale() const;

    /// Whether an export may write the file `path`: it lies neither in the store's folder, nor in the
    /// person's own data folder, nor in `ownFolders` (symbolic links resolved).
    bool mayExportTo(const QString& path) const;
    /// A commitment runs, as the window knows it.
    bool engaged() const;
    /// Today's ritual day key: the running commitment's reset time, else the stored settings'.
    QString todayKey() const;
    /// The rules of the layout the window shows (see `WindowPolicy::current`), which the pages' models take
    /// where the layouts differ.
    const WindowPolicy& policy() const;

    /// The only road from a page to the stored settings (see `SettingsActions::commit`).
    [[nodiscard]] bool commit(const Config& config);
    /// Sets or changes the emergency code from the model's code fields, under the wait after wrong codes
    /// `wait` keeps (see `SettingsActions::setEmergencyCode`).
    [[nodiscard]] bool setEmergencyCode(CodeBackoff& wait);

    /// Shows `page`, on `stage` of its staged flow.
    void open(Page page, int stage = 0);
};
