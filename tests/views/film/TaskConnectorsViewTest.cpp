#include "app/views/film/tasks/TaskConnectorsView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include "app/composition/TaskConnectorPreview.h"
#include "app/composition/TaskServiceLink.h"
#include "app/services/tasks/RemindersStore.h"
#include "app/services/tasks/SchemeHandlers.h"
#include "app/services/tasks/TaskConnections.h"
#include "app/services/tasks/TaskDeliveryFile.h"
#include "app/theme/AppPalette.h"
#include "app/viewmodels/pages/tasks/TaskRoutesModel.h"
#include "app/views/film/connections/ConnectionsPage.h"
#include "app/views/film/tasks/TaskRoutesEditor.h"
#include "app/views/kit/Disclosure.h"
#include "app/views/kit/PageKit.h"
#include "core/connections/TaskExportScope.h"
#include "core/json/Json.h"
#include "core/policy/Rituals.h"
#include "core/ports/HttpClient.h"
#include "platform/fake/FakePlatform.h"
#include "platform/linux/NetworkHttpClient.h"
#include "support/HttpTestServer.h"
#include "support/ReadableText.h"
#include "support/WindowFixture.h"

using namespace Qt::StringLiterals;

namespace {

/// Todoist as the task views' tests need it: every sync command is confirmed, the projects are two.
class TaskViewsNetwork final : public HttpClient
{
public:
    // The reply depends on the path alone; the origin is ignored. A path other than the two known
    // ones gets a 404 with an empty body, so a wrong address shows up as a failed delivery and not
    // as a hang.
    void send(const QUrl&,
              const HttpRequest& request,
              QObject* context,
              std::function<void(HttpReply)> done) override
    {
        // Recorded before the reply is prepared, so tests can check that a request was made
        // whatever its outcome.
        paths << request.path;
        HttpResponse response;
        response.status = 200;
        if (request.path == u"/api/v1/projects"_s) {
            response.body = R"({"results":[{"id":"P-1","name":"Maison"},{"id":"P-2","name":"Travail"}]})";
        } else if (request.path == u"/api/v1/sync"_s) {
            // The body is a form whose commands field holds a JSON array. Only its first command
            // is read, so a batch of two would have just the first one confirmed.
            const QUrlQuery form(QString::fromUtf8(request.body));
            const QJsonObject command =
                QJsonDocument::fromJson(form.queryItemValue(u"commands"_s, QUrl::FullyDecoded).toUtf8())
                    .array()
                    .first()
                    .toObject();
            // The confirmation must carry the uuid the sender made up. A command with uuid "a"
            // gets sync_status {"a":"ok"} and temp_id_mapping {"a":"T-1"}; a fixed id here could
            // not match what was sent.
            const QString id = command.value(u"uuid"_s).toString();
            response.body = QJsonDocument(QJsonObject{{u"sync_status"_s, QJsonObject{{id, u"ok"_s}}},
                                                      {u"temp_id_mapping"_s, QJsonObject{{id, u"T-1"_s}}}})
                                .toJson(QJsonDocument::Compact);
        } else {
            response.status = 404;
        }
        // The answer comes from a later turn of the event loop, as with a real network, so callers
        // have to process events before they look for a result. Because the timer is tied to
        // context, the callback is dropped if that object dies first.
        QTimer::singleShot(0, context, [done = std::move(done), response] { done(response); });
    }

    QStringList paths;
};

// Stands for a desktop where no application handles an address: the lookup finds nothing and
// opening reports failure. The fixture and the preview window both use it.
class TaskViewsSchemes final : public SchemeHandlers
{
public:
    std::optional<QString> handler(const QString&) const override { return std::nullopt; }

