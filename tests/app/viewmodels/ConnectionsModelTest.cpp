#include "app/viewmodels/pages/connections/ConnectionsModel.h"

#include <QTimer>

#include <gtest/gtest.h>

#include "app/viewmodels/shared/ConnectionEvidence.h"
#include "app/viewmodels/shared/ConnectionGuide.h"
#include "app/viewmodels/shared/KeySection.h"
#include "app/viewmodels/shared/ReviewKeyCheck.h"
#include "app/viewmodels/shared/WebhookTester.h"
#include "app/viewmodels/window/WindowPolicy.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;
using Section = ConnectionsModel::Section;

namespace {

class ConnectionsModelTest : public PageFixture
{
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        context->webhookAddress = [](const Config& config) -> std::optional<QUrl> {
            const QUrl url(config.webhookURL.trimmed());
            if (url.scheme() == u"https"_s || (url.scheme() == u"http"_s && url.host() == u"localhost"_s)) {
                return url;
            }
            return std::nullopt;
        };
        context->postWebhookSample = [this](const QUrl& address,
                                            const QString& key,
                                            QObject*,
                                            std::function<void(bool, QString, std::optional<int>)> done) {
            posts.push_back({address, key});
            replies.push_back(done);
            pending = std::move(done);
        };
        connections = std::make_unique<ConnectionsModel>(*context, context->policy());
    }

    void record(ConnectionKind kind, const QString& operation, bool success, const QString& code)
    {
        ASSERT_TRUE(store->recordConnection(kind, operation, success, code));
        fakeClock.advance(std::chrono::minutes(1));
    }

    std::vector<std::pair<QUrl, QString>> posts;
    std::function<void(bool, QString, std::optional<int>)> pending;
    /// Every send's answer, in the order sent.
    std::vector<std::function<void(bool, QString, std::optional<int>)>> replies;
    std::unique_ptr<ConnectionsModel> connections;
};

TEST_F(ConnectionsModelTest, ToolsAreElevenInGridOrderAndNamedExactly)
{
    QStringList ids;
    for (const SetupTool tool : SetupTools::all) {
        ids << SetupTools::id(tool);
        EXPECT_EQ(SetupTools::fromId(SetupTools::id(tool)), tool);
    }
    EXPECT_EQ(ids.join(u','),
              u"icloud,lifeos,obsidian,notes,things,todoist,reminders,webhook,partner,claude,api"_s);
    EXPECT_EQ(SetupTools::fromId(u"Todoist"), std::nullopt);
    EXPECT_EQ(SetupTools::kind(SetupTool::webhook), ConnectionKind::webhook);
    EXPECT_EQ(SetupTools::kind(SetupTool::things), std::nullopt);
    EXPECT_EQ(SetupTools::kind(SetupTool::api), std::nullopt);
}

TEST_F(ConnectionsModelTest, TheFlowWalksThreeStagesAndReturnsToTheGrid)
{
    EXPECT_FALSE(connections->activeTool());
    connections->choose(SetupTool::webhook);
    EXPECT_EQ(connections->displayStage(), 0);
    connections->forward();
    connections->forward();
    EXPECT_EQ(connections->displayStage(), 2);
    EXPECT_EQ(connections->forwardTitle(), u"Terminer"_s);
    connections->forward();
    EXPECT_FALSE(connections->activeTool());
    connections->choose(SetupTool::lifeos);
    EXPECT_EQ(connections->displayStage(), 0);
    EXPECT_EQ(connections->forwardTitle(), u"Suivant"_s);

    // Back from the first stage goes to the grid; the configure action goes back to the first stage.
    connections->forward();
    connections->back();
    EXPECT_EQ(connections->displayStage(), 0);
    connections->back();
    EXPECT_FALSE(connections->activeTool());
    connections->choose(SetupTool::api);
    connections->forward();
    connections->forward();
    connections->backToConfigure();
    EXPECT_EQ(connections->displayStage(), 0);
    EXPECT_EQ(connections->activeTool(), SetupTool::api);
    connections->showAllTools();
    EXPECT_FALSE(connections->activeTool());

    // Forced captures: the stage is clamped, an unknown tool falls back to the choice.
    struct Capture
    {
        std::optional<int> stage;
        std::optional<QString> tool;
        int shownStage;
        std::optional<SetupTool> shownTool;
    };

    connections->choose(SetupTool::obsidian);
    for (const Capture& c : std::vector<Capture>{{5, u"things"_s, 2, SetupTool::things},
                                                 {-1, u"nothing"_s, 0, SetupTool::obsidian},
                                                 {1, std::nullopt, 1, SetupTool::obsidian}}) {
        connections->setCapture(c.stage, c.tool);
        EXPECT_EQ(connections->displayStage(), c.shownStage);
        EXPECT_EQ(connections->activeTool(), c.shownTool);
    }
}

