#include "app/views/film/connections/ConnectionsPage.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "app/theme/AppPalette.h"
#include "app/viewmodels/shared/ConnectionGuide.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/FlowControls.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/ConnectionStatusCard.h"
#include "app/views/shared/RitualPageFlow.h"
#include "support/ReadableText.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

class ConnectionsPageTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        context->webhookAddress = [](const Config& config) -> std::optional<QUrl> {
            const QUrl url(config.webhookURL.trimmed());
            return url.scheme() == u"https"_s ? std::optional<QUrl>(url) : std::nullopt;
        };
        context->webhookSample = [] {
            return QByteArray(R"({"day":"2026-03-27","entries":[{"title":"Intention du jour"}],"streak":3})");
        };
        context->postWebhookSample = [this](const QUrl&,
                                            const QString& key,
                                            QObject*,
                                            std::function<void(bool, QString, std::optional<int>)> done) {
            sentKeys << key;
            pending = std::move(done);
        };
        page = open<ConnectionsPage>(Page::connections);
        ASSERT_NE(page, nullptr);
    }

    void pick(SetupTool tool)
    {
        QTest::mouseClick(page->toolCards()[static_cast<size_t>(tool)], Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(page->screens().currentIndex(), 1);
    }

    void next()
    {
        QTest::mouseClick(&page->forwardButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    QStringList sentKeys;
    std::function<void(bool, QString, std::optional<int>)> pending;
    ConnectionsPage* page = nullptr;
};

TEST_F(ConnectionsPageTest, AToolWalksItsStagesFromTheGridAndBack)
{
    EXPECT_EQ(frame->pageWidget(Page::connections), page);
    EXPECT_EQ(page->screens().currentIndex(), 0);
    ASSERT_EQ(page->toolCards().size(), 11U);
    pick(SetupTool::webhook);
    EXPECT_EQ(page->header().heading().text(), u"Configurer"_s);
    EXPECT_EQ(page->hint().text(), u"Ajoute les informations demandées pour cet outil."_s);

    // The address is typed into the draft, which the window saves; the test posts the stored key.
    auto* address = page->control<QLineEdit>(u"webhookAddress"_s);
    ASSERT_NE(address, nullptr);
    auto* send = page->control<QPushButton>(u"webhookTest"_s);
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->isEnabled());
    QTest::keyClicks(address, u"https://example.org/hook"_s);
    EXPECT_TRUE(send->isEnabled());
    QTest::mouseClick(send, Qt::LeftButton);
    EXPECT_EQ(store->config().webhookURL, u"https://example.org/hook"_s);
    ASSERT_EQ(sentKeys.size(), 1);
    EXPECT_FALSE(send->isEnabled());
    pending(true, u"ok"_s, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->control<ToneLabel>(u"webhookStatus"_s)->text(), u"HTTP 200"_s);

    // The check stage shows the recorded answer; its example goes to the same address.
    next();
    EXPECT_EQ(page->header().heading().text(), u"Vérifier"_s);
    ASSERT_NE(page->control<QPushButton>(u"test-webhook-example"_s), nullptr);
    std::vector<ToneLabel*> statuses;
    for (auto* line : page->stageContent().findChildren<SymbolLine*>(u"stageStatus"_s)) {
        statuses.push_back(&line->label());
    }
    ASSERT_EQ(statuses.size(), 1U);
    EXPECT_EQ(statuses[0]->text(), u"Acceptée"_s);

    next();
    EXPECT_EQ(page->forwardButton().text(), u"Terminer"_s);
    ASSERT_NE(page->control<QWidget>(u"sentData"_s), nullptr);
    next();
    EXPECT_EQ(page->screens().currentIndex(), 0);

    // "Précédent" on the first stage and "Tous les outils" both return to the grid.
    pick(SetupTool::claude);
    QTest::mouseClick(&page->backButton(), Qt::LeftButton);
    EXPECT_EQ(page->screens().currentIndex(), 0);
    pick(SetupTool::obsidian);
    next();
    QTest::mouseClick(&page->allToolsButton(), Qt::LeftButton);
    EXPECT_EQ(page->screens().currentIndex(), 0);
}

TEST_F(ConnectionsPageTest, TheKeyRowMasksCopiesAndRegenerates)
{
    configure([](Config& c) { c.apiKey = u"abcdefgh-1234-5678"_s; });
    pick(SetupTool::api);
    auto* masked = page->control<ToneLabel>(u"maskedKey"_s);
    ASSERT_NE(masked, nullptr);
    EXPECT_EQ(masked->text(), u"abcdefgh"_s + QString(16, QChar(0x2022)));
    QTest::mouseClick(page->control<QPushButton>(u"copyKey"_s), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"abcdefgh-1234-5678"_s);
    QTest::mouseClick(page->control<QPushButton>(u"showKey"_s), Qt::LeftButton);
    EXPECT_EQ(masked->text(), u"abcdefgh-1234-5678"_s);
    QTest::mouseClick(page->control<QPushButton>(u"showKey"_s), Qt::LeftButton);
    QTest::mouseClick(page->control<QPushButton>(u"regenerateKey"_s), Qt::LeftButton);
    EXPECT_NE(model->settingsDraft().draft().apiKey, u"abcdefgh-1234-5678"_s);
    EXPECT_FALSE(masked->text().startsWith(u"abcdefgh"_s));
    QGuiApplication::clipboard()->clear();
}

TEST_F(ConnectionsPageTest, AFailedDeliveryReadsWhyAndLeadsBackToItsSettings)
{
    configure([](Config& c) { c.webhookURL = u"https://example.org/hook"_s; });
    ASSERT_TRUE(store->recordConnection(ConnectionKind::webhook, u"send"_s, true, u"ok"_s));
    fakeClock.advance(std::chrono::hours(1));
    // Shown, but not kept on disk: the stage says so once, over its card.
    blockWrites();
    ASSERT_FALSE(store->recordConnection(ConnectionKind::webhook, u"send"_s, false, u"refused"_s));
    pick(SetupTool::webhook);
    next();
    const QList<SymbolLine*> warnings = page->stageContent().findChildren<SymbolLine*>(u"logWarning"_s);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.front()->isVisible());
    EXPECT_EQ(warnings.front()->symbol().symbol(), u"exclamationmark.triangle"_s);
    EXPECT_EQ(warnings.front()->label().text(), ConnectionStatusCard::logWarningText());
    auto* failure = page->control<ToneLabel>(u"stageFailure"_s);
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->text(), u"Le service a refusé la demande. Vérifie la clé et les droits."_s);
    auto* fix = page->control<QPushButton>(u"fixConnection"_s);
    ASSERT_NE(fix, nullptr);
    QTest::mouseClick(fix, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->header().heading().text() == u"Configurer"_s; }));
}

