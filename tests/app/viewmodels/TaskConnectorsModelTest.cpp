/*
 * Tests the connector page model and the routing editor model against a hand-driven delivery
 * service and a Config held by the fixture. The models read and write that Config through the
 * callbacks of host(), so a test can change settings behind a model's back and then call
 * settingsChanged(). Key checks and project loads stay pending until the test runs the stored
 * callback, which lets it slip a change in between; reminders and flushes answer at once. The last
 * test commits a route through a page context and checks the store instead.
 */
#include "app/viewmodels/pages/tasks/TaskConnectorsModel.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/viewmodels/pages/tasks/TaskRoutesModel.h"
#include "core/connections/TaskExportScope.h"
#include "core/json/Json.h"
#include "core/model/Engagement.h"
#include "core/policy/Rituals.h"
#include "support/PageFixture.h"

using namespace Qt::StringLiterals;
using Section = TaskConnectorsModel::Section;

namespace {

/// The delivery service as the task pages see it, answered by hand.
class TaskFakeService final : public TaskDeliveryService
{
public:
    bool busy() const override { return isBusy; }

    QString message() const override { return text; }

    int revision() const override { return rev; }

    // Notes the key and parks the callback, so a test can change the key before the answer
    // arrives. The QObject is ignored: nothing here ties the callback to its lifetime.
    void verifyTodoist(const QString& key, QObject*, std::function<void(QString)> done) override
    {
        verified.push_back(key);
        pendingVerdict = std::move(done);
    }

    // Works like verifyTodoist. One callback is kept, so a second request replaces an unanswered
    // first one.
    void todoistProjects(const QString& key, QObject*, std::function<void(TaskProjectListing)> done) override
    {
        listed.push_back(key);
        pendingProjects = std::move(done);
    }

    bool thingsInstalled() const override { return things; }

    // Answers before it returns, so loadReminders() has its result by the time the test's next
    // line runs.
    void requestReminders(std::function<void(bool, std::vector<ReminderList>)> done) override
    {
        done(remindersGranted, reminderLists);
    }

    // Counts the calls so that tests can see whether a model kept its earlier reading. The path is
    // ignored; the answer is whatever the test put in log.
    std::optional<TaskDeliveryLog> readLog(const QString&) const override
    {
        ++reads;
        return log;
    }

    // Points into the directory it is given, which is the fixture's temporary folder. One test
    // writes a file there to imitate a change made by another program.
    QString logPath(const QString& directory) const override
    {
        return directory + u"/task-deliveries.json"_s;
    }

    // Stores copies of the settings and the selection, so later edits of the fixture's Config do
    // not alter what was recorded. It then reports completion at once, without ever becoming busy.
    void flush(const Config& config,
               const QString&,
               const std::optional<QSet<QUuid>>& selected,
               std::function<Config()>,
               std::function<void()> done) override
    {
        flushes.push_back({config, selected});
        done();
    }

    // The flag is set before the signal goes out, so a listener that asks busy() sees the new
    // value.
    void setBusy(bool on)
    {
        isBusy = on;
        emit changed();
    }

    bool isBusy = false;
    QString text;
    // A test that swaps log under a living model must raise this too; otherwise the model may go
    // on showing what it read before.
    int rev = 0;
    bool things = false;
    bool remindersGranted = false;
    std::vector<ReminderList> reminderLists;
    // An empty log stands for nothing sent yet, while nullopt stands for a log that cannot be
    // read. The history shows a different state for each.
    std::optional<TaskDeliveryLog> log = TaskDeliveryLog();
    // Mutable because readLog() is const in the interface.
    mutable int reads = 0;
    std::vector<QString> verified;
    std::function<void(QString)> pendingVerdict;
    std::vector<QString> listed;
    std::function<void(TaskProjectListing)> pendingProjects;
    // The optional keeps an empty selection apart from no selection at all, a difference the
    // resend test relies on.
    std::vector<std::pair<Config, std::optional<QSet<QUuid>>>> flushes;
};

// Holds the settings, folder and service that the models under test share. Models are locals of
// each test, so they are gone before these members are destroyed.
class TaskConnectorsModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixes the default locale so that locale-dependent text does not vary with the machine.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        settings.todoistEnabled = true;
        settings.todoistKey = u"clé-1"_s;
        settings.thingsEnabled = true;
    }

    // The callbacks read the fixture at call time, so a model sees later changes of settings and
    // engaged. An edit replaces the whole Config. Without a commit argument the routing editor has
    // nowhere to save and its confirm fails.
    TaskSettingsHost host(std::function<bool(const QString&, const TaskExportRoute&)> commit = {})
    {
        return TaskSettingsHost{[this] { return settings; },
                                [this](const Config& edited) { settings = edited; },
                                folder.path(),
                                &service,
                                std::move(commit),
                                [this] {
                                    return engaged;
                                }};
    }

    /// A delivery queued for the morning ritual under the current settings.
    TaskDelivery queued(TaskConnector connector, const QString& title) const
    {
        TaskDelivery delivery;
        delivery.connector = connector;
        delivery.title = title;
        delivery.day = u"2026-03-27"_s;
        delivery.destination =
            TaskConnectors::destination(connector,
                                        *TaskExportScope::taskConfiguration(
                                            settings, QString::fromLatin1(TaskExportScope::morningFolderID)));
        return delivery;
    }

    Config settings;
    QTemporaryDir folder;
    TaskFakeService service;
    bool engaged = false;
};