TEST_F(ConnectionsModelTest, ASearchThatNamesAToolOpensItAndIsCleared)
{
    struct Case
    {
        QString page;
        QString anchor;
        std::optional<SetupTool> opened;
    };

    for (const Case& c : std::vector<Case>{{u"connections"_s, u"todoist"_s, SetupTool::todoist},
                                           {u"connections"_s, u"Todoist"_s, std::nullopt},
                                           {u"connections"_s, u"connections"_s, std::nullopt},
                                           {u"general"_s, u"webhook"_s, std::nullopt}}) {
        connections->showAllTools();
        model->navigation().setSearchTarget(SettingsSearch::Target{u"x"_s, c.page, c.anchor, u"t"_s});
        connections->followSearch();
        EXPECT_EQ(connections->activeTool(), c.opened) << c.anchor.toStdString();
        EXPECT_EQ(model->navigation().searchTarget().has_value(), !c.opened) << c.anchor.toStdString();
    }
}

TEST_F(ConnectionsModelTest, EachStageHoldsTheSectionsOfItsTool)
{
    struct Case
    {
        SetupTool tool;
        int stage;
        bool lifeOS;
        std::vector<Section> sections;
    };

    const std::vector<Case> cases = {
        {SetupTool::webhook, 0, false, {Section::configuration}},
        {SetupTool::webhook, 1, false, {Section::diagnosticsWithActions}},
        {SetupTool::webhook, 2, false, {Section::diagnostics, Section::sentData, Section::summaryNote}},
        {SetupTool::api, 1, false, {Section::apiKeyCheck}},
        {SetupTool::api, 2, false, {Section::sentData, Section::summaryNote}},
        {SetupTool::lifeos, 1, false, {Section::diagnosticsWithActions, Section::lifeOSOverview}},
        {SetupTool::lifeos, 2, false, {Section::diagnostics, Section::summaryNote}},
        {SetupTool::lifeos, 2, true, {Section::diagnostics, Section::lifeOSHistory, Section::summaryNote}},
        {SetupTool::icloud, 5, false, {Section::diagnostics, Section::cloudRecovery, Section::summaryNote}},
        {SetupTool::icloud, -1, false, {Section::diagnostics, Section::cloudRecovery, Section::summaryNote}},
        {SetupTool::todoist, 1, false, {Section::taskConnector}},
        {SetupTool::reminders, 2, false, {Section::taskConnector}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ConnectionsModel::sections(c.tool, c.stage, c.lifeOS), c.sections)
            << SetupTools::id(c.tool).toStdString() << " " << c.stage;
    }
}