    // The callback runs before open returns, unlike the network fake's, so the caller gets its
    // failure inside its own call.
    void open(const QUrl&, QObject*, std::function<void(bool)> done) override { done(false); }
};

// Keeps the event loop running while it polls, up to 500 rounds of 10 ms, so about five seconds.
// The condition is evaluated once more at the end, which counts a change made during the last
// round; it must therefore be harmless to call repeatedly.
bool taskViewsWait(const std::function<bool()>& done)
{
    for (int i = 0; i < 500 && !done(); ++i) {
        QTest::qWait(10);
    }
    return done();
}

class TaskConnectorsViewTest : public WindowFixture
{
protected:
    // The base set-up comes first because the steps below use its clock, context and configuration
    // helper. Config and services are in place before the page opens, so the page is built from
    // them.
    void SetUp() override
    {
        WindowFixture::SetUp();
        tasks = std::make_unique<TaskConnections>(
            OutboundLink{&network, TaskConnections::todoistOrigin(), &fakeClock}, schemes, reminders);
        link = std::make_unique<TaskServiceLink>(*tasks, schemes);
        context->tasks = link.get();
        // The id is kept as text because the routing test needs it twice: to find the ritual in
        // the picker and to look up its route in the stored config.
        Program midi = Rituals::make(u"midi"_s);
        midi.name = u"Pause de midi"_s;
        midiID = Json::uuidText(midi.id);
        configure([&](Config& config) {
            config.todoistEnabled = true;
            config.todoistKey = u"clé-test"_s;
            config.programs = {midi, Rituals::make(u"blocage"_s)};
        });
        page = open<ConnectionsPage>(Page::connections);
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use page
        // without checking it again.
        ASSERT_NE(page, nullptr);
    }

    // Widgets go first, while the services they use still exist, then the link, which was built on
    // tasks. The page pointer must not be used after the frame is reset.
    void TearDown() override
    {
        frame.reset();
        link.reset();
        WindowFixture::TearDown();
    }

    void pick(SetupTool tool, int stage)
    {
        page->model().choose(tool);
        for (int i = 0; i < stage; ++i) {
            page->model().forward();
        }
        // Lets pending events run so that the new stage's widgets can be found by the caller.
        QCoreApplication::processEvents();
    }

    // Looked up afresh on each call, since changing stage can replace the widgets; don't hold the
    // result across a pick.
    TaskConnectorsView* view() const { return page->control<TaskConnectorsView>(u"taskConnectors"_s); }

    /// A delivery queued for the morning ritual under the stored settings.
    TaskDelivery queued(const QString& title) const
    {
        TaskDelivery delivery;
        delivery.title = title;
        delivery.day = u"2026-03-27"_s;
        // The destination is worked out from the config as stored at this moment, so call this
        // after the settings are configured. The dereference needs the morning folder to have a
        // task configuration.
        delivery.destination = TaskConnectors::destination(
            TaskConnector::todoist,
            *TaskExportScope::taskConfiguration(store->config(),
                                                QString::fromLatin1(TaskExportScope::morningFolderID)));
        return delivery;
    }

    // The fakes and the reminders store are declared before tasks and link, which are built on
    // them. Members are destroyed in reverse order, so keep this sequence.
    TaskViewsNetwork network;
    TaskViewsSchemes schemes;
    RemindersStore reminders;
    std::unique_ptr<TaskConnections> tasks;
    std::unique_ptr<TaskServiceLink> link;
    QString midiID;
    ConnectionsPage* page = nullptr;
};

TEST_F(TaskConnectorsViewTest, EachStageOfATaskToolShowsItsSections)
{
    pick(SetupTool::todoist, 0);
    ASSERT_NE(view(), nullptr);
    EXPECT_NE(page->control<QLineEdit>(u"todoistKey"_s), nullptr);
    // The history belongs to the next stage, so it must be absent here and appear after the first
    // move forward.
    EXPECT_EQ(page->control<QWidget>(u"historySection"_s), nullptr);

    // The key typed goes into the draft, which the window saves.
    QLineEdit* key = page->control<QLineEdit>(u"todoistKey"_s);
    // The fixture stored a key already; without clearing, the typed letters would join it and the
    // exact comparison below would fail.
    key->clear();
    QTest::keyClicks(key, u"abc"_s);
    EXPECT_EQ(model->settingsDraft().draft().todoistKey, u"abc"_s);

    // Moves on without choosing the tool again, so this also covers going through the stages in
    // one pass, each leaving the previous stage's widgets behind.
    page->model().forward();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->control<QLineEdit>(u"todoistKey"_s), nullptr);
    EXPECT_NE(page->control<QPushButton>(u"checkTodoist"_s), nullptr);
    EXPECT_NE(page->control<QWidget>(u"historySection"_s), nullptr);