TEST_F(TaskConnectorsModelTest, EachStageShowsItsSections)
{
    // Without a connector the page shows the same six sections at phase 0 and phase 2. With one,
    // the phase decides: for Things, 0 holds the switch, 1 the test and history, 2 the routing.
    // The vectors compare in order, so the order of sections is pinned as well.
    const struct
    {
        std::optional<TaskConnector> connector;
        int phase;
        std::vector<Section> sections;
        bool switches;
        bool tests;
    } cases[] = {
        {std::nullopt,
         0,
         {Section::beforeFirstSend,
          Section::todoist,
          Section::things,
          Section::reminders,
          Section::routing,
          Section::history},
         true,
         true},
        {std::nullopt,
         2,
         {Section::beforeFirstSend,
          Section::todoist,
          Section::things,
          Section::reminders,
          Section::routing,
          Section::history},
         true,
         true},
        {TaskConnector::things, 0, {Section::things}, true, false},
        {TaskConnector::things, 1, {Section::things, Section::history}, false, true},
        {TaskConnector::things,
         2,
         {Section::beforeFirstSend, Section::routing, Section::history},
         false,
         false},
        {TaskConnector::todoist, 1, {Section::todoist, Section::history}, false, true},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.phase);
        EXPECT_EQ(TaskConnectorsModel::sections(c.connector, c.phase), c.sections);
        EXPECT_EQ(TaskConnectorsModel::showsSwitch(c.connector, c.phase), c.switches);
        EXPECT_EQ(TaskConnectorsModel::showsTests(c.connector, c.phase), c.tests);
        // The footer shares the tests column because the two agree in each of these cases.
        EXPECT_EQ(TaskConnectorsModel::showsFooter(c.connector, c.phase), c.tests);
    }
}

TEST_F(TaskConnectorsModelTest, TodoistHintFollowsSwitchKeyAndVerdict)
{
    TaskConnectorsModel model(host(), std::nullopt, 0);
    // A key made of spaces counts as no key: the hint asks for one and the check stays
    // unavailable.
    model.setTodoistKey(u"   "_s);
    ASSERT_TRUE(model.todoistHint());
    EXPECT_EQ(model.todoistHint()->text, u"Ajoute ta clé personnelle, puis clique sur Vérifier l’accès."_s);
    EXPECT_EQ(model.todoistHint()->symbol, u"key"_s);
    EXPECT_FALSE(model.canCheckTodoist());

    model.setTodoistKey(u"clé-2"_s);
    EXPECT_TRUE(model.todoistHint()->text.startsWith(u"Une clé est enregistrée."_s));
    model.checkTodoist();
    EXPECT_FALSE(model.canCheckTodoist()) << "one check at a time";
    service.pendingVerdict(u"Accès confirmé"_s);
    EXPECT_EQ(model.todoistStatus(), u"Accès confirmé"_s);
    // A verdict takes the place of the hint for a saved key.
    EXPECT_EQ(model.todoistHint(), std::nullopt);

    // Switching off brings a hint back even though a verdict was just received.
    model.setTodoistEnabled(false);
    EXPECT_TRUE(model.todoistHint()->text.startsWith(u"Désactivé : aucun nouvel envoi vers Todoist."_s));
}