TEST_F(ConnectionsModelTest, EvidenceShowsEachStageFromTheLog)
{
    // An empty log: nothing verified, and the copies are kept out of sight until a pruning was tried.
    std::vector<ConnectionEvidence::Stage> icloud = connections->evidence().stages(ConnectionKind::icloud);
    ASSERT_EQ(icloud.size(), 1U);
    EXPECT_EQ(icloud[0].status, u"Non vérifié"_s);
    EXPECT_TRUE(icloud[0].line.isEmpty());

    // The newer of a copy and a verification wins; a failed pruning stays until another pruning.
    record(ConnectionKind::icloud, u"copy"_s, true, u"ok"_s);
    EXPECT_TRUE(
        connections->evidence().stages(ConnectionKind::icloud)[0].line.startsWith(u"Sauvegarde locale · "_s));
    record(ConnectionKind::icloud, u"cleanup"_s, false, u"storage"_s);
    record(ConnectionKind::icloud, u"verify"_s, true, u"ok"_s);
    icloud = connections->evidence().stages(ConnectionKind::icloud);
    ASSERT_EQ(icloud.size(), 2U);
    EXPECT_EQ(icloud[0].status, u"Vérifiée"_s);
    EXPECT_TRUE(icloud[0].line.startsWith(u"Vérification de copie · "_s));
    EXPECT_EQ(icloud[1].status, u"Échec"_s);
    EXPECT_EQ(connections->evidence().readiness(ConnectionKind::icloud),
              ConnectionReadiness::disabled);  // switch off

    // A failed post after a success: the failure sentence, the advice and the last success.
    record(ConnectionKind::webhook, u"send"_s, true, u"ok"_s);
    record(ConnectionKind::webhook, u"send"_s, false, u"refused"_s);
    const std::vector<ConnectionEvidence::Stage> webhook =
        connections->evidence().stages(ConnectionKind::webhook);
    ASSERT_EQ(webhook.size(), 1U);
    EXPECT_TRUE(webhook[0].failed);
    EXPECT_EQ(webhook[0].status, u"Échec"_s);
    EXPECT_TRUE(webhook[0].line.startsWith(u"Envoi · "_s));
    EXPECT_EQ(webhook[0].failure, u"Le service a refusé la demande. Vérifie la clé et les droits."_s);
    EXPECT_EQ(webhook[0].remedy, ConnectionReadinesses::remedy(ConnectionKind::webhook, u"refused"));
    EXPECT_FALSE(webhook[0].lastSuccess.isEmpty());

    // A partial day read shows its own sentence under the LifeOS reading stage.
    record(ConnectionKind::lifeos, u"read"_s, false, u"partial"_s);
    const std::vector<ConnectionEvidence::Stage> lifeos =
        connections->evidence().stages(ConnectionKind::lifeos);
    ASSERT_EQ(lifeos.size(), 3U);
    EXPECT_EQ(lifeos[0].status, u"Non vérifié"_s);
    EXPECT_TRUE(lifeos[1].line.startsWith(u"Lecture LifeOS · "_s));
    EXPECT_TRUE(lifeos[1].failure.startsWith(u"Aperçu partiel"_s));
    EXPECT_TRUE(lifeos[1].lastSuccess.isEmpty());
}

TEST_F(ConnectionsModelTest, LabelsAndFailureSentencesCoverEveryCode)
{
    EXPECT_EQ(ConnectionEvidence::operationLabel(u"folder-test"), u"Test du dossier"_s);
    EXPECT_EQ(ConnectionEvidence::operationLabel(u"send"), u"Envoi"_s);
    EXPECT_EQ(ConnectionEvidence::operationLabel(u"anything"), u"Envoi"_s);
    const QString general =
        u"L’opération n’a pas été confirmée. Consulte le détail de la connexion avant de réessayer."_s;
    for (const QString& code :
         {u"storage"_s, u"ok"_s, u"invalid-response"_s, u"missing-model"_s, u"Network"_s}) {
        EXPECT_EQ(ConnectionEvidence::failureText(code), general) << code.toStdString();
    }
    EXPECT_EQ(ConnectionEvidence::failureText(u"network"), u"Pas de réponse réseau. Tu peux réessayer."_s);
    EXPECT_EQ(ConnectionEvidence::failureText(u"rate-limit"),
              u"Le service limite temporairement les demandes."_s);
}