    page->model().forward();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->control<QWidget>(u"todoistSection"_s), nullptr);
    EXPECT_NE(page->control<Disclosure>(u"routing"_s), nullptr);
    EXPECT_NE(page->control<Disclosure>(u"beforeFirstSend"_s), nullptr);

    pick(SetupTool::reminders, 0);
    // The notice and the checkbox appear together: being unavailable does not remove the setting.
    EXPECT_NE(page->control<QWidget>(u"remindersUnavailable"_s), nullptr);
    EXPECT_NE(page->control<QCheckBox>(u"remindersEnabled"_s), nullptr);
}

TEST_F(TaskConnectorsViewTest, EachSectionHeaderCarriesItsSymbol)
{
    const struct
    {
        SetupTool tool;
        int stage;
        QString section;
        QString symbol;
    } cases[] = {
        {SetupTool::todoist, 0, u"todoistSection"_s, u"checkmark.circle"_s},
        {SetupTool::things, 0, u"thingsSection"_s, u"checkmark.square"_s},
        {SetupTool::reminders, 0, u"remindersSection"_s, u"list.bullet"_s},
        {SetupTool::todoist, 1, u"historySection"_s, u"paperplane"_s},
        {SetupTool::todoist, 2, u"routingSection"_s, u"folder.badge.gearshape"_s},
    };

    for (const auto& c : cases) {
        // Names the section in a failure message, as the assertions are the same for each case.
        SCOPED_TRACE(c.section.toStdString());
        pick(c.tool, c.stage);
        const FormSection* section = page->control<FormSection>(c.section);
        ASSERT_NE(section, nullptr);
        EXPECT_EQ(section->headerSymbol(), c.symbol);
        // Only direct children count, so a symbol inside the section's body cannot pass for the
        // one in its header.
        const auto* symbol = section->findChild<ToneSymbol*>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(symbol, nullptr);
        EXPECT_TRUE(symbol->isVisible());
    }
}

TEST_F(TaskConnectorsViewTest, AFailedDeliveryIsResentFromTheHistoryAfterItsPreview)
{
    TaskDelivery failed = queued(u"Appeler le garage"_s);
    // An issue is set but the status is left at its default, which keeps this delivery open for
    // resending.
    failed.issue = u"Connexion interrompue. La demande reste conservée ; réessaie plus tard."_s;
    TaskDelivery done = queued(u"Payer la cantine"_s);
    done.status = QString::fromLatin1(TaskDelivery::confirmed);
    // The log must be on disk before the stage is opened, for the history to show it. The order
    // matters too: the failed delivery is items[1], the index checked after the resend.
    ASSERT_TRUE(TaskDeliveryFile::save(TaskDeliveryLog{{done, failed}}, store->directory()));
    pick(SetupTool::todoist, 1);
    ASSERT_NE(view(), nullptr);

    QPushButton* resend = page->control<QPushButton>(u"resend"_s);
    ASSERT_NE(resend, nullptr);
    EXPECT_FALSE(resend->isEnabled());
    const std::vector<QCheckBox*> switches = view()->rowSwitches();
    ASSERT_EQ(switches.size(), 1U) << "only the queued delivery has a switch";
    switches[0]->click();
    QCoreApplication::processEvents();
    // The button is fetched again because ticking a row may rebuild the history, which would leave
    // the earlier pointer stale.
    resend = page->control<QPushButton>(u"resend"_s);
    ASSERT_TRUE(resend->isEnabled());
    resend->click();
    QCoreApplication::processEvents();

    TaskDeliveryPreviewSheet* sheet = view()->previewSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->confirmButton().isEnabled());
    for (const bool dark : {false, true}) {
        sheet->setPalette(AppPalette::make(dark ? u"dark"_s : u"light"_s, u"system"_s, QPalette()));
        EXPECT_TRUE(
            readsCleanly(*sheet, dark ? u"tasks/resend-preview-dark"_s : u"tasks/resend-preview-light"_s));
    }
    sheet->confirmButton().click();
    // The log is read from disk on each round, since the fake network answers later and the new
    // status is written after that. A load that gives nothing counts as not ready yet.
    ASSERT_TRUE(taskViewsWait([&] {
        const auto log = TaskDeliveryFile::load(store->directory());
        return log && log->items[1].status == QLatin1String(TaskDelivery::confirmed);
    }));
    EXPECT_TRUE(network.paths.contains(u"/api/v1/sync"_s));
    QCoreApplication::processEvents();
    EXPECT_TRUE(view()->rowSwitches().empty()) << "the history shows the new status";
}

