/*
 * Ties the main window's separate states together: the draft, the navigation, the commitment, the
 * ritual editor, the looks and the sheets. The constructor fills them from the services, and
 * navigation then resets what belongs to the page being left and reads the commitment file again.
 * The page questions (listed, read-only, banner) are computed at each call from those states.
 * Previews and the zone map are built here and handed to the sheets.
 */
#include "app/viewmodels/window/MainModel.h"

#include <algorithm>
#include <array>

#include "app/viewmodels/lock/PreviewJourney.h"
#include "app/viewmodels/shared/SettingsSaveFailure.h"
#include "app/viewmodels/window/WindowPolicy.h"
#include "core/policy/SimpleMode.h"
#include "core/shell/PageRules.h"
#include "core/time/Calendar.h"
#include "platform/Clock.h"

namespace {

// Days from now for the pause first proposed: a model built on 10 June proposes 13 June to 15
// June.
constexpr int pauseStartDays = 3;
constexpr int pauseEndDays = 5;

QDateTime daysFrom(const QDateTime& now, int days, const QTimeZone& zone)
{
    // Falls back to `now` when the calendar gives no valid date, so the pause fields never get an
    // invalid moment from here.
    const QDateTime moment = Calendar(zone).addDays(now, days);
    return moment.isValid() ? moment : now;
}

}  // namespace

// `m_languageSetting` is built from `m_services`, so `m_services` must be declared before it in
// the class: members are initialised in declaration order, not in the order of this list.
MainModel::MainModel(Config draft, Services services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_settingsDraft(std::move(draft))
    , m_languageSetting(m_services.preferences)
{
    m_commitment.setEngagement(readEngagement());
    // Read once, so that both ends of the pause count from the same instant.
    const QDateTime now = m_services.clock.now();
    m_vacationPause.setPauseStart(daysFrom(now, pauseStartDays, m_services.zone));
    m_vacationPause.setPauseEnd(daysFrom(now, pauseEndDays, m_services.zone));
    // A test result about the old address or key is settled the way the layout on show settles it.
    connect(&m_settingsDraft, &SettingsDraft::webhookEdited, this, [this] {
        WindowPolicy::current(*this).didEditWebhook(*this);
    });
}

bool MainModel::listsPage(Page page) const
{
    return SimpleMode::isVisible(page,
                                 m_settingsDraft.draft().advancedMode,
                                 PageRules::engaged(m_commitment.engagement(), m_services.clock.now()),
                                 m_navigation.page());
}

bool MainModel::readOnly(Page page) const
{
    static constexpr std::array systemPages = {
        Page::schedule, Page::engagement, Page::stats, Page::connections, Page::general};
    // Without `filmPreview` no page is read-only, whatever the list holds.
    return m_services.filmPreview
           && std::find(systemPages.begin(), systemPages.end(), page) != systemPages.end();
}

std::optional<QString> MainModel::bannerNotice() const
{
    const std::optional<Page>& page = m_navigation.page();
    // A settings save that failed is said on every page, or it would go unseen; the code page says it itself.
    if (bannerNoticeIsFailure() && page != Page::emergency) {
        return m_settingsDraft.notice();
    }
    // Other notices show on these two pages only. A failure on the code page also gets this far
    // and returns nothing, which leaves the telling to that page.
    if (page != Page::ritual && page != Page::schedule) {
        return std::nullopt;
    }
    return m_settingsDraft.notice();
}

bool MainModel::bannerNoticeIsFailure() const
{
    // A failure is recognised by its text, so the notice must be set from
    // `SettingsSaveFailure::text()` itself; an absent notice compares as different.
    return m_settingsDraft.notice() == SettingsSaveFailure::text();
}

MainModel::~MainModel() = default;

std::optional<Engagement> MainModel::readEngagement() const
{
    return Engagement::load(Engagement::fileURL(m_services.paths), m_services.ignoreEngagementFile);
}

void MainModel::showPreview(const std::vector<Step>& steps,
                            const QString& title,
                            const LockLook& look,
                            int required)
{
    auto* model = new LockModel(m_services.clock, m_services.zone, m_services.fullName);
    // With 5 steps, a `required` of 3 stays 3, while 0, -1, 5 and 8 all become 5.
    const int count = static_cast<int>(steps.size());
    model->setSteps(steps);
    // 0, or a count at or above the number of steps, asks for every step.
    model->setRequired(required > 0 && required < count ? required : count);
    model->setIsPreview(true);
    model->setIsTest(true);
    model->setLook(look);
    // Any background other than exactly "light" gives the dark scheme.
    model->setScheme(look.background == u"light" ? LockModel::ColorScheme::light
                                                 : LockModel::ColorScheme::dark);
    model->setPreviewJourney(std::make_unique<PreviewJourney>(*model, m_services.clock, true));
    m_looks.setPreviewTitle(title);
    // Comes last, so whatever reacts to the new preview finds the model set up and the title
    // already in place.
    m_sheets.setPreview(model);
}

void MainModel::openZoneMap()
{
    // Starts from the draft's zone, which may not be saved yet. The editor is set before the sheet
    // is opened, so the sheet has one to show.
    m_sheets.setZoneEditor(
        new ZoneEditor(m_settingsDraft.draft().vacationZone,
                       ZoneEditor::Services{m_services.clock, m_services.location, m_services.geocoder}));
    m_sheets.setZoneSheet(true);
}

void MainModel::didNavigate(std::optional<Page> page)
{
    m_settingsDraft.setNotice(std::nullopt);
    if (page) {
        const QString id = Pages::id(*page);
        // A page reached from a search result keeps its stage: the page follows the result's anchor.
        const std::optional<SettingsSearch::Target>& target = m_navigation.searchTarget();
        // With a search target on the schedule page, going there keeps its stage; going to any
        // other page starts that one at 0.
        const bool ledBySearch = target && target->page == id;
        if (!ledBySearch) {
            m_navigation.setPageFlow(*page, 0);
            if (*page == Page::lockScreen) {
                m_looks.setLockFlowStep(0);
                m_looks.setLockDetailStep(0);
            }
        }
    }
    m_ritualEditor.setFolderMessage(std::nullopt);
    // Going between the ritual and the templates keeps the chosen folder and the composer's state.
    // Any other page, or none, clears them.
    if (!sharesFolder(page)) {
        m_ritualEditor.setFolderID(std::nullopt);
        m_ritualEditor.setComposerPanel(std::nullopt);
        m_ritualEditor.setComposerAdvanced(false);
    }
    m_commitment.setEngagement(readEngagement());
}

bool MainModel::sharesFolder(std::optional<Page> page)
{
    // An empty `page` equals neither value, so having no page counts as leaving the folder.
    return page == Page::ritual || page == Page::templates;
}

void MainModel::didSelectFolder()
{
    // The previous folder's panel and steps must not carry over to the new one, so everything goes
    // back to its start. The folder's ID is left alone: it is the selection just made.
    m_ritualEditor.setComposerAdvanced(false);
    m_ritualEditor.setComposerPanel(std::nullopt);
    m_ritualEditor.setFolderFlowStep(0);
    m_ritualEditor.setFolderOptionsStep(0);
    m_navigation.setPageFlow(Page::ritual, 0);
}

void MainModel::setNextAction(QObject* model)
{
    // The same object again is no change, so nothing is emitted.
    if (m_nextAction.data() == model) {
        return;
    }
    m_nextAction = model;
    emit nextActionChanged();
}