TEST_F(TaskConnectorsModelTest, AVerdictForAKeyChangedMeanwhileIsDropped)
{
    TaskConnectorsModel model(host(), std::nullopt, 0);
    model.checkTodoist();
    ASSERT_EQ(service.verified, std::vector<QString>{u"clé-1"_s});
    // The key changes while the check of the first one is still pending. Its verdict says nothing
    // about the new key and must not appear, but the checking flag has to fall all the same, or no
    // further check could start.
    model.setTodoistKey(u"clé-2"_s);
    service.pendingVerdict(u"Accès confirmé"_s);
    EXPECT_EQ(model.todoistStatus(), std::nullopt);
    EXPECT_FALSE(model.checkingTodoist());

    // A verdict is cleared by any later change of the key, also one made elsewhere.
    model.checkTodoist();
    service.pendingVerdict(u"Accès confirmé"_s);
    ASSERT_TRUE(model.todoistStatus());
    settings.todoistKey = u"clé-3"_s;
    // The change was made directly in the Config, so the model learns of it through this call.
    model.settingsChanged();
    EXPECT_EQ(model.todoistStatus(), std::nullopt);
}

TEST_F(TaskConnectorsModelTest, PasteTrimsAndAnEmptyClipboardChangesNothing)
{
    TaskConnectorsModel model(host(), std::nullopt, 0);
    model.pasteKey(u"  abc123\n"_s);
    EXPECT_EQ(settings.todoistKey, u"abc123"_s);
    // A clipboard without text is nullopt and leaves the key alone. A clipboard holding just
    // blanks is text: it trims to nothing and so clears the key.
    model.pasteKey(std::nullopt);
    EXPECT_EQ(settings.todoistKey, u"abc123"_s);
    model.pasteKey(u" \n "_s);
    EXPECT_EQ(settings.todoistKey, QString());
    service.setBusy(true);
    model.pasteKey(u"other"_s);
    EXPECT_EQ(settings.todoistKey, QString()) << "the key cannot change during a delivery run";
}

TEST_F(TaskConnectorsModelTest, ThingsTestAndRemindersLoadSayWhatTheyFound)
{
    TaskConnectorsModel model(host(), std::nullopt, 0);
    model.testThings();
    EXPECT_EQ(model.thingsStatus(), u"Installe Things 3 sur cet ordinateur."_s);
    service.things = true;
    model.testThings();
    EXPECT_TRUE(model.thingsStatus()->startsWith(u"Things est disponible."_s));

    settings.remindersEnabled = true;
    settings.remindersCalendarID = u"CAL-1"_s;
    // Before the lists are loaded, the saved list has an identifier but no name. The picker offers
    // it under a placeholder text so that the stored choice does not vanish.
    const std::vector<TaskConnectorsModel::Choice> before{
        {u"Choisir une liste…"_s, QString()}, {u"Liste enregistrée — recharger pour vérifier"_s, u"CAL-1"_s}};
    EXPECT_EQ(model.reminderChoices(), before);
    model.loadReminders();
    EXPECT_TRUE(model.reminderStatus()->startsWith(u"Accès refusé."_s));
    EXPECT_EQ(model.reminderChoices(), before) << "a refusal keeps what was there";

    service.remindersGranted = true;
    // The loaded list has the saved identifier, so its name replaces the placeholder instead of
    // adding a third entry.
    service.reminderLists = {{u"CAL-1"_s, u"Courses"_s}};
    model.loadReminders();
    EXPECT_EQ(model.reminderChoices(),
              (std::vector<TaskConnectorsModel::Choice>{{u"Choisir une liste…"_s, QString()},
                                                        {u"Courses"_s, u"CAL-1"_s}}));
    EXPECT_FALSE(model.remindersHint());
    // With reminders switched on, an empty list choice is incomplete and brings the hint back.
    model.setRemindersCalendar(QString());
    EXPECT_TRUE(model.remindersHint());
}