TEST_F(ConnectionsPageTest, TheReviewBlockChecksTheKeyChoosesAModelAndPreparesTheSheet)
{
    QStringList tests;
    context->connectionTest = [&](const QString& test) {
        tests << test;
    };
    pick(SetupTool::claude);
    auto* check = page->control<QPushButton>(u"reviewKeyCheck"_s);
    auto* models = page->control<QComboBox>(u"reviewModel"_s);
    auto* run = page->control<QPushButton>(u"runReview"_s);
    ASSERT_NE(check, nullptr);
    ASSERT_NE(models, nullptr);
    ASSERT_NE(run, nullptr);
    EXPECT_FALSE(check->isEnabled());
    EXPECT_FALSE(models->isVisible());
    EXPECT_FALSE(run->isEnabled());

    // The check saves the draft first, so the key it checks is the one typed.
    Config config = model->settingsDraft().draft();
    config.anthropicKey = u"sk-ant-essai"_s;
    model->settingsDraft().setDraft(config);
    QCoreApplication::processEvents();
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(store->config().anthropicKey, u"sk-ant-essai"_s);
    EXPECT_EQ(tests, QStringList{u"claude-key"_s});

    store->setAnthropicModels({u"modele-a"_s, u"modele-b"_s});
    QCoreApplication::processEvents();
    ASSERT_TRUE(models->isVisible());
    ASSERT_EQ(models->count(), 3);
    EXPECT_EQ(models->itemText(0), u"Choisir un modèle"_s);
    EXPECT_FALSE(run->isEnabled());
    models->activated(2);
    EXPECT_EQ(model->settingsDraft().draft().anthropicModel, u"modele-b"_s);
    QCoreApplication::processEvents();
    ASSERT_TRUE(run->isEnabled());

    // Nothing leaves here: the button only proposes the week's text, which the sheet shows.
    QFile journal(store->journalPath());
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write(u"## 2026-03-26 — Matin\nHier, calme.\n"_s.toUtf8());
    journal.close();
    QTest::mouseClick(run, Qt::LeftButton);
    // The journal is read off the window's thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model->journalReview().reviewProposal().has_value(); }));
    EXPECT_TRUE(model->journalReview().reviewProposal()->text.contains(u"Hier, calme."_s));
    model->journalReview().setReviewProposal(std::nullopt);

    model->journalReview().setAiLoading(true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(run->isEnabled());
    model->journalReview().setAiLoading(false);
    model->journalReview().setAiReview(u"Une semaine régulière."_s);
    QCoreApplication::processEvents();
    auto* answer = page->control<ToneLabel>(u"reviewAnswer"_s);
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->isVisible());
    EXPECT_EQ(answer->text(), u"Une semaine régulière."_s);
}

