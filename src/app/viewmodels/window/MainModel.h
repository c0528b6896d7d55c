#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimeZone>

#include "app/viewmodels/window/BackupState.h"
#include "app/viewmodels/window/CommitmentFlow.h"
#include "app/viewmodels/window/ConnectionsState.h"
#include "app/viewmodels/window/EmergencyCodeFields.h"
#include "app/viewmodels/window/JournalReviewState.h"
#include "app/viewmodels/window/LanguageSetting.h"
#include "app/viewmodels/window/LookEditing.h"
#include "app/viewmodels/window/Navigation.h"
#include "app/viewmodels/window/OnboardingState.h"
#include "app/viewmodels/window/PracticeReportState.h"
#include "app/viewmodels/window/RitualEditorState.h"
#include "app/viewmodels/window/SettingsDraft.h"
#include "app/viewmodels/window/SupportReportState.h"
#include "app/viewmodels/window/SystemChecks.h"
#include "app/viewmodels/window/VacationPause.h"
#include "app/viewmodels/window/WindowSheets.h"
#include "app/viewmodels/window/WindowStyle.h"
#include "core/Paths.h"
#include "core/editor/NewBlocks.h"
#include "core/model/Config.h"
#include "core/model/Engagement.h"
#include "core/model/LockLook.h"
#include "core/model/Step.h"
#include "core/shell/Page.h"

class Clock;
class Geocoder;
class LocationWatcher;
class Preferences;

/// The working state of the main window, shared by both layouts and every page. Each area's state lives in
/// an object of its own that the model owns and hands out: where the window stands, the settings being
/// edited, the commitment, the emergency code fields, the ritual folder being edited, the lock-look page,
/// the vacation pause, the journal and its review, the support report, the onboarding, the weekly practice,
/// the connections page, the settings' export and import, the system checks, the language and the sheets.
/// The model itself keeps what ties several areas together (what a change of page or folder forgets, the
/// pages listed, the banner, the sheets opened from the draft) and the window's links to the rest of the
/// program. It owns nothing on disk: the draft is saved by the settings actions, the language choice goes
/// to the preferences, everything else lives and dies with the model.
class MainModel final : public QObject
{
    Q_OBJECT

public:
    /// What the model reads besides the settings it is given.
    struct Services
    {
        const Paths& paths;
        /// Read for the moment; the previews also schedule their timers on it.
        Clock& clock;
        Preferences& preferences;
        /// The home time zone: calendar days are added in it.
        QTimeZone zone;
        /// The logged-in user's full name, for the lock-screen previews.
        QString fullName;
        /// The developer modes work on throw-away data that a real commitment must never harden.
        bool ignoreEngagementFile = false;
        /// What the zone map sheet locates and searches with; none: "Ma position" and the place search
        /// find nothing.
        LocationWatcher* location = nullptr;
        Geocoder* geocoder = nullptr;
        /// The window shows the film preview's fictional data: the pages that reach the system or the
        /// outside are shown without letting them be edited.
        bool filmPreview = false;
    };

    Q_PROPERTY(QObject* nextAction READ nextAction WRITE setNextAction NOTIFY nextActionChanged)

public:
    /// A model around a copy of the stored settings. It reads the commitment file, and the language choice
    /// from the preferences; the vacation pause being planned starts 3 days from now and ends 5 days from
    /// now.
    MainModel(Config draft, Services services, QObject* parent = nullptr);
    ~MainModel() override;

    /// Opens the lock-screen preview sheet on a new preview model of `steps`: `required` of them must be
    /// done when it lies between 1 and their number, all of them otherwise. Nothing is locked or saved.
    void
    showPreview(const std::vector<Step>& steps, const QString& title, const LockLook& look, int required);

    /// Opens the vacation-zone map sheet on an editor of the draft's zone.
    void openZoneMap();

    /// Forgets what belongs to the page left, unless a search result leads into the page reached; rereads
    /// the commitment. The window calls it after every change of `page`.
    void didNavigate(std::optional<Page> page);

    /// Whether `page` keeps the selected ritual folder (and the composer) when reached: the ritual editor and
    /// the templates page share them.
    static bool sharesFolder(std::optional<Page> page);

    /// Whether the page list shows `page`: every page in advanced mode (from the draft); in simple mode the
    /// simple pages, the commitment page while a commitment runs, and the page on show.
    bool listsPage(Page page) const;

    /// The window shows the film preview (see `Services::filmPreview`).
    bool filmPreview() const { return m_services.filmPreview; }

    /// Whether `page`'s content is shown without letting it be edited: in the film preview, the schedule,
    /// commitment, statistics, connections and general pages; moving between their stages still works.
    bool readOnly(Page page) const;

    /// Reads the commitment file again into the commitment's `engagement`.
    void reloadEngagement() { m_commitment.setEngagement(readEngagement()); }

    /// Resets the ritual editor's flows and closes its composer. The window calls it after every change of
    /// `folderID`.
    void didSelectFolder();

    /// The notice the window shows above the page on show: only on the pages an added template leads to
    /// (rituals, schedule), which have no notice row of their own; the code pages show theirs in place. A
    /// failed settings save (the classic layout's notice) shows on every page but the code page.
    std::optional<QString> bannerNotice() const;
    /// The banner's notice is a failed settings save, not a change made.
    bool bannerNoticeIsFailure() const;