TEST_F(TaskConnectorsModelTest, HistoryShowsTheLastThirtyNewestFirst)
{
    // The two counts sit on either side of the limit: at 30 nothing is hidden, at 31 the oldest
    // is, and the offer to show all appears.
    for (const int count : {30, 31}) {
        SCOPED_TRACE(count);
        TaskDeliveryLog log;
        // Items are appended oldest first. In the second round Tâche 31 therefore leads the rows
        // and Tâche 1 is the one left out.
        for (int i = 1; i <= count; ++i) {
            log.items.push_back(queued(TaskConnector::todoist, u"Tâche %1"_s.arg(i)));
        }
        service.log = log;
        ++service.rev;
        TaskConnectorsModel model(host(), TaskConnector::todoist, 1);
        TaskDeliveryHistory::View view = model.history();
        ASSERT_EQ(view.state, TaskDeliveryHistory::View::State::history);
        ASSERT_EQ(view.rows.size(), 30U);
        EXPECT_EQ(view.rows.front().title, u"Tâche %1"_s.arg(count));
        EXPECT_EQ(view.offersAll, count == 31);
        EXPECT_TRUE(view.note.startsWith(u"Les 30 dernières demandes sont affichées."_s));

        // A ticked delivery pushed out of the shown ones still counts.
        model.setSelected(log.items.front().id, true);
        EXPECT_EQ(model.history().validCount, 1);
        model.setShowAll(true);
        EXPECT_EQ(model.history().rows.size(), static_cast<size_t>(count));
        EXPECT_TRUE(model.history().note.startsWith(u"Tout l’historique est affiché."_s));
    }
}

TEST_F(TaskConnectorsModelTest, HistoryStatesAndRows)
{
    TaskConnectorsModel model(host(), std::nullopt, 0);
    EXPECT_EQ(model.history().state, TaskDeliveryHistory::View::State::empty) << "no file: nothing sent yet";
    // The same model is kept through these swaps of the log, so each one comes with a new revision
    // to make it read again.
    service.log = std::nullopt;
    ++service.rev;
    EXPECT_EQ(model.history().state, TaskDeliveryHistory::View::State::unreadable);

    TaskDelivery sent = queued(TaskConnector::todoist, u"Envoyée"_s);
    sent.status = QString::fromLatin1(TaskDelivery::confirmed);
    TaskDelivery handed = queued(TaskConnector::things, u"Transmise"_s);
    handed.status = QString::fromLatin1(TaskDelivery::handoff);
    // A target of its own turns the row's text from the default destination to a chosen one.
    handed.targetID = u"LIST"_s;
    TaskDelivery waiting = queued(TaskConnector::todoist, u"En attente"_s);
    // Names the morning ritual explicitly. Rows whose folder was left unset also show Matin, so
    // both forms lead to the same label.
    waiting.folderID = u"matin"_s;
    waiting.issue = u"Connexion interrompue."_s;
    TaskDelivery oldKey = queued(TaskConnector::todoist, u"Ancienne clé"_s);
    // This destination differs from the one the current settings give, so the delivery stays
    // queued but is marked rerouted and suspended, and its switch is off.
    oldKey.destination = u"autre"_s;
    TaskDelivery gone = queued(TaskConnector::things, u"Zelmar parti"_s);
    // No ritual has this identifier, so the row says the ritual was deleted and the delivery is
    // suspended.
    gone.folderID = u"0000-GONE"_s;
    service.log = TaskDeliveryLog{{sent, handed, waiting, oldKey, gone}};
    ++service.rev;

    const TaskDeliveryHistory::View view = model.history();
    ASSERT_EQ(view.rows.size(), 5U);

    // Listed in the reverse of the log's order, because the history puts the newest first. The
    // waiting delivery is the one row whose switch works: it is queued and its destination still
    // matches.
    const struct
    {
        QString title;
        bool queued;
        bool switchEnabled;
        QString ritualLine;
        QString status;
        bool rerouted;
        bool suspended;
    } expected[] = {
        {u"Zelmar parti"_s,
         true,
         false,
         u"Zelmar supprimé · Destination par défaut"_s,
         u"Conservée sur cet ordinateur"_s,
         true,
         true},
        {u"Ancienne clé"_s,
         true,
         false,
         u"Matin · Destination par défaut"_s,
         u"Conservée sur cet ordinateur"_s,
         true,
         true},
        {u"En attente"_s,
         true,
         true,
         u"Matin · Destination par défaut"_s,
         u"Conservée sur cet ordinateur"_s,
         false,
         false},
        {u"Transmise"_s,
         false,
         false,
         u"Matin · Destination choisie"_s,
         u"Transmission à vérifier dans Things"_s,
         false,
         false},
        {u"Envoyée"_s,
         false,
         false,
         u"Matin · Destination par défaut"_s,
         u"Création confirmée"_s,
         false,
         false},
    };

    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].title.toStdString());
        const TaskDeliveryHistory::Row& row = view.rows[i];
        EXPECT_EQ(row.title, expected[i].title);
        EXPECT_EQ(row.queued, expected[i].queued);
        EXPECT_EQ(row.switchEnabled, expected[i].switchEnabled);
        EXPECT_EQ(row.ritualLine, expected[i].ritualLine);
        EXPECT_EQ(row.statusLabel, expected[i].status);
        EXPECT_EQ(row.rerouted, expected[i].rerouted);
        EXPECT_EQ(row.suspended, expected[i].suspended);
    }
    EXPECT_EQ(view.rows[2].issue, u"Connexion interrompue."_s);

    // A delivery run locks the switches, including that of the waiting row, which was enabled
    // above.
    service.setBusy(true);
    for (const TaskDeliveryHistory::Row& row : model.history().rows) {
        EXPECT_FALSE(row.switchEnabled);
    }
}