TEST_F(ConnectionsModelTest, TheLifeOSKeyAndDestinationFollowTheDraftedSwitch)
{
    configure([](Config& c) { c.lifeOSEnabled = true; });
    for (const bool on : {false, true}) {
        connections->settings().set(&Config::lifeOSEnabled, on);
        EXPECT_EQ(connections->settings().lifeOSEditable(), on);
    }
}

TEST_F(ConnectionsModelTest, TheReviewKeyIsCheckedOnceTypedAndItsModelsFillThePicker)
{
    ReviewKeyCheck& review = connections->reviewKey();
    EXPECT_FALSE(review.canCheck());
    EXPECT_FALSE(review.pickerShown());
    using Entries = std::vector<std::pair<QString, QString>>;
    EXPECT_EQ(review.pickerEntries(), (Entries{{u"Choisir un modèle"_s, QString()}}));

    connections->settings().setText(&Config::anthropicKey, u"sk-ant-x"_s);
    EXPECT_TRUE(review.canCheck());
    store->setAnthropicModels({u"modele-b"_s, u"modele-a"_s});
    EXPECT_TRUE(review.pickerShown());
    EXPECT_EQ(review.pickerEntries(),
              (Entries{{u"Choisir un modèle"_s, QString()},
                       {u"modele-b"_s, u"modele-b"_s},
                       {u"modele-a"_s, u"modele-a"_s}}));
}

TEST_F(ConnectionsModelTest, ConfiguredAndReadinessFollowTheStoredSettings)
{
    configure([](Config& c) {
        c.lifeOSEnabled = true;
        c.webhookURL = u"http://example.org/hook"_s;
    });
    EXPECT_FALSE(connections->evidence().configured(ConnectionKind::lifeos));
    EXPECT_EQ(connections->evidence().readiness(ConnectionKind::lifeos), ConnectionReadiness::incomplete);
    EXPECT_FALSE(connections->evidence().configured(ConnectionKind::webhook));
    configure([](Config& c) {
        c.lifeOSKey = u"k"_s;
        c.webhookURL = u"https://example.org/hook"_s;
    });
    EXPECT_TRUE(connections->evidence().configured(ConnectionKind::lifeos));
    EXPECT_TRUE(connections->evidence().configured(ConnectionKind::webhook));
    EXPECT_EQ(connections->evidence().readiness(ConnectionKind::webhook), ConnectionReadiness::needsCheck);
    // The copy switch on without a synced folder: blocked and not configured, with the folder sentence.
    configure([](Config& c) { c.iCloudBackup = true; });
    EXPECT_FALSE(connections->evidence().configured(ConnectionKind::icloud));
    EXPECT_EQ(connections->evidence().readiness(ConnectionKind::icloud), ConnectionReadiness::attention);
    EXPECT_TRUE(connections->evidence().cardMessage(ConnectionKind::icloud).warning);
    // The programs of Notes and Messages do not exist here: their cards say so and offer no test.
    EXPECT_EQ(
        connections->evidence().cardMessage(ConnectionKind::notes).text,
        u"Pas disponible sur ce système : le programme que pilote cette connexion n'existe pas ici. Ton "
        u"réglage reste dans le fichier de réglages."_s);
    EXPECT_TRUE(ConnectionEvidence::tests(ConnectionKind::partner).empty());
}

TEST_F(ConnectionsModelTest, TheKeyIsMaskedUnlessShortOrShown)
{
    struct Case
    {
        QString key;
        bool shown;
        QString expected;
    };

    const QString bullets(16, QChar(0x2022));
    for (const Case& c : std::vector<Case>{{u""_s, false, u""_s},
                                           {u"12345678"_s, false, u"12345678"_s},
                                           {u"123456789"_s, false, u"12345678"_s + bullets},
                                           {QString(36, u'a'), false, QString(8, u'a') + bullets},
                                           {u"123456789"_s, true, u"123456789"_s}}) {
        connections->settings().setText(&Config::apiKey, c.key);
        model->connections().setShowKey(c.shown);
        EXPECT_EQ(connections->keySection().masked(), c.expected) << c.key.toStdString();
        EXPECT_EQ(connections->keySection().key(), c.key);
    }
    connections->keySection().regenerate();
    EXPECT_NE(connections->keySection().key(), u"123456789"_s);
    EXPECT_GE(connections->keySection().key().size(), 9);
}

