#include "app/composition/TaskConnectorPreview.h"

#include <QApplication>
#include <QDir>
#include <QKeySequence>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "app/composition/LockAssembly.h"
#include "app/composition/ProgramAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/composition/WindowAssembly.h"
#include "app/services/tasks/TaskConnections.h"
#include "app/viewmodels/pages/tasks/TaskConnectorsModel.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/views/film/tasks/TaskConnectorsView.h"
#include "app/views/film/tasks/TaskViewKit.h"
#include "app/views/kit/PageKit.h"
#include "app/views/kit/WidgetDialogs.h"
#include "app/views/window/PreviewMenus.h"
#include "core/connections/TaskExportScope.h"
#include "core/policy/DayClock.h"
#include "core/policy/Rituals.h"
#include "core/time/Calendar.h"
#include "platform/Clock.h"
#include "platform/fake/FakeLockWindowHost.h"
#include "platform/fake/FakePlatform.h"
#include "platform/fake/FakeSystemFacts.h"

using namespace Qt::StringLiterals;

namespace TaskConnectorPreview {

bool isAsked(const QStringList& arguments)
{
    return arguments.contains(QLatin1String(argument));
}

// Gives the path of a new folder, or an empty string when none could be made; the window's
// constructor takes the empty string as a request to try again.
QString makeFolder()
{
    // A private folder (0700) made under a fresh name: the preview's delivery log stays out of other users'
    // reach, and an earlier preview's folder is never reused.
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(u"zelmar-connectors-preview-XXXXXX"_s));
    if (!folder.isValid()) {
        return {};
    }
    // Without this the folder would be deleted as the local goes out of scope, and the path
    // returned would lead nowhere.
    folder.setAutoRemove(false);
    return folder.path();
}

// Default settings with two invented rituals, both switched off; they become the starting value of
// what the page edits.
Config fictionalSettings()
{
    Config config;
    Program midi = Rituals::make(u"midi"_s);
    midi.name = u"Pause de midi — fictif"_s;
    midi.enabled = false;
    Program evening = Rituals::make(u"soir"_s);
    evening.name = u"Fin de journée — fictif"_s;
    evening.enabled = false;
    config.programs = {midi, evening};
    return config;
}

}  // namespace TaskConnectorPreview

/// The program assembled over the preview's backends: nothing of it reaches the user's keychain,
/// preferences or lock; only the task services reach the outside.
struct TaskConnectorPreviewWindow::Backends
{
    explicit Backends(FakePlatform& standIns)
        : fakes(standIns)
    {
        // Runs before the window's constructor builds the world, so the world meets an unavailable
        // keychain from its first use.
        fakes.keychain().setAvailable(false);
    }

    FakePlatform& fakes;
    FakeLockWindowHost lockWindows;
    FakeSystemFacts facts;
    QTimeZone zone = QTimeZone::systemTimeZone();
    WidgetDialogs dialogs{[] {
        return QApplication::activeWindow();
    }};
    // Each of these refers to ones above it and is destroyed in reverse: window, lock, world,
    // program. Moving a declaration could leave one of them with references to something already
    // gone.
    std::unique_ptr<ProgramBackends> program;
    std::unique_ptr<ProgramAssembly> world;
    std::unique_ptr<LockAssembly> lock;
    std::unique_ptr<WindowAssembly> window;
};