TEST_F(TaskConnectorsModelTest, TheLogIsReadAgainOnlyWhenItChanges)
{
    TaskConnectorsModel model(host(), std::nullopt, 0);
    (void)model.history();
    (void)model.history();
    // Two calls of history() cost one reading as long as neither the revision nor the file
    // changes.
    EXPECT_EQ(service.reads, 1);
    ++service.rev;
    (void)model.history();
    EXPECT_EQ(service.reads, 2);
    // This is the path that logPath() gives. The revision stays as it was, so the new file alone
    // has to trigger the reading. Its content does not matter here, since the service answers from
    // log.
    QFile file(folder.filePath(u"task-deliveries.json"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"items\":[]}");
    file.close();
    (void)model.history();
    EXPECT_EQ(service.reads, 3) << "a file written by someone else is read again";
    (void)model.history();
    EXPECT_EQ(service.reads, 3);
}

TEST_F(TaskConnectorsModelTest, ResendGoesThroughThePreviewAndSendsOnlyWhatMayStillLeave)
{
    const TaskDelivery first = queued(TaskConnector::todoist, u"Un"_s);
    const TaskDelivery second = queued(TaskConnector::todoist, u"Deux"_s);
    const TaskDelivery things = queued(TaskConnector::things, u"Trois"_s);
    service.log = TaskDeliveryLog{{first, second, things}};
    TaskConnectorsModel model(host(), TaskConnector::todoist, 1);
    EXPECT_FALSE(model.history().resendEnabled);
    model.setSelected(first.id, true);
    model.setSelected(second.id, true);
    model.setSelected(things.id, true);
    EXPECT_EQ(model.history().validCount, 2) << "another connector's delivery is not counted";

    model.openResendPreview();
    ASSERT_TRUE(model.previewShown());
    ASSERT_EQ(model.deliveryPreview().size(), 2U);
    EXPECT_TRUE(TaskDeliveryHistory::canConfirm(model.deliveryPreview(), settings, false));
    // The same deliveries and settings are refused as soon as the last flag is true.
    EXPECT_FALSE(TaskDeliveryHistory::canConfirm(model.deliveryPreview(), settings, true));

    // The key changes while the preview is up: nothing of it may leave any more.
    settings.todoistKey = u"clé-2"_s;
    model.confirmResendPreview();
    EXPECT_FALSE(model.previewShown());
    ASSERT_EQ(service.flushes.size(), 1U);
    // The service is still called, but with an empty set rather than nullopt, so nothing is picked
    // for sending.
    EXPECT_EQ(service.flushes[0].second, QSet<QUuid>());

    // With the first key back, the stamped destinations match again. Both deliveries are still
    // ticked, because the confirmation that sent nothing left them in the selection.
    settings.todoistKey = u"clé-1"_s;
    model.openResendPreview();
    model.confirmResendPreview();
    ASSERT_EQ(service.flushes.size(), 2U);
    EXPECT_EQ(service.flushes[1].second, (QSet<QUuid>{first.id, second.id}));
    EXPECT_EQ(service.flushes[1].first, settings);
    EXPECT_EQ(model.selected(), QSet<QUuid>{things.id})
        << "the sent ids leave the selection, the others stay";
}

TEST_F(TaskConnectorsModelTest, ResendPreviewListsEveryDeliveryWithItsTarget)
{
    // Set before queued() runs, since it stamps the reminders destination from the settings of
    // that moment.
    settings.remindersEnabled = true;
    settings.remindersCalendarID = u"CAL-1"_s;
    TaskDelivery todoist = queued(TaskConnector::todoist, u"Projet"_s);
    todoist.targetID = u"P-7"_s;
    const TaskDelivery things = queued(TaskConnector::things, u"Things"_s);
    const TaskDelivery reminders = queued(TaskConnector::reminders, u"Rappel"_s);
    TaskDelivery confirmed = queued(TaskConnector::todoist, u"Déjà créée"_s);
    confirmed.status = QString::fromLatin1(TaskDelivery::confirmed);
    TaskDelivery gone = queued(TaskConnector::todoist, u"Partie"_s);
    gone.folderID = u"0000-GONE"_s;

    const std::vector<TaskDeliveryHistory::PreviewItem> items =
        TaskDeliveryHistory::previewItems({todoist, things, reminders, confirmed, gone}, settings);
    ASSERT_EQ(items.size(), 5U);
    EXPECT_EQ(items[0].line, u"Todoist · Matin"_s);
    EXPECT_EQ(items[0].target, u"P-7"_s);
    EXPECT_EQ(items[1].target, u"Destination par défaut"_s);
    EXPECT_EQ(items[2].line, u"Rappels Apple · Matin"_s);
    // This delivery has no target of its own, so the list comes from the settings.
    EXPECT_EQ(items[2].target, u"CAL-1"_s);
    EXPECT_EQ(items[4].line, u"Todoist · Zelmar supprimé"_s);
    // The preview lists held deliveries too, with a mark, rather than leaving them out: one is
    // already created, the other has lost its ritual.
    const bool held[] = {false, false, false, true, true};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].held, held[i]) << items[i].title.toStdString();
    }
    // Of the same two held deliveries, none may be sent. An empty preview cannot be confirmed
    // either.
    EXPECT_EQ(TaskDeliveryHistory::eligible({confirmed, gone}, settings).size(), 0U);
    EXPECT_FALSE(TaskDeliveryHistory::canConfirm({}, settings, false));
}