TEST_F(ConnectionsModelTest, AWebhookTestSavesRecordsAndDropsALateAnswer)
{
    // No usable address: nothing is sent.
    connections->settings().setText(&Config::webhookURL, u"http://example.org/x"_s);
    EXPECT_FALSE(connections->webhook().usable());
    connections->webhook().test();
    EXPECT_TRUE(posts.empty());

    connections->settings().setText(&Config::webhookURL, u"https://example.org/x"_s);
    connections->settings().setText(&Config::apiKey, u"cle-1"_s);
    connections->webhook().test();
    ASSERT_EQ(posts.size(), 1U);
    EXPECT_EQ(store->config().webhookURL, u"https://example.org/x"_s);  // saved before sending
    EXPECT_EQ(posts[0].second, u"cle-1"_s);
    EXPECT_EQ(connections->webhook().status(), u"Envoi…"_s);
    connections->webhook().test();  // one test at a time
    EXPECT_EQ(posts.size(), 1U);
    pending(false, u"refused"_s, 404);
    EXPECT_EQ(connections->webhook().status(), u"HTTP 404"_s);
    EXPECT_FALSE(connections->webhook().running());
    ASSERT_TRUE(store->connectionLog().latest(ConnectionKind::webhook, {u"send"_s}));
    EXPECT_EQ(store->connectionLog().latest(ConnectionKind::webhook, {u"send"_s})->code, u"refused"_s);

    // A transport failure reads as a connection failure.
    connections->webhook().test();
    pending(false, u"network"_s, std::nullopt);
    EXPECT_EQ(connections->webhook().status(), u"Échec de connexion : réessaie plus tard."_s);

    // A new key stored while the test runs: the answer proves nothing and is dropped.
    connections->webhook().test();
    configure([](Config& c) { c.apiKey = u"cle-2"_s; });
    const ConnectionLog before = store->connectionLog();
    pending(true, u"ok"_s, 200);
    EXPECT_EQ(connections->webhook().status(), std::nullopt);
    EXPECT_EQ(store->connectionLog(), before);

    // The example of the diagnostics follows the same rule.
    connections->webhook().sendExample();
    configure([](Config& c) { c.webhookURL = u"https://example.org/y"_s; });
    const ConnectionLog afterEdit = store->connectionLog();
    pending(true, u"ok"_s, 200);
    EXPECT_EQ(store->connectionLog(), afterEdit);
    connections->webhook().sendExample();
    pending(true, u"ok"_s, 200);
    EXPECT_EQ(store->connectionLog().latest(ConnectionKind::webhook, {u"send"_s})->code, u"ok"_s);
}