TaskConnectorPreviewWindow::TaskConnectorPreviewWindow(const QString& folder,
                                                       FakePlatform& fakes,
                                                       Outside outside,
                                                       QWidget* parent)
    : QMainWindow(parent)
    , m_folder(folder)
    , m_clock(*fakes.platform().clock)
    , m_settings(TaskConnectorPreview::fictionalSettings())
    , m_backends(std::make_unique<Backends>(fakes))
{
    // The world's store lies in a folder of its own inside the preview's, which the page's deliveries share;
    // with no preview folder, a throw-away one of its own.
    AssemblyOptions options;
    options.sealed = false;
    options.throwAway = true;
    options.fictional = true;
    const QString root = m_folder.isEmpty() ? TaskConnectorPreview::makeFolder() : m_folder;
    options.storeDirectory = QDir(root).filePath(u"store"_s);
    Backends& backends = *m_backends;
    Platform& platform = fakes.platform();
    backends.program = std::make_unique<ProgramBackends>(ProgramBackends{
        Paths::under(root), platform, backends.zone, backends.lockWindows, backends.facts, outside.http});
    backends.program->schemes = outside.schemes;
    AssemblyBackends assembly{backends.program->paths,
                              *platform.clock,
                              *platform.preferences,
                              *platform.keychain,
                              backends.zone,
                              backends.dialogs,
                              platform.accessibility.get(),
                              &outside.http,
                              QString(),
                              nullptr,
                              nullptr,
                              outside.schemes};
    assembly.todoistOrigin = outside.todoistOrigin;
    backends.world = std::make_unique<ProgramAssembly>(std::move(assembly), std::move(options));
    backends.lock =
        std::make_unique<LockAssembly>(*backends.program, *backends.world, backends.zone, nullptr);
    // The window model and the page context are valid only from here, so WindowAssembly and the
    // m_link lookup must stay below this call.
    backends.world->assemble();
    WindowAssembly::Requests requests;
    // No lock comes up from the preview.
    requests.trial = [] {
    };
    requests.statusLine = false;
    backends.window = std::make_unique<WindowAssembly>(
        *backends.program, *backends.world, *backends.lock, nullptr, std::move(requests));
    m_link = backends.world->pages().tasks;
    // The window is a local of runTaskConnectorPreview: deleting it on close would free an object
    // on the stack.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(u"Zelmar — Connecteurs en aperçu"_s);
    setGeometry(100, 100, 900, 850);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);

    QMenu* application = menuBar()->addMenu(u"Zelmar"_s);
    m_quit = application->addAction(u"Quitter l’aperçu"_s, qApp, &QCoreApplication::quit);
    m_quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    PreviewMenus::addEditMenu(*menuBar(), this);

    // Through these callbacks the page reads and writes m_settings, not the store's settings, so
    // what is typed goes with the window.
    TaskSettingsHost host{[this] { return m_settings; },
                          [this](const Config& edited) { m_settings = edited; },
                          m_folder,
                          m_link};
    m_page = new TaskConnectorsModel(std::move(host), std::nullopt, 0, this);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(20);
    auto* notice = new FormSection(QString(), nullptr);
    notice->body().addWidget(
        PageKit::wrapped(u"Aperçu isolé. Aucun réglage personnel ni clé existante n’est chargé."_s,
                         14,
                         FilmTone::primary,
                         nullptr));
    column->addWidget(notice);
    column->addWidget(new TaskConnectorsView(*m_page, nullptr));
    auto* diagnostics = new FormSection(QString(), nullptr);
    QVBoxLayout& body = diagnostics->body();
    body.addWidget(
        PageKit::wrapped(u"La clé saisie ici reste en mémoire dans cet aperçu. Aucun réglage personnel "
                         u"n’est modifié. Chaque diagnostic crée une seule tâche fictive ; ne supprime "
                         u"que celle-ci après vérification."_s,
                         14,
                         FilmTone::primary,
                         nullptr));
    m_todoist = new QPushButton(u"Diagnostic Todoist : créer une tâche fictive"_s);
    m_todoist->setObjectName(u"diagnoseTodoist"_s);
    connect(m_todoist, &QPushButton::clicked, this, [this] { diagnose(TaskConnector::todoist); });
    body.addWidget(m_todoist, 0, Qt::AlignLeft);
    m_reminders = new QPushButton(u"Diagnostic Rappels : créer une tâche fictive"_s);
    m_reminders->setObjectName(u"diagnoseReminders"_s);
    connect(m_reminders, &QPushButton::clicked, this, [this] { diagnose(TaskConnector::reminders); });
    body.addWidget(m_reminders, 0, Qt::AlignLeft);
    m_statusLabel = PageKit::wrapped(QString(), 14, FilmTone::muted, nullptr);
    m_statusLabel->setObjectName(u"diagnosticStatus"_s);
    body.addWidget(m_statusLabel);
    // Stands below the status label, which speaks only of the two diagnostics above it; refresh
    // never switches this button off.
    m_things = new QPushButton(u"Diagnostic Things : créer une tâche fictive"_s);
    m_things->setObjectName(u"diagnoseThings"_s);
    connect(m_things, &QPushButton::clicked, this, [this] { diagnose(TaskConnector::things); });
    body.addWidget(m_things, 0, Qt::AlignLeft);
    column->addWidget(diagnostics);
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    setCentralWidget(scroll);
    connect(m_page, &TaskConnectorsModel::changed, this, &TaskConnectorPreviewWindow::refresh);
    refresh();
}

