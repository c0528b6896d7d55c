#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUuid>

#include "app/viewmodels/location/ZoneEditor.h"
#include "app/viewmodels/lock/LockModel.h"
#include "app/viewmodels/shared/RecipeProposal.h"
#include "app/viewmodels/window/CommitmentFlow.h"
#include "app/viewmodels/window/EmergencyCodeFields.h"
#include "app/viewmodels/window/JournalReviewState.h"
#include "app/viewmodels/window/LookEditing.h"
#include "app/viewmodels/window/OnboardingState.h"
#include "app/viewmodels/window/PracticeReportState.h"
#include "app/viewmodels/window/RitualEditorState.h"
#include "app/viewmodels/window/SupportReportState.h"
#include "app/viewmodels/window/VacationPause.h"
#include "app/viewmodels/window/WindowStyle.h"
#include "core/Paths.h"
#include "core/editor/NewBlocks.h"
#include "core/model/Config.h"
#include "core/model/Engagement.h"
#include "core/model/LockLook.h"
#include "core/model/SettingsRestore.h"
#include "core/model/Step.h"
#include "core/onboarding/StarterSetup.h"
#include "core/practice/JournalReview.h"
#include "core/search/SettingsSearch.h"
#include "core/shell/Page.h"
#include "core/shell/RitualComposerPanel.h"

class Clock;
class Geocoder;
class LocationWatcher;
class Preferences;

/// The working state of the main window, shared by both layouts and every page: the page on show, the
/// settings being edited, the running commitment, the open sheets and the pages' transient texts and stages.
/// The state of several areas lives in objects of their own that the model owns and hands out: the
/// commitment flow, the emergency code fields, the ritual folder being edited, the lock-look page, the
/// vacation pause, the journal review, the support report, the onboarding and the weekly practice's review
/// and report. It owns nothing on disk: the draft is saved by the settings actions, the language choice goes
/// to the preferences, everything else lives and dies with the model.
class MainModel final : public QObject
{
    Q_OBJECT

public:
    /// Stage of each page's guided flow, by page identifier; a missing key is stage 0.
    using PageFlowSteps = std::map<QString, int>;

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