    /// The layout of the window that saves the draft at each change, which decides how a save says its
    /// failure; none while no window is there (the film layout's way then holds).
    const std::optional<WindowStyle>& windowStyle() const { return m_windowStyle; }

    void setWindowStyle(std::optional<WindowStyle> style) { m_windowStyle = style; }

    /// The next-action card's model, owned by the application; nothing until the window is first shown.
    QObject* nextAction() const { return m_nextAction.data(); }

    void setNextAction(QObject* model);

    /// Opens the next-action window; set together with `nextAction`.
    const std::function<void()>& openNextAction() const { return m_openNextAction; }

    void setOpenNextAction(std::function<void()> action) { m_openNextAction = std::move(action); }

    /// Night blocks the editor created, with their day: on that day the editor changes or deletes them at
    /// once, without a pending change.
    const NewBlocks& newBlocks() const { return m_newBlocks; }

    NewBlocks& newBlocks() { return m_newBlocks; }

    /// Relocks at once; set at start-up to the application's relock.
    const std::function<void()>& relock() const { return m_relock; }

    void setRelock(std::function<void()> action) { m_relock = std::move(action); }

    /// The page on show, the settings search, each page's stage and the statistics' chosen day.
    Navigation& navigation() { return m_navigation; }

    const Navigation& navigation() const { return m_navigation; }

    /// The settings being edited, the last change's notice and the last failed save's error.
    SettingsDraft& settingsDraft() { return m_settingsDraft; }

    const SettingsDraft& settingsDraft() const { return m_settingsDraft; }

    /// The running commitment, the commitment being installed or ended, the activation review and the
    /// relock offered after it.
    CommitmentFlow& commitment() { return m_commitment; }

    const CommitmentFlow& commitment() const { return m_commitment; }

    /// The emergency code fields.
    EmergencyCodeFields& codes() { return m_codes; }

    const EmergencyCodeFields& codes() const { return m_codes; }

    /// The ritual folder being edited, its editor's stages and the shortcut names its step rows offer.
    RitualEditorState& ritualEditor() { return m_ritualEditor; }

    const RitualEditorState& ritualEditor() const { return m_ritualEditor; }

    /// The lock-screen look page's stages and message, and the preview's title.
    LookEditing& looks() { return m_looks; }

    const LookEditing& looks() const { return m_looks; }

    /// The vacation pause being planned.
    VacationPause& vacationPause() { return m_vacationPause; }

    const VacationPause& vacationPause() const { return m_vacationPause; }

    /// The journal as last read, the weekly journal review on show and the AI review being fetched.
    JournalReviewState& journalReview() { return m_journalReview; }

    const JournalReviewState& journalReview() const { return m_journalReview; }

    /// The support report on show and the diagnostics' focus request.
    SupportReportState& support() { return m_support; }

    const SupportReportState& support() const { return m_support; }

    /// The onboarding's stage, chosen template and starting moment.
    OnboardingState& onboarding() { return m_onboarding; }

    const OnboardingState& onboarding() const { return m_onboarding; }

    /// The weekly practice's review sheet and the report card being sent.
    PracticeReportState& practice() { return m_practice; }

    const PracticeReportState& practice() const { return m_practice; }

    /// The API key shown or hidden, and the webhook test under way and its result.
    ConnectionsState& connections() { return m_connections; }

    const ConnectionsState& connections() const { return m_connections; }

    /// The restore waiting for its confirmation and the last export's or import's message.
    BackupState& backup() { return m_backup; }

    const BackupState& backup() const { return m_backup; }

    /// What the diagnostics found about the login agent and the notifications.
    SystemChecks& systemChecks() { return m_systemChecks; }

    const SystemChecks& systemChecks() const { return m_systemChecks; }

    /// The application language chosen and whether it changed during this run.
    LanguageSetting& languageSetting() { return m_languageSetting; }

    const LanguageSetting& languageSetting() const { return m_languageSetting; }

    /// The sheets over the pages: the lock-screen preview, the zone map, the recipe proposed and the
    /// template waiting for its confirmation.
    WindowSheets& sheets() { return m_sheets; }

    const WindowSheets& sheets() const { return m_sheets; }

signals:
    void nextActionChanged();

private:
    std::optional<Engagement> readEngagement() const;

    Services m_services;
    Navigation m_navigation;
    SettingsDraft m_settingsDraft;
    ConnectionsState m_connections;
    BackupState m_backup;
    SystemChecks m_systemChecks;
    LanguageSetting m_languageSetting;
    WindowSheets m_sheets;
    PracticeReportState m_practice;
    OnboardingState m_onboarding;
    SupportReportState m_support;
    JournalReviewState m_journalReview;
    VacationPause m_vacationPause;
    LookEditing m_looks;
    RitualEditorState m_ritualEditor;
    EmergencyCodeFields m_codes;
    CommitmentFlow m_commitment;

    QPointer<QObject> m_nextAction;
    std::function<void()> m_openNextAction;
    std::optional<WindowStyle> m_windowStyle;
    NewBlocks m_newBlocks;
    std::function<void()> m_relock;
};