// Both deletions are explicit because Qt deletes child objects in the base class destructor, which
// runs after the members, m_backends with the services among them, are gone. The views go first,
// as they refer to the page.
TaskConnectorPreviewWindow::~TaskConnectorPreviewWindow()
{
    // The page goes before the service it watches.
    delete centralWidget();
    delete m_page;
}

void TaskConnectorPreviewWindow::refresh()
{
    const bool busy = m_link->busy();
    // A key of spaces alone trims to empty and leaves the button off. A connector in m_tested
    // stays off even when the service is idle again.
    m_todoist->setEnabled(!m_settings.todoistKey.trimmed().isEmpty()
                          && !m_tested.contains(TaskConnector::todoist) && !busy);
    m_reminders->setEnabled(!m_settings.remindersCalendarID.isEmpty()
                            && !m_tested.contains(TaskConnector::reminders) && !busy);
    m_statusLabel->setText(m_status);
    m_statusLabel->setVisible(!m_status.isEmpty());
}

void TaskConnectorPreviewWindow::diagnose(TaskConnector connector)
{
    // Fresh default settings with only the connector asked switched on: its default destination.
    Config config;
    QString title;
    switch (connector) {
    case TaskConnector::todoist:
        config.todoistEnabled = true;
        config.todoistKey = m_settings.todoistKey;
        break;
    case TaskConnector::things:
        config.thingsEnabled = true;
        break;
    case TaskConnector::reminders:
        config.remindersEnabled = true;
        config.remindersCalendarID = m_settings.remindersCalendarID;
        break;
    }
    if (connector == TaskConnector::things) {
        // The Things diagnostic may run again; the service's duplicate rule decides what is queued.
        sendFictional(config, u"Diagnostic Zelmar — tâche fictive à supprimer"_s, false);
        return;
    }
    if (m_tested.contains(connector)) {
        return;
    }
    // Marked before sending, so that a second click during the delivery stops at the test above;
    // it stays marked even when nothing could be queued.
    m_tested.insert(connector);
    title = u"Diagnostic Zelmar — "_s + TaskConnectors::name(connector) + u" — tâche fictive à supprimer"_s;
    refresh();
    sendFictional(config, title, true);
}

// Queues a one-item ritual result with prepare, then flushes it. finish serves both paths: it runs
// here at once when prepare answers false, and is otherwise handed to flush.
void TaskConnectorPreviewWindow::sendFictional(const Config& config, const QString& title, bool reportStatus)
{
    RitualResult result;
    const QDateTime now = m_clock.now();
    // Day and completion time come from one reading of the clock, so they cannot fall on either
    // side of midnight.
    result.day = DayClock::dayKey(now, 0, 0, Calendar(QTimeZone::systemTimeZone()));
    result.completedAt = now;
    RitualResult::Entry entry;
    entry.title = u"Diagnostic"_s;
    entry.kind = StepKind::bullets;
    entry.items = QStringList{title};
    result.entries = {entry};
    const auto finish = [this, reportStatus] {
        if (reportStatus) {
            // The text is the same whether or not anything was queued; the outcome is read in the
            // deliveries on the page.
            m_status =
                u"Diagnostic terminé. Consulte le statut dans les envois ci-dessus, puis retire uniquement la "
                u"tâche fictive dans ton outil."_s;
        }
        refresh();
    };
    // tasks() is null only in a world without an HTTP client, and the constructor always passes
    // one, hence no test.
    if (!m_backends->world->tasks()->prepare(
            result, config, m_folder, QString::fromLatin1(TaskExportScope::morningFolderID), std::nullopt)) {
        finish();
        return;
    }
    m_backends->world->tasks()->flush(config, m_folder, std::nullopt, {}, finish);
}

int runTaskConnectorPreview(FakePlatform& fakes, HttpClient& http)
{
    // Closing the window leaves the process running; only the quit item ends it.
    QApplication::setQuitOnLastWindowClosed(false);
    TaskConnectorPreviewWindow window(TaskConnectorPreview::makeFolder(), fakes, {http});
    window.show();
    window.raise();
    window.activateWindow();
    QApplication::exec();
    return 0;
}
