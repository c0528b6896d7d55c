#include "app/viewmodels/window/MainModel.h"

#include <algorithm>
#include <array>

#include <QVariantMap>

#include "app/viewmodels/lock/PreviewJourney.h"
#include "app/viewmodels/shared/ModelField.h"
#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "app/viewmodels/window/WindowPolicy.h"
#include "core/policy/AppLanguage.h"
#include "core/policy/SimpleMode.h"
#include "core/shell/PageRules.h"
#include "core/time/Calendar.h"
#include "platform/Clock.h"
#include "platform/Preferences.h"

namespace {

constexpr int pauseStartDays = 3;
constexpr int pauseEndDays = 5;

QDateTime daysFrom(const QDateTime& now, int days, const QTimeZone& zone)
{
    const QDateTime moment = Calendar(zone).addDays(now, days);
    return moment.isValid() ? moment : now;
}

}  // namespace

MainModel::MainModel(Config draft, Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_draft(std::move(draft))
{
    m_engagement = readEngagement();
    const QDateTime now = m_services.clock.now();
    m_vacationPause.setPauseStart(daysFrom(now, pauseStartDays, m_services.zone));
    m_vacationPause.setPauseEnd(daysFrom(now, pauseEndDays, m_services.zone));

    QVariantMap defaults;
    const QString key = QLatin1StringView(AppLanguage::languagesKey);
    const QVariant languages = m_services.preferences.value(key);
    if (languages.isValid()) {
        defaults.insert(key, languages);
    }
    m_language = AppLanguage::chosen(defaults);
}

bool MainModel::listsPage(Page page) const
{
    return SimpleMode::isVisible(
        page, m_draft.advancedMode, PageRules::engaged(m_engagement, m_services.clock.now()), m_page);
}

bool MainModel::readOnly(Page page) const
{
    static constexpr std::array systemPages = {
        Page::schedule, Page::engagement, Page::stats, Page::connections, Page::general};
    return m_services.filmPreview
           && std::find(systemPages.begin(), systemPages.end(), page) != systemPages.end();
}

std::optional<QString> MainModel::bannerNotice() const
{
    // A settings save that failed is said on every page, or it would go unseen; the code page says it itself.
    if (bannerNoticeIsFailure() && m_page != Page::emergency) {
        return m_notice;
    }
    if (m_page != Page::ritual && m_page != Page::schedule) {
        return std::nullopt;
    }
    return m_notice;
}

bool MainModel::bannerNoticeIsFailure() const
{
    return m_notice == SettingsSaveFailure::text();
}

MainModel::~MainModel() = default;

std::optional<Engagement> MainModel::readEngagement() const
{
    return Engagement::load(Engagement::fileURL(m_services.paths), m_services.ignoreEngagementFile);
}

void MainModel::setLanguage(const QString& code)
{
    if (m_language != code) {
        m_language = code;
        emit languageCodeChanged();
    }
    const QString key = QLatin1StringView(AppLanguage::languagesKey);
    // A choice that did not reach the disk still holds for this run.
    if (code == QLatin1StringView(AppLanguage::automatic)) {
        static_cast<void>(m_services.preferences.remove(key));
    } else {
        static_cast<void>(m_services.preferences.setValue(key, QStringList{code}));
    }
    setLanguageChanged(true);
}

void MainModel::showPreview(const std::vector<Step>& steps,
                            const QString& title,
                            const LockLook& look,
                            int required)
{
    auto* model = new LockModel(m_services.clock, m_services.zone, m_services.fullName);
    const int count = static_cast<int>(steps.size());
    model->setSteps(steps);
    // 0, or a count at or above the number of steps, asks for every step.
    model->setRequired(required > 0 && required < count ? required : count);
    model->setIsPreview(true);
    model->setIsTest(true);
    model->setLook(look);
    model->setScheme(look.background == u"light" ? LockModel::ColorScheme::light
                                                 : LockModel::ColorScheme::dark);
    model->setPreviewJourney(std::make_unique<PreviewJourney>(*model, m_services.clock, true));
    m_looks.setPreviewTitle(title);
    setPreview(model);
}

void MainModel::openZoneMap()
{
    setZoneEditor(
        new ZoneEditor(m_draft.vacationZone,
                       ZoneEditor::Services{m_services.clock, m_services.location, m_services.geocoder}));
    setZoneSheet(true);
}

void MainModel::didNavigate(std::optional<Page> page)
{
    setNotice(std::nullopt);
    if (page) {
        const QString id = Pages::id(*page);
        // A page reached from a search result keeps its stage: the page follows the result's anchor.
        const bool ledBySearch = m_searchTarget && m_searchTarget->page == id;
        if (!ledBySearch) {
            setPageFlow(*page, 0);
            if (*page == Page::lockScreen) {
                m_looks.setLockFlowStep(0);
                m_looks.setLockDetailStep(0);
            }
        }
    }
    m_ritualEditor.setFolderMessage(std::nullopt);
    if (!sharesFolder(page)) {
        m_ritualEditor.setFolderID(std::nullopt);
        m_ritualEditor.setComposerPanel(std::nullopt);
        m_ritualEditor.setComposerAdvanced(false);
    }
    setEngagement(readEngagement());
}

bool MainModel::sharesFolder(std::optional<Page> page)
{
    return page == Page::ritual || page == Page::templates;
}

void MainModel::didSelectFolder()
{
    m_ritualEditor.setComposerAdvanced(false);
    m_ritualEditor.setComposerPanel(std::nullopt);
    m_ritualEditor.setFolderFlowStep(0);
    m_ritualEditor.setFolderOptionsStep(0);
    setPageFlow(Page::ritual, 0);
}

int MainModel::pageFlow(Page page) const
{
    const auto found = m_pageFlowSteps.find(Pages::id(page));
    return found == m_pageFlowSteps.end() ? 0 : found->second;
}

void MainModel::setPageFlow(Page page, int stage)
{
    PageFlowSteps steps = m_pageFlowSteps;
    steps[Pages::id(page)] = stage;
    setPageFlowSteps(std::move(steps));
}

template <typename T>
bool MainModel::replaceOwned(QPointer<T>& field, T* value)
{
    if (field.data() == value) {
        return false;
    }
    QPointer<T> previous = field;
    field = value;
    if (value != nullptr) {
        value->setParent(this);
    }
    // Views may still hold the previous object while they handle the change: it goes once they are done.
    if (previous) {
        previous->deleteLater();
    }
    return true;
}

void MainModel::setNextAction(QObject* model)
{
    if (m_nextAction.data() == model) {
        return;
    }
    m_nextAction = model;
    emit nextActionChanged();
}

void MainModel::setPreview(LockModel* preview)
{
    if (replaceOwned(m_preview, preview)) {
        emit previewChanged();
    }
}

void MainModel::setZoneEditor(ZoneEditor* editor)
{
    if (replaceOwned(m_zoneEditor, editor)) {
        emit zoneEditorChanged();
    }
}

void MainModel::setPage(std::optional<Page> page)
{
    if (ModelField::assign(m_page, std::move(page))) {
        emit pageChanged();
    }
}

void MainModel::setSearchPresented(bool searchPresented)
{
    if (ModelField::assign(m_searchPresented, std::move(searchPresented))) {
        emit searchPresentedChanged();
    }
}

void MainModel::setSearchTarget(std::optional<SettingsSearch::Target> searchTarget)
{
    if (ModelField::assign(m_searchTarget, std::move(searchTarget))) {
        emit searchTargetChanged();
    }
}

void MainModel::setDraft(Config draft)
{
    const bool webhookEdited = draft.webhookURL != m_draft.webhookURL || draft.apiKey != m_draft.apiKey;
    if (ModelField::assign(m_draft, std::move(draft))) {
        if (webhookEdited) {
            WindowPolicy::current(*this).didEditWebhook(*this);
        }
        emit draftChanged();
    }
}

void MainModel::setNotice(std::optional<QString> notice)
{
    if (ModelField::assign(m_notice, std::move(notice))) {
        emit noticeChanged();
    }
}

void MainModel::setSaveError(std::optional<QString> saveError)
{
    if (ModelField::assign(m_saveError, std::move(saveError))) {
        emit saveErrorChanged();
    }
}

void MainModel::setShortcutNames(QStringList shortcutNames)
{
    if (ModelField::assign(m_shortcutNames, std::move(shortcutNames))) {
        emit shortcutNamesChanged();
    }
}

void MainModel::setJournal(QString journal)
{
    if (ModelField::assign(m_journal, std::move(journal))) {
        emit journalChanged();
    }
}

void MainModel::setRecipeProposal(std::optional<RecipeProposal> recipeProposal)
{
    if (ModelField::assign(m_recipeProposal, std::move(recipeProposal))) {
        emit recipeProposalChanged();
    }
}

void MainModel::setEngagement(std::optional<Engagement> engagement)
{
    if (ModelField::assign(m_engagement, std::move(engagement))) {
        emit engagementChanged();
    }
}

void MainModel::setPendingTemplate(std::optional<QString> pendingTemplate)
{
    if (ModelField::assign(m_pendingTemplate, std::move(pendingTemplate))) {
        emit pendingTemplateChanged();
    }
}

void MainModel::setShowKey(bool showKey)
{
    if (ModelField::assign(m_showKey, std::move(showKey))) {
        emit showKeyChanged();
    }
}

void MainModel::setWebhookStatus(std::optional<QString> webhookStatus)
{
    if (ModelField::assign(m_webhookStatus, std::move(webhookStatus))) {
        emit webhookStatusChanged();
    }
}

void MainModel::setWebhookRequest(std::optional<QUuid> webhookRequest)
{
    if (ModelField::assign(m_webhookRequest, std::move(webhookRequest))) {
        emit webhookRequestChanged();
    }
}

void MainModel::setSelectedDay(std::optional<QString> selectedDay)
{
    if (ModelField::assign(m_selectedDay, std::move(selectedDay))) {
        emit selectedDayChanged();
    }
}

void MainModel::setNotificationsAllowed(std::optional<bool> notificationsAllowed)
{
    if (ModelField::assign(m_notificationsAllowed, std::move(notificationsAllowed))) {
        emit notificationsAllowedChanged();
    }
}

void MainModel::setLanguageChanged(bool languageChanged)
{
    if (ModelField::assign(m_languageChanged, std::move(languageChanged))) {
        emit languageChangedChanged();
    }
}

void MainModel::setZoneSheet(bool zoneSheet)
{
    if (ModelField::assign(m_zoneSheet, std::move(zoneSheet))) {
        emit zoneSheetChanged();
    }
}

void MainModel::setPageFlowSteps(PageFlowSteps pageFlowSteps)
{
    if (ModelField::assign(m_pageFlowSteps, std::move(pageFlowSteps))) {
        emit pageFlowStepsChanged();
    }
}

void MainModel::setAgentLoaded(std::optional<bool> agentLoaded)
{
    if (ModelField::assign(m_agentLoaded, std::move(agentLoaded))) {
        emit agentLoadedChanged();
    }
}

void MainModel::setSettingsRestore(std::optional<SettingsRestore> settingsRestore)
{
    if (ModelField::assign(m_settingsRestore, std::move(settingsRestore))) {
        emit settingsRestoreChanged();
    }
}

void MainModel::setBackupMessage(std::optional<QString> backupMessage)
{
    if (ModelField::assign(m_backupMessage, std::move(backupMessage))) {
        emit backupMessageChanged();
    }
}
