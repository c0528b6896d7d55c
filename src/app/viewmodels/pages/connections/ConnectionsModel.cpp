/*
 * Drives a small flow over a chosen tool and a stage from 0 to 2, and gathers the signals of the
 * store and the window's state into `changed`. The helper objects for settings, guide, evidence,
 * webhook test and keys are created once in the constructor and handed out by reference. A forced
 * capture tool or stage masks the user's own choice when read, without overwriting it. `sections`
 * turns a tool and a stage into the list of blocks to draw and depends on nothing but its
 * arguments.
 */
#include "app/viewmodels/pages/connections/ConnectionsModel.h"

#include "app/viewmodels/shared/ConnectionEvidence.h"
#include "app/viewmodels/shared/ConnectionGuide.h"
#include "app/viewmodels/shared/KeySection.h"
#include "app/viewmodels/shared/ReviewKeyCheck.h"
#include "app/viewmodels/shared/WebhookTester.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/WindowPolicy.h"
#include "core/store/Store.h"

using namespace Qt::StringLiterals;

ConnectionsModel::ConnectionsModel(PageContext& context, const WindowPolicy& policy, QObject* parent)
    : PageModel(context, parent)
{
    follow(&context.store, &Store::configChanged);
    follow(&context.store, &Store::connectionLogChanged);
    follow(&context.store, &Store::connectionLogWriteFailedChanged);
    follow(&context.store, &Store::credentialErrorChanged);
    follow(&context.store, &Store::cloudRecoveryBlockedChanged);
    follow(&context.model.settingsDraft(), &SettingsDraft::draftChanged);
    follow(&context.model.connections(), &ConnectionsState::showKeyChanged);
    follow(&context.model.connections(), &ConnectionsState::webhookStatusChanged);
    follow(&context.model.connections(), &ConnectionsState::webhookRequestChanged);
    follow(&context.store, &Store::anthropicModelsChanged);
    follow(&context.model.journalReview(), &JournalReviewState::aiLoadingChanged);
    follow(&context.model.journalReview(), &JournalReviewState::aiReviewChanged);
    m_settings = new ConnectionSettings(context, this);
    m_guide = new ConnectionGuide(this);
    connect(m_guide, &ConnectionGuide::changed, this, &ConnectionsModel::changed);
    // Created before the evidence, which is built from `*m_webhook`; in the other order that would
    // dereference a null pointer. Like the other helpers it has this page as its Qt parent, which
    // deletes it.
    m_webhook = new WebhookTester(context, policy, this);
    m_evidence = new ConnectionEvidence(context, *m_webhook, this);
    m_key = new KeySection(context, this);
    m_reviewKey = new ReviewKeyCheck(context, this);
}

ConnectionsModel::~ConnectionsModel() = default;

// The flow --------------------------------------------------------------------------------------------------

int ConnectionsModel::displayStage() const
{
    // The clamp matters for the forced stage, which setCapture() stores unchecked: 5 reads as 2
    // and -1 as 0.
    return std::clamp(m_captureStage.value_or(m_stage), 0, 2);
}

std::optional<SetupTool> ConnectionsModel::activeTool() const
{
    // An id that names no tool is ignored, and the user's own choice shows through.
    if (m_captureTool) {
        if (const std::optional<SetupTool> forced = SetupTools::fromId(*m_captureTool)) {
            return forced;
        }
    }
    return m_selected;
}

void ConnectionsModel::setCapture(std::optional<int> stage, std::optional<QString> tool)
{
    // Passing two empty optionals ends the capture, and the page returns to the tool and stage
    // held in m_selected and m_stage.
    m_captureStage = stage;
    m_captureTool = std::move(tool);
    emit changed();
}

void ConnectionsModel::choose(SetupTool tool)
{
    // A newly chosen tool starts at the first stage, even if the previous one was left at its
    // summary.
    m_selected = tool;
    m_stage = 0;
    emit changed();
}

void ConnectionsModel::showAllTools()
{
    m_selected.reset();
    m_stage = 0;
    emit changed();
}