// The routing editor
// ---------------------------------------------------------------------------------------------------------

class TaskRoutesModelTest : public TaskConnectorsModelTest
{
protected:
    void SetUp() override
    {
        // Runs first because it sets the key and the switches that the morning ritual's starting
        // route mirrors.
        TaskConnectorsModelTest::SetUp();
        Program midi = Rituals::make(u"midi"_s);
        midi.name = u"Pause de midi"_s;
        // This kind of program is a night block, which the editor must not offer.
        Program night = Rituals::make(u"blocage"_s);
        settings.programs = {midi, night};
        // Folders and stored routes are keyed by this text form of the identifier, so tests
        // compare against it.
        midiID = Json::uuidText(midi.id);
        nightID = Json::uuidText(night.id);
    }

    QString midiID;
    QString nightID;
};

TEST_F(TaskRoutesModelTest, OffersEveryRitualButNightBlocksAndStartsFromTheStoredRoute)
{
    TaskRoutesModel routes(host(), std::nullopt);
    QStringList ids;
    for (const RitualFolder& ritual : routes.folders()) {
        ids << ritual.id;
    }
    EXPECT_EQ(ids, (QStringList{u"matin"_s, midiID}));
    // The morning ritual without a route of its own mirrors the global switches.
    EXPECT_TRUE(routes.proposed().todoist);
    EXPECT_TRUE(routes.proposed().things);
    EXPECT_FALSE(routes.proposed().reminders);
    EXPECT_FALSE(routes.changed());

    routes.setFolderID(midiID);
    // The midday ritual starts from an empty route. Unlike the morning one, it does not take over
    // the global switches.
    EXPECT_EQ(routes.proposed(), TaskExportRoute());
    routes.setRouteEnabled(TaskConnector::things, true);
    EXPECT_TRUE(routes.changed());
    routes.setFolderID(u"matin"_s);
    EXPECT_FALSE(routes.changed()) << "choosing another ritual drops the unconfirmed proposal";
}