TEST_F(TaskConnectorsViewTest, ARitualsListIsRoutedToATodoistProjectThroughThePreview)
{
    pick(SetupTool::todoist, 2);
    ASSERT_NE(view(), nullptr);
    TaskRoutesEditor* editor = view()->routesEditor();
    ASSERT_NE(editor, nullptr);
    page->control<Disclosure>(u"routing"_s)->setExpanded(true);
    QComboBox& rituals = editor->ritualPicker();
    // Of the two configured programs only midi is offered; the other entry is the morning ritual,
    // which is not in config.programs.
    ASSERT_EQ(rituals.count(), 2) << "the night block is never offered";
    // Qt emits activated only for a user's choice, not when code changes the index, so the test
    // emits it itself with the index of the wanted entry.
    rituals.activated(rituals.findData(midiID));
    QCoreApplication::processEvents();

    editor->findChild<QCheckBox*>(u"routeTodoist"_s)->click();
    editor->findChild<QPushButton*>(u"loadProjects"_s)->click();
    QComboBox* projects = editor->findChild<QComboBox*>(u"project"_s);
    // Three entries are the two projects from the fake reply plus one that the combo box holds
    // itself. Waiting for the count is needed because the reply arrives through the event loop.
    ASSERT_TRUE(taskViewsWait([&] { return projects->count() == 3; }));
    EXPECT_TRUE(network.paths.contains(u"/api/v1/projects"_s));
    projects->activated(projects->findData(u"P-2"_s));
    editor->findChild<QPushButton*>(u"openPreview"_s)->click();
    QCoreApplication::processEvents();
    TaskRoutePreviewSheet* sheet = editor->previewSheet();
    ASSERT_NE(sheet, nullptr);
    for (const bool dark : {false, true}) {
        sheet->setPalette(AppPalette::make(dark ? u"dark"_s : u"light"_s, u"system"_s, QPalette()));
        EXPECT_TRUE(
            readsCleanly(*sheet, dark ? u"tasks/route-preview-dark"_s : u"tasks/route-preview-light"_s));
    }
    sheet->confirmButton().click();
    QCoreApplication::processEvents();
    // Read from the store and not from the editor, to prove the confirmation was saved. A missing
    // route makes at throw, which also fails the test.
    const TaskExportRoute stored = store->config().taskExportRoutes.at(midiID);
    EXPECT_TRUE(stored.todoist);
    EXPECT_EQ(stored.todoistProjectID, u"P-2"_s);
    EXPECT_EQ(editor->previewSheet(), nullptr);
    EXPECT_TRUE(editor->findChild<QWidget*>(u"applied"_s)->isVisible());
}

TEST_F(TaskConnectorsViewTest, ScreenshotsOfEachSectionInLightAndDark)
{
    // The three deliveries give the history different rows to draw: one confirmed with a target,
    // one whose destination differs from the current settings, and one that failed with a message.
    TaskDelivery failed = queued(u"Appeler le garage"_s);
    failed.issue = u"Connexion interrompue. La demande reste conservée ; réessaie plus tard."_s;
    TaskDelivery done = queued(u"Payer la cantine"_s);
    done.status = QString::fromLatin1(TaskDelivery::confirmed);
    done.targetID = u"P-2"_s;
    TaskDelivery moved = queued(u"Relire le contrat"_s);
    moved.destination = u"ancienne"_s;
    ASSERT_TRUE(TaskDeliveryFile::save(TaskDeliveryLog{{done, moved, failed}}, store->directory()));
    configure([](Config& config) {
        config.remindersEnabled = true;
        config.remindersCalendarID = u"CAL-1"_s;
    });
    // Each size gives 18 images: two looks, three tools and three stages. The checks are EXPECTs,
    // so one unreadable image does not hide the others.
    for (const QSize& size : windowSizes(1400)) {
        resizeWindow(size);
        for (const bool dark : {false, true}) {
            const QString look = dark ? u"dark"_s : u"light"_s;
            frame->setPalette(AppPalette::make(look, u"system"_s, QPalette()));
            for (const SetupTool tool : {SetupTool::todoist, SetupTool::things, SetupTool::reminders}) {
                for (int stage = 0; stage <= 2; ++stage) {
                    pick(tool, stage);
                    // Done after each pick, because the groups belong to the stage just shown and
                    // collapsed content would go unchecked.
                    for (Disclosure* group : page->stageContent().findChildren<Disclosure*>()) {
                        group->setExpanded(true);
                    }
                    QCoreApplication::processEvents();
                    const QString name = u"tasks/%1-%2-%3"_s.arg(SetupTools::id(tool)).arg(stage).arg(look);
                    EXPECT_TRUE(readsCleanly(page->stageContent(), atSize(size, name))) << name.toStdString();
                }
            }
        }
    }
    // An empty palette drops the override, so the frame goes back to its inherited colours.
    frame->setPalette(QPalette());
}