    Q_PROPERTY(std::optional<Page> page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(
        bool searchPresented READ searchPresented WRITE setSearchPresented NOTIFY searchPresentedChanged)
    Q_PROPERTY(std::optional<SettingsSearch::Target> searchTarget READ searchTarget WRITE setSearchTarget
                   NOTIFY searchTargetChanged)
    Q_PROPERTY(Config draft READ draft WRITE setDraft NOTIFY draftChanged)
    Q_PROPERTY(std::optional<QString> notice READ notice WRITE setNotice NOTIFY noticeChanged)
    Q_PROPERTY(std::optional<QString> saveError READ saveError WRITE setSaveError NOTIFY saveErrorChanged)
    Q_PROPERTY(
        QStringList shortcutNames READ shortcutNames WRITE setShortcutNames NOTIFY shortcutNamesChanged)
    Q_PROPERTY(QString journal READ journal WRITE setJournal NOTIFY journalChanged)
    Q_PROPERTY(std::optional<RecipeProposal> recipeProposal READ recipeProposal WRITE setRecipeProposal NOTIFY
                   recipeProposalChanged)
    Q_PROPERTY(
        std::optional<Engagement> engagement READ engagement WRITE setEngagement NOTIFY engagementChanged)
    Q_PROPERTY(std::optional<QString> pendingTemplate READ pendingTemplate WRITE setPendingTemplate NOTIFY
                   pendingTemplateChanged)
    Q_PROPERTY(bool showKey READ showKey WRITE setShowKey NOTIFY showKeyChanged)
    Q_PROPERTY(std::optional<QString> webhookStatus READ webhookStatus WRITE setWebhookStatus NOTIFY
                   webhookStatusChanged)
    Q_PROPERTY(std::optional<QUuid> webhookRequest READ webhookRequest WRITE setWebhookRequest NOTIFY
                   webhookRequestChanged)
    Q_PROPERTY(
        std::optional<QString> selectedDay READ selectedDay WRITE setSelectedDay NOTIFY selectedDayChanged)
    Q_PROPERTY(std::optional<bool> notificationsAllowed READ notificationsAllowed WRITE
                   setNotificationsAllowed NOTIFY notificationsAllowedChanged)
    Q_PROPERTY(
        bool languageChanged READ languageChanged WRITE setLanguageChanged NOTIFY languageChangedChanged)
    Q_PROPERTY(bool zoneSheet READ zoneSheet WRITE setZoneSheet NOTIFY zoneSheetChanged)
    Q_PROPERTY(
        PageFlowSteps pageFlowSteps READ pageFlowSteps WRITE setPageFlowSteps NOTIFY pageFlowStepsChanged)
    Q_PROPERTY(
        std::optional<bool> agentLoaded READ agentLoaded WRITE setAgentLoaded NOTIFY agentLoadedChanged)
    Q_PROPERTY(std::optional<SettingsRestore> settingsRestore READ settingsRestore WRITE setSettingsRestore
                   NOTIFY settingsRestoreChanged)
    Q_PROPERTY(std::optional<QString> backupMessage READ backupMessage WRITE setBackupMessage NOTIFY
                   backupMessageChanged)
    // Its signal is not "languageChanged": that name is the getter of the `languageChanged` flag.
    Q_PROPERTY(QString language READ language NOTIFY languageCodeChanged)
    Q_PROPERTY(QObject* nextAction READ nextAction WRITE setNextAction NOTIFY nextActionChanged)
    Q_PROPERTY(LockModel* preview READ preview WRITE setPreview NOTIFY previewChanged)
    Q_PROPERTY(ZoneEditor* zoneEditor READ zoneEditor WRITE setZoneEditor NOTIFY zoneEditorChanged)

public:
    /// A model around a copy of the stored settings. It reads the commitment file, and the language choice
    /// from the preferences; the vacation pause being planned starts 3 days from now and ends 5 days from
    /// now.
    MainModel(Config draft, Services services, QObject* parent = nullptr);
    ~MainModel() override;

    /// Stores the application language: "auto" removes the override and follows the system, any other code
    /// is kept as the only preferred language (unchecked). The change applies at the next launch.
    void setLanguage(const QString& code);

    /// The application language code, or "auto" when it follows the system.
    const QString& language() const { return m_language; }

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

    /// Reads the commitment file again into `engagement`.
    void reloadEngagement() { setEngagement(readEngagement()); }

    /// Resets the ritual editor's flows and closes its composer. The window calls it after every change of
    /// `folderID`.
    void didSelectFolder();

    /// The stage of a page's guided flow; 0 until the page writes one.
    int pageFlow(Page page) const;
    void setPageFlow(Page page, int stage);

    const std::optional<Page>& page() const { return m_page; }

    bool searchPresented() const { return m_searchPresented; }

    const std::optional<SettingsSearch::Target>& searchTarget() const { return m_searchTarget; }

    const Config& draft() const { return m_draft; }

    const std::optional<QString>& notice() const { return m_notice; }

    /// The notice the window shows above the page on show: only on the pages an added template leads to
    /// (rituals, schedule), which have no notice row of their own; the code pages show theirs in place. A
    /// failed settings save (the classic layout's notice) shows on every page but the code page.
    std::optional<QString> bannerNotice() const;
    /// The banner's notice is a failed settings save, not a change made.
    bool bannerNoticeIsFailure() const;

    const std::optional<QString>& saveError() const { return m_saveError; }

    /// The layout of the window that saves the draft at each change, which decides how a save says its
    /// failure; none while no window is there (the film layout's way then holds).
    const std::optional<WindowStyle>& windowStyle() const { return m_windowStyle; }

    void setWindowStyle(std::optional<WindowStyle> style) { m_windowStyle = style; }

    const QStringList& shortcutNames() const { return m_shortcutNames; }

    const QString& journal() const { return m_journal; }

    const std::optional<RecipeProposal>& recipeProposal() const { return m_recipeProposal; }

    const std::optional<Engagement>& engagement() const { return m_engagement; }

    const std::optional<QString>& pendingTemplate() const { return m_pendingTemplate; }

    bool showKey() const { return m_showKey; }

    const std::optional<QString>& webhookStatus() const { return m_webhookStatus; }

    const std::optional<QUuid>& webhookRequest() const { return m_webhookRequest; }

    const std::optional<QString>& selectedDay() const { return m_selectedDay; }

    const std::optional<bool>& notificationsAllowed() const { return m_notificationsAllowed; }

    bool languageChanged() const { return m_languageChanged; }

    bool zoneSheet() const { return m_zoneSheet; }

    const PageFlowSteps& pageFlowSteps() const { return m_pageFlowSteps; }

    const std::optional<bool>& agentLoaded() const { return m_agentLoaded; }

    const std::optional<SettingsRestore>& settingsRestore() const { return m_settingsRestore; }

    const std::optional<QString>& backupMessage() const { return m_backupMessage; }

    /// The next-action card's model, owned by the application; nothing until the window is first shown.
    QObject* nextAction() const { return m_nextAction.data(); }

    void setNextAction(QObject* model);

    /// Opens the next-action window; set together with `nextAction`.
    const std::function<void()>& openNextAction() const { return m_openNextAction; }

    void setOpenNextAction(std::function<void()> action) { m_openNextAction = std::move(action); }

    /// The lock-screen preview on show; the model takes it over and releases the one it replaces. Nothing
    /// closes the preview sheet.
    LockModel* preview() const { return m_preview.data(); }

    void setPreview(LockModel* preview);

    /// The editor of the vacation-zone map sheet; the model takes it over like `preview`.
    ZoneEditor* zoneEditor() const { return m_zoneEditor.data(); }

    void setZoneEditor(ZoneEditor* editor);

    /// Night blocks the editor created, with their day: on that day the editor changes or deletes them at
    /// once, without a pending change.
    const NewBlocks& newBlocks() const { return m_newBlocks; }

    NewBlocks& newBlocks() { return m_newBlocks; }

    /// Relocks at once; set at start-up to the application's relock.
    const std::function<void()>& relock() const { return m_relock; }

    void setRelock(std::function<void()> action) { m_relock = std::move(action); }

    /// The commitment being installed or ended, the activation review and the relock offered after it.
    CommitmentFlow& commitment() { return m_commitment; }

    const CommitmentFlow& commitment() const { return m_commitment; }

    /// The emergency code fields.
    EmergencyCodeFields& codes() { return m_codes; }

    const EmergencyCodeFields& codes() const { return m_codes; }

    /// The ritual folder being edited and its editor's stages.
    RitualEditorState& ritualEditor() { return m_ritualEditor; }

    const RitualEditorState& ritualEditor() const { return m_ritualEditor; }

    /// The lock-screen look page's stages and message, and the preview's title.
    LookEditing& looks() { return m_looks; }

    const LookEditing& looks() const { return m_looks; }

    /// The vacation pause being planned.
    VacationPause& vacationPause() { return m_vacationPause; }

    const VacationPause& vacationPause() const { return m_vacationPause; }

    /// The weekly journal review on show and the AI review being fetched.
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

    void setPage(std::optional<Page> page);
    void setSearchPresented(bool searchPresented);
    void setSearchTarget(std::optional<SettingsSearch::Target> searchTarget);
    void setDraft(Config draft);
    void setNotice(std::optional<QString> notice);
    void setSaveError(std::optional<QString> saveError);
    void setShortcutNames(QStringList shortcutNames);
    void setJournal(QString journal);
    void setRecipeProposal(std::optional<RecipeProposal> recipeProposal);
    void setEngagement(std::optional<Engagement> engagement);
    void setPendingTemplate(std::optional<QString> pendingTemplate);
    void setShowKey(bool showKey);
    void setWebhookStatus(std::optional<QString> webhookStatus);
    void setWebhookRequest(std::optional<QUuid> webhookRequest);
    void setSelectedDay(std::optional<QString> selectedDay);
    void setNotificationsAllowed(std::optional<bool> notificationsAllowed);
    void setLanguageChanged(bool languageChanged);
    void setZoneSheet(bool zoneSheet);
    void setPageFlowSteps(PageFlowSteps pageFlowSteps);
    void setAgentLoaded(std::optional<bool> agentLoaded);
    void setSettingsRestore(std::optional<SettingsRestore> settingsRestore);
    void setBackupMessage(std::optional<QString> backupMessage);

signals:
    void pageChanged();
    void searchPresentedChanged();
    void searchTargetChanged();
    void draftChanged();
    void noticeChanged();
    void saveErrorChanged();
    void shortcutNamesChanged();
    void journalChanged();
    void recipeProposalChanged();
    void engagementChanged();
    void pendingTemplateChanged();
    void showKeyChanged();
    void webhookStatusChanged();
    void webhookRequestChanged();
    void selectedDayChanged();
    void notificationsAllowedChanged();
    void languageChangedChanged();
    void zoneSheetChanged();
    void pageFlowStepsChanged();
    void agentLoadedChanged();
    void settingsRestoreChanged();
    void backupMessageChanged();
    void languageCodeChanged();
    void nextActionChanged();
    void previewChanged();
    void zoneEditorChanged();

private:
    std::optional<Engagement> readEngagement() const;
    /// Replaces an owned child object and releases the previous one once the event loop is back.
    template <typename T>
    bool replaceOwned(QPointer<T>& field, T* value);

    Services m_services;
    PracticeReportState m_practice;
    OnboardingState m_onboarding;
    SupportReportState m_support;
    JournalReviewState m_journalReview;
    VacationPause m_vacationPause;
    LookEditing m_looks;
    RitualEditorState m_ritualEditor;
    EmergencyCodeFields m_codes;
    CommitmentFlow m_commitment;

    std::optional<Page> m_page{Page::today};
    QPointer<QObject> m_nextAction;
    std::function<void()> m_openNextAction;
    bool m_searchPresented{false};
    std::optional<SettingsSearch::Target> m_searchTarget;
    Config m_draft;
    std::optional<QString> m_notice;
    std::optional<QString> m_saveError;
    std::optional<WindowStyle> m_windowStyle;
    QStringList m_shortcutNames;
    QString m_journal;
    std::optional<RecipeProposal> m_recipeProposal;
    std::optional<Engagement> m_engagement;
    std::optional<QString> m_pendingTemplate;
    bool m_showKey{false};
    std::optional<QString> m_webhookStatus;
    std::optional<QUuid> m_webhookRequest;
    QPointer<LockModel> m_preview;
    std::optional<QString> m_selectedDay;
    std::optional<bool> m_notificationsAllowed;
    QString m_language;
    bool m_languageChanged{false};
    bool m_zoneSheet{false};
    QPointer<ZoneEditor> m_zoneEditor;
    PageFlowSteps m_pageFlowSteps;
    NewBlocks m_newBlocks;
    std::optional<bool> m_agentLoaded;
    std::optional<SettingsRestore> m_settingsRestore;
    std::optional<QString> m_backupMessage;
    std::function<void()> m_relock;
};