TEST_F(TaskRoutesModelTest, DestinationsMustBeReadyBeforeThePreview)
{
    TaskRoutesModel routes(host(), std::nullopt);
    routes.setRouteEnabled(TaskConnector::reminders, true);
    EXPECT_FALSE(routes.canPreview()) << "a reminders route needs a list";
    routes.setRemindersCalendarID(u"CAL-1"_s);
    EXPECT_TRUE(routes.canPreview());

    // The field accepts a bare identifier or a show link, from which the id is taken; blanks
    // around it are dropped. Empty is valid and means the default destination. Other text blocks
    // the preview, because the morning route has Things switched on.
    const struct
    {
        QString typed;
        bool ready;
        QString stored;
    } things[] = {
        {QString(), true, QString()},
        {u"  things:///show?id=AbC-12  "_s, true, u"AbC-12"_s},
        {u"AbC_12"_s, true, u"AbC_12"_s},
        {u"Today"_s, false, QString()},
        {u"https://example.org"_s, false, QString()},
    };

    for (const auto& c : things) {
        SCOPED_TRACE(c.typed.toStdString());
        routes.setThingsListID(c.typed);
        EXPECT_EQ(routes.thingsInputValid(), c.ready);
        EXPECT_EQ(routes.canPreview(), c.ready);
        if (c.ready) {
            routes.openPreview();
            // Checked while the preview is open, since opening it is what follows the typing.
            // Cancelling returns to editing for the next case.
            EXPECT_EQ(routes.proposed().thingsListID, c.stored);
            routes.cancelPreview();
        }
    }
}

TEST_F(TaskRoutesModelTest, ProjectsLoadThroughTheServiceAndAKeyChangeDropsThem)
{
    TaskRoutesModel routes(host(), TaskConnector::todoist);
    routes.setProjectID(u"P-9"_s);
    // Until projects are loaded, a chosen one is offered under its identifier, next to the inbox.
    EXPECT_EQ(routes.projectChoices(),
              (std::vector<TaskRoutesModel::Choice>{{u"Boîte de réception Todoist"_s, QString()},
                                                    {u"P-9"_s, u"P-9"_s}}));
    EXPECT_EQ(routes.projectName(), u"P-9"_s);

    routes.loadProjects();
    EXPECT_TRUE(routes.loadingProjects());
    EXPECT_FALSE(routes.usable()) << "the group waits for the load";
    service.pendingProjects(
        TaskProjectListing{{{u"P-1"_s, u"Maison"_s}, {u"P-9"_s, u"Travail"_s}}, false, QString()});
    EXPECT_EQ(routes.projectName(), u"Travail"_s);
    // The inbox and the two loaded projects. P-9 is now among the loaded ones, so it gets its name
    // and no entry of its own.
    EXPECT_EQ(routes.projectChoices().size(), 3U);
    EXPECT_EQ(routes.projectNotice(), u"Projets chargés en lecture seule. Aucune tâche créée."_s);

    // A second load is under way when the key changes, so its answer belongs to the earlier
    // account. It must end the loading state without filling the list.
    routes.loadProjects();
    settings.todoistKey = u"clé-2"_s;
    routes.settingsChanged();
    service.pendingProjects(TaskProjectListing{{{u"P-5"_s, u"Autre compte"_s}}, true, QString()});
    EXPECT_FALSE(routes.loadingProjects());
    // What remains is the inbox and the chosen P-9, shown by its identifier once more.
    EXPECT_EQ(routes.projectChoices().size(), 2U) << "the other key's projects are dropped";
    EXPECT_EQ(routes.projectNotice(), std::nullopt);
}

TEST_F(TaskRoutesModelTest, ConfirmationGoesThroughTheHostsCommit)
{
    {
        // This host has no commit callback. Confirming reports a failure and leaves the preview
        // open instead of closing as if the route had been saved.
        TaskRoutesModel preview(host(), std::nullopt);
        preview.openPreview();
        preview.confirm();
        EXPECT_TRUE(preview.commitFailed());
        EXPECT_TRUE(preview.previewShown());
        EXPECT_EQ(preview.commitFailure(), u"L’enregistrement est indisponible dans cet aperçu."_s);
    }
    std::vector<std::pair<QString, TaskExportRoute>> commits;
    bool accept = false;
    // Notes each attempt but stores the route just when accept is set, so one model can go through
    // a refusal and then a success.
    TaskRoutesModel routes(host([&](const QString& id, const TaskExportRoute& route) {
                               commits.emplace_back(id, route);
                               if (accept) {
                                   // Writing to the fixture's settings gives the model a stored
                                   // route equal to its proposal, which is why changed() is false
                                   // afterwards.
                                   settings.taskExportRoutes[id] = route;
                               }
                               return accept;
                           }),
                           std::nullopt);
    routes.setFolderID(midiID);
    routes.setRouteEnabled(TaskConnector::todoist, true);
    routes.setProjectID(u" P-1 "_s);
    routes.openPreview();
    const TaskRoutesModel::PreviewBody body = routes.previewBody();
    EXPECT_EQ(body.ritualName, u"Pause de midi"_s);
    EXPECT_EQ(body.connectorLines, QStringList{u"Todoist ·  P-1 "_s});
    routes.confirm();
    EXPECT_TRUE(routes.commitFailed());
    EXPECT_TRUE(routes.previewShown());
    EXPECT_TRUE(routes.commitFailure().startsWith(u"Ces choix n’ont pas pu être enregistrés."_s));
    EXPECT_EQ(routes.proposed().todoistProjectID, u"P-1"_s) << "the trimmed proposal is kept for a retry";

    accept = true;
    // The retry starts from the preview that the refusal left open, without opening it again.
    routes.confirm();
    EXPECT_TRUE(routes.applied());
    EXPECT_FALSE(routes.previewShown());
    EXPECT_FALSE(routes.changed());
    ASSERT_EQ(commits.size(), 2U);
    EXPECT_EQ(commits[1].first, midiID);

    // During a commitment the rituals can still be chosen and looked at, but the route cannot be
    // edited and the setter has no effect.
    engaged = true;
    EXPECT_TRUE(routes.pickerEnabled());
    EXPECT_FALSE(routes.usable());
    routes.setRouteEnabled(TaskConnector::things, true);
    EXPECT_FALSE(routes.proposed().things) << "frozen during a commitment";
}