// The preview mode
// ---------------------------------------------------------------------------------------------------------

TEST(TaskConnectorPreviewTest, EachRunGetsItsOwnPrivateFolderThatStays)
{
    EXPECT_TRUE(TaskConnectorPreview::isAsked({u"zelmar"_s, u"--preview-task-connectors"_s}));
    EXPECT_FALSE(TaskConnectorPreview::isAsked({u"zelmar"_s, u"--background"_s}));
    // Two calls within one process must still give different folders, so the name cannot depend on
    // the process alone.
    const QString first = TaskConnectorPreview::makeFolder();
    const QString second = TaskConnectorPreview::makeFolder();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    for (const QString& folder : {first, second}) {
        const QFileInfo info(folder);
        EXPECT_TRUE(info.isDir());
        EXPECT_TRUE(info.fileName().startsWith(u"zelmar-connectors-preview-"_s));
        // The mask keeps only the group and other bits, and the result must be empty. A folder
        // with mode 0700 gives 0700 & 0077 = 0, while 0750 would leave 0050 and fail.
        EXPECT_EQ(info.permissions()
                      & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                         | QFile::WriteOther | QFile::ExeOther),
                  QFile::Permissions())
            << "no one else may read the preview's delivery log";
        EXPECT_TRUE(QDir(folder).removeRecursively());
    }
}