TEST_F(ConnectionsModelTest, TheClassicTesterSendsEachPressAndSaysADroppedResultWasForAnOlderAddress)
{
    // The film layout forgets a test in flight when the address changes: its answer shows nothing.
    connections->settings().setText(&Config::webhookURL, u"https://example.org/x"_s);
    connections->webhook().test();
    connections->settings().setText(&Config::webhookURL, u"https://example.org/w"_s);
    pending(true, u"ok"_s, 200);
    EXPECT_EQ(connections->webhook().status(), std::nullopt);

    model->setWindowStyle(WindowStyle::classic);
    WebhookTester classic(*context, WindowPolicy::of(WindowStyle::classic));
    connections->settings().setText(&Config::webhookURL, u"https://example.org/x"_s);
    replies.clear();

    // Each press sends; the answers show in the order they come, each one recorded.
    classic.test();
    ASSERT_EQ(classic.status(), u"Envoi…"_s);
    EXPECT_TRUE(classic.canTest());
    classic.test();
    ASSERT_EQ(replies.size(), 2U);
    replies[1](true, u"ok"_s, 204);
    EXPECT_EQ(classic.status(), u"HTTP 204"_s);
    replies[0](false, u"refused"_s, 500);
    EXPECT_EQ(classic.status(), u"HTTP 500"_s);
    EXPECT_EQ(store->connectionLog().latest(ConnectionKind::webhook, {u"send"_s})->code, u"refused"_s);

    // An edit leaves the last result.
    connections->settings().setText(&Config::webhookURL, u"https://example.org/y"_s);
    EXPECT_EQ(classic.status(), u"HTTP 500"_s);

    // The address changes while the test runs: "Envoi…" stays, then the answer says it came too late,
    // unrecorded.
    classic.test();
    configure([](Config& c) { c.webhookURL = u"https://example.org/z"_s; });
    EXPECT_EQ(classic.status(), u"Envoi…"_s);
    const ConnectionLog before = store->connectionLog();
    replies.back()(true, u"ok"_s, 200);
    EXPECT_EQ(classic.status(), u"Ce test visait une ancienne adresse ou clé : renvoie-le."_s);
    EXPECT_FALSE(classic.running());
    EXPECT_EQ(store->connectionLog(), before);

    // A late answer for an older address leaves a newer test's line alone.
    classic.test();
    const std::size_t older = replies.size() - 1;
    configure([](Config& c) { c.apiKey = u"cle-2"_s; });
    classic.test();
    replies.back()(true, u"ok"_s, 201);
    EXPECT_EQ(classic.status(), u"HTTP 201"_s);
    replies[older](true, u"ok"_s, 200);
    EXPECT_EQ(classic.status(), u"HTTP 201"_s);
}

TEST_F(ConnectionsModelTest, ChoosingAnObsidianFolderSwitchesTheNoteOn)
{
    EXPECT_EQ(connections->settings().obsidianFolderName(), u"Aucun"_s);
    // Asked through the window's dialogs; a cancelled choice changes nothing.
    dialogs.fileNow = QString();
    connections->settings().askObsidianFolder();
    ASSERT_EQ(dialogs.files.size(), 1U);
    EXPECT_EQ(dialogs.files[0].title, u"Choisis le dossier où Obsidian range tes notes du jour."_s);
    EXPECT_FALSE(connections->settings().draft().obsidianEnabled);
    connections->settings().chooseObsidianFolder(QString());
    EXPECT_FALSE(connections->settings().draft().obsidianEnabled);
    dialogs.fileNow = u"/home/camille/Coffre/Notes/"_s;
    connections->settings().askObsidianFolder();
    EXPECT_TRUE(connections->settings().draft().obsidianEnabled);
    EXPECT_EQ(connections->settings().obsidianFolderName(), u"Notes"_s);
    // The next question opens at the folder chosen.
    connections->settings().askObsidianFolder();
    EXPECT_EQ(dialogs.files.back().suggested, u"/home/camille/Coffre/Notes/"_s);
}

TEST_F(ConnectionsModelTest, TheGuideOpensOneCardAtATime)
{
    for (const ConnectionKind kind : ConnectionKinds::all) {
        const ConnectionGuide::Texts texts = ConnectionGuide::texts(kind);
        EXPECT_FALSE(texts.purpose.isEmpty());
        EXPECT_EQ(texts.steps.size(), 3);
        EXPECT_FALSE(texts.privacy.isEmpty());
        EXPECT_FALSE(texts.test.isEmpty());
    }
    connections->guide().toggle(ConnectionKind::webhook);
    connections->guide().toggle(ConnectionKind::lifeos);
    EXPECT_EQ(connections->guide().open(), ConnectionKind::lifeos);
    connections->guide().toggle(ConnectionKind::lifeos);
    EXPECT_EQ(connections->guide().open(), std::nullopt);
}

}  // namespace