TEST_F(TaskRoutesModelTest, PreviewNamesTheListStepsAndTheSwitchedOffConnectors)
{
    settings.thingsEnabled = false;
    Step list = Step::make(StepKind::bullets, u"Mes trois tâches"_s);
    list.items = {u"Appeler"_s, u"Écrire"_s};
    settings.steps = {list};
    TaskRoutesModel routes(host(), std::nullopt);
    // The morning proposal mirrors the global switches, so Things starts off here and is turned on
    // by hand. The preview then marks it as cut globally instead of hiding it.
    routes.setRouteEnabled(TaskConnector::things, true);
    const TaskRoutesModel::PreviewBody body = routes.previewBody();
    EXPECT_EQ(body.ritualName, u"Matin"_s);
    ASSERT_EQ(body.steps.size(), 1U);
    EXPECT_EQ(body.steps[0].items, (QStringList{u"Appeler"_s, u"Écrire"_s}));
    EXPECT_EQ(body.connectorLines,
              (QStringList{u"Todoist · Boîte de réception Todoist"_s,
                           u"Things 3 · Destination par défaut · coupé globalement"_s}));
    // Reminders was off from the start, so with these two off as well no connector is left.
    routes.setRouteEnabled(TaskConnector::todoist, false);
    routes.setRouteEnabled(TaskConnector::things, false);
    EXPECT_TRUE(routes.previewBody().noConnector);
}

// Works on the page fixture's context and store, where the tests above used a lambda in place of
// the real commit.
class TaskRouteCommitTest : public PageFixture
{};

TEST_F(TaskRouteCommitTest, ThePagesCommitStoresTheRouteUnlessFrozenOrANightBlock)
{
    Program night = Rituals::make(u"blocage"_s);
    Program midi = Rituals::make(u"midi"_s);
    configure([&](Config& config) { config.programs = {midi, night}; });
    TaskExportRoute route;
    route.things = true;
    route.thingsListID = u"L-1"_s;

    // A night block cannot have a route: the commit returns false and the store stays without one.
    EXPECT_FALSE(TaskRoutesModel::commitThroughPage(*context, Json::uuidText(night.id), route));
    EXPECT_TRUE(store->config().taskExportRoutes.empty());
    EXPECT_TRUE(TaskRoutesModel::commitThroughPage(*context, Json::uuidText(midi.id), route));
    EXPECT_EQ(store->config().taskExportRoutes.at(Json::uuidText(midi.id)), route);

    Engagement engagement;
    // The end is taken from the fake clock, three days ahead, so the commitment is running
    // whatever the real date is.
    engagement.until = fakeClock.now().addDays(3);
    model->commitment().setEngagement(engagement);
    // A different list makes a refusal visible: had the commit gone through, the store would hold
    // L-2 rather than L-1.
    route.thingsListID = u"L-2"_s;
    EXPECT_FALSE(TaskRoutesModel::commitThroughPage(*context, Json::uuidText(midi.id), route));
    EXPECT_EQ(store->config().taskExportRoutes.at(Json::uuidText(midi.id)).thingsListID, u"L-1"_s);
}

}  // namespace