TEST(TaskConnectorPreviewTest, TheWindowTriesEachConnectorOnceThroughTheTaskServicesAndQuitsWithCtrlQ)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A listing taken before anything runs, compared at the end. It holds names only, hidden ones
    // included, so it notices entries added or removed but not changed contents.
    const QStringList before = QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    std::unique_ptr<FakePlatform> fakes = makeFakePlatform();
    fakes->clock().setNow(QDateTime(QDate(2026, 3, 27), QTime(6, 0), QTimeZone::utc()));
    const QString folder = TaskConnectorPreview::makeFolder();
    // Todoist is a local server reached through the program's own HTTP client; Things is not installed.
    HttpTestServer todoist;
    // The server accepts the request but confirms no command, as sync_status is empty. The test
    // therefore checks that the task was sent and logged, not that it was confirmed.
    todoist.answer("/api/v1/sync", HttpTestServer::json(200, R"({"sync_status":{},"temp_id_mapping":{}})"));
    NetworkHttpClient http;
    TaskViewsSchemes desktop;
    {
        // The window lives in its own block so that it is gone before the folder checks below, and
        // before the client, server and fakes it was given.
        TaskConnectorPreviewWindow window(folder, *fakes, {http, todoist.origin(), &desktop});
        window.show();
        EXPECT_EQ(window.windowTitle(), u"Zelmar — Connecteurs en aperçu"_s);
        EXPECT_EQ(window.quitAction().shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        auto* editor = window.findChild<TaskRoutesEditor*>();
        ASSERT_NE(editor, nullptr);
        QStringList rituals;
        for (int i = 0; i < editor->ritualPicker().count(); ++i) {
            rituals << editor->ritualPicker().itemText(i);
        }
        EXPECT_EQ(rituals,
                  (QStringList{u"Matin"_s, u"Pause de midi — fictif"_s, u"Fin de journée — fictif"_s}));

        // Confirming a route here saves nothing.
        editor->findChild<QCheckBox*>(u"routeThings"_s)->click();
        editor->findChild<QPushButton*>(u"openPreview"_s)->click();
        QCoreApplication::processEvents();
        ASSERT_NE(editor->previewSheet(), nullptr);
        editor->previewSheet()->confirmButton().click();
        QCoreApplication::processEvents();
        // The sheet stays open to show the failure, where a successful confirmation closes it. It
        // has to be dismissed before the test goes on.
        ASSERT_NE(editor->previewSheet(), nullptr);
        EXPECT_TRUE(editor->previewSheet()->findChild<QWidget*>(u"commitFailure"_s)->isVisible());
        EXPECT_TRUE(window.settings().taskExportRoutes.empty());
        editor->previewSheet()->reject();
        QCoreApplication::processEvents();

        // Disabled because no key has been typed yet; the typing below is what enables the button.
        EXPECT_FALSE(window.todoistDiagnostic().isEnabled());
        EXPECT_FALSE(window.remindersDiagnostic().isEnabled());
        auto* key = window.findChild<QLineEdit*>(u"todoistKey"_s);
        QTest::keyClicks(key, u"cle-fictive"_s);
        ASSERT_TRUE(window.todoistDiagnostic().isEnabled());
        window.todoistDiagnostic().click();
        // Checked right after the click, before any reply can be processed, so a quick second
        // press cannot send another task. The check after the wait shows that the reply does not
        // enable it again.
        EXPECT_FALSE(window.todoistDiagnostic().isEnabled()) << "once per window";
        ASSERT_TRUE(taskViewsWait([&] { return !window.diagnosticStatus().isEmpty(); }));
        EXPECT_FALSE(window.todoistDiagnostic().isEnabled());
        // The fictional task went to the tool with the key typed in the page.
        const std::vector<HttpTestServer::Request> sent = todoist.receivedAt("/api/v1/sync");
        ASSERT_EQ(sent.size(), 1U);
        EXPECT_EQ(sent[0].header("Authorization"), QByteArray("Bearer cle-fictive"));
        const QString commands =
            QUrlQuery(QString::fromUtf8(sent[0].body)).queryItemValue(u"commands"_s, QUrl::FullyDecoded);
        EXPECT_TRUE(commands.contains(u"Diagnostic Zelmar — Todoist — tâche fictive à supprimer"_s));
        const auto log = TaskDeliveryFile::load(folder);
        // The log is looked for in the preview's own folder; exactly one entry shows that the
        // refused route left nothing there.
        ASSERT_TRUE(log && log->items.size() == 1U);
        EXPECT_EQ(log->items[0].title, u"Diagnostic Zelmar — Todoist — tâche fictive à supprimer"_s);

        // Things goes through the desktop's address handler, which says it is missing.
        const QString status = window.diagnosticStatus();
        window.thingsDiagnostic().click();
        // Waits for the issue as well as the second entry, because the entry may be saved before
        // its outcome is known.
        ASSERT_TRUE(taskViewsWait([&] {
            const auto delivered = TaskDeliveryFile::load(folder);
            return delivered && delivered->items.size() == 2U && delivered->items[1].issue.has_value();
        }));
        EXPECT_EQ(TaskDeliveryFile::load(folder)->items[1].issue,
                  TaskConnections::issueMessage(TaskConnections::ConnectorIssue::missingApp));
        EXPECT_TRUE(window.thingsDiagnostic().isEnabled());
        EXPECT_EQ(window.diagnosticStatus(), status);

        for (const bool dark : {false, true}) {
            window.setPalette(AppPalette::make(dark ? u"dark"_s : u"light"_s, u"system"_s, QPalette()));
            for (Disclosure* group : window.findChildren<Disclosure*>()) {
                group->setExpanded(true);
            }
            // Tall enough to lay out the expanded groups in one image.
            window.resize(900, 2600);
            QCoreApplication::processEvents();
            EXPECT_TRUE(
                readsCleanly(window, dark ? u"tasks/preview-mode-dark"_s : u"tasks/preview-mode-light"_s));
        }

        // The mode's loop ends with its quit item, and the mode answers 0.
        QTimer::singleShot(0, &window.quitAction(), &QAction::trigger);
        EXPECT_EQ(QApplication::exec(), 0);
    }
    EXPECT_TRUE(QFileInfo::exists(folder)) << "the folder is kept";
    EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before)
        << "the user's own data folder is untouched";
    // The window leaves its folder behind on purpose, so the test removes it once its survival has
    // been checked.
    QDir(folder).removeRecursively();
}

}  // namespace