TEST_F(ConnectionsPageTest, ScreenshotsOfTheGridGuideAndStagesInLightAndDark)
{
    configure([](Config& c) {
        c.webhookURL = u"https://example.org/hook"_s;
        c.apiKey = u"abcdefgh-1234-5678"_s;
        c.lifeOSEnabled = true;
    });
    ASSERT_TRUE(store->recordConnection(ConnectionKind::webhook, u"send"_s, true, u"ok"_s));
    fakeClock.advance(std::chrono::hours(1));
    ASSERT_TRUE(store->recordConnection(ConnectionKind::webhook, u"send"_s, false, u"network"_s));
    ASSERT_TRUE(store->recordConnection(ConnectionKind::lifeos, u"read"_s, false, u"partial"_s));
    model->connections().setWebhookStatus(u"HTTP 200"_s);
    for (const QSize& size : windowSizes(1000)) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            const QString look = dark ? u"dark"_s : u"light"_s;
            frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
            page->model().showAllTools();
            QCoreApplication::processEvents();
            EXPECT_TRUE(readsCleanly(*page, atSize(size, u"connections/grid-"_s + look)));
            QTest::mouseClick(page->guideHeaders()[2], Qt::LeftButton);
            // The page is made again with the open card; its new widgets show on a later turn of the loop.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                const auto* configure = page->findChild<QPushButton*>(u"guideConfigure"_s);
                return configure != nullptr && configure->isVisible();
            }));
            EXPECT_TRUE(readsCleanly(*page, atSize(size, u"connections/guide-"_s + look)));
            page->model().guide().toggle(ConnectionKind::webhook);
            for (const SetupTool tool :
                 {SetupTool::webhook, SetupTool::lifeos, SetupTool::api, SetupTool::notes}) {
                pick(tool);
                for (int stage = 0; stage < 3; ++stage) {
                    const QString name =
                        u"connections/%1-%2-%3"_s.arg(SetupTools::id(tool)).arg(stage).arg(look);
                    EXPECT_TRUE(readsCleanly(*page, atSize(size, name))) << name.toStdString();
                    next();
                }
            }
            // The recovery of the synced folder, opened under the summary of its tool.
            pick(SetupTool::icloud);
            next();
            next();
            auto* recovery = page->control<Disclosure>(u"cloudRecovery"_s);
            ASSERT_NE(recovery, nullptr);
            recovery->setExpanded(true);
            QCoreApplication::processEvents();
            EXPECT_TRUE(readsCleanly(*page, atSize(size, u"connections/icloud-recovery-"_s + look)));
            page->model().showAllTools();
        }
    }
    frame->setPalette(QPalette());
}

}  // namespace