void ConnectionsModel::back()
{
    // From the first stage, going back leaves the tool for the grid; m_stage is then already 0, so
    // the next tool opens at its start.
    if (m_stage < 1) {
        m_selected.reset();
    } else {
        --m_stage;
    }
    emit changed();
}

void ConnectionsModel::forward()
{
    // The stage goes 0, 1, 2, and one more step from the summary drops the tool and returns to 0,
    // so m_stage stays within range without a clamp.
    if (m_stage > 1) {
        m_selected.reset();
        m_stage = 0;
    } else {
        ++m_stage;
    }
    emit changed();
}

void ConnectionsModel::backToConfigure()
{
    m_stage = 0;
    emit changed();
}

QStringList ConnectionsModel::stageNames()
{
    return {tr("Configurer"), tr("Vérifier"), tr("Résumé")};
}

QString ConnectionsModel::stageHint(int stage)
{
    switch (std::clamp(stage, 0, 2)) {
    case 0:
        return tr("Ajoute les informations demandées pour cet outil.");
    case 1:
        return tr("Lance la vérification et lis son résultat.");
    default:
        return tr("Relis ce qui est configuré et ce qui reste à vérifier.");
    }
}

QString ConnectionsModel::forwardTitle() const
{
    return displayStage() == 2 ? tr("Terminer") : tr("Suivant");
}

void ConnectionsModel::followSearch()
{
    MainModel& main = context().model;
    const std::optional<SettingsSearch::Target>& target = main.navigation().searchTarget();
    // Every early return leaves the target in place, so a search meant for another page, or for an
    // anchor that is not a tool, is not swallowed here.
    if (!target || target->page != u"connections"_s || !target->anchor) {
        return;
    }
    const std::optional<SetupTool> tool = SetupTools::fromId(*target->anchor);
    if (!tool) {
        return;
    }
    // `target` refers to the navigation's own value, so it must not be read after
    // setSearchTarget() clears it below; `tool` is a separate copy and stays valid.
    m_selected = tool;
    m_stage = 0;
    main.navigation().setSearchTarget(std::nullopt);
    emit changed();
}

// What each stage holds
// ---------------------------------------------------------------------------------------

std::vector<ConnectionsModel::Section>
ConnectionsModel::sections(SetupTool tool, int stage, bool lifeOSEnabled)
{
    // These three tools show the same single block at every stage, so the stage is not looked at.
    if (tool == SetupTool::todoist || tool == SetupTool::things || tool == SetupTool::reminders) {
        return {Section::taskConnector};
    }
    const bool hasKind = SetupTools::kind(tool).has_value();
    if (stage == 1) {
        if (tool == SetupTool::api) {
            return {Section::apiKeyCheck};
        }
        std::vector<Section> check{Section::diagnosticsWithActions};
        if (tool == SetupTool::lifeos) {
            check.push_back(Section::lifeOSOverview);
        }
        return check;
    }
    if (stage == 0) {
        return {Section::configuration};
    }
    // Reached for any stage other than 0 and 1. The order of the pushes is the order on screen,
    // with the note last: the webhook tool gets its diagnostics if it has a kind, then the sent
    // data, then the note.
    std::vector<Section> summary;
    if (hasKind) {
        summary.push_back(Section::diagnostics);
    }
    if (tool == SetupTool::lifeos && lifeOSEnabled) {
        summary.push_back(Section::lifeOSHistory);
    }
    if (tool == SetupTool::icloud) {
        summary.push_back(Section::cloudRecovery);
    }
    if (tool == SetupTool::webhook || tool == SetupTool::api) {
        summary.push_back(Section::sentData);
    }
    summary.push_back(Section::summaryNote);
    return summary;
}

QString ConnectionsModel::summaryNote()
{
    return tr(
        "Ce résumé affiche les résultats enregistrés. Une clé ou une autorisation valide ne prouve pas la "
        "réception d’un envoi.");
}

QString ConnectionsModel::taskConnectorText()
{
    return tr("Cet outil se règle avec les listes de tâches de tes zelmars.");
}
