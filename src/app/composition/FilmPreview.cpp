#include "app/composition/FilmPreview.h"

#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include "app/composition/LockAssembly.h"
#include "app/composition/ProgramAssembly.h"
#include "app/composition/ProgramBackends.h"
#include "app/composition/WindowAssembly.h"
#include "app/theme/AppPalette.h"
#include "app/viewmodels/nextaction/NextActionModel.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/WidgetDialogs.h"
#include "app/views/window/MainFrame.h"
#include "app/views/window/PreviewMenus.h"
#include "app/views/window/nextaction/NextActionView.h"
#include "core/policy/Emergency.h"
#include "core/policy/Rituals.h"
#include "core/store/PrivateFolder.h"
#include "core/store/Store.h"
#include "platform/Clock.h"
#include "platform/fake/FakeHttpClient.h"
#include "platform/fake/FakeLockWindowHost.h"
#include "platform/fake/FakePlatform.h"
#include "platform/fake/FakeSystemFacts.h"

namespace {

/// The line under the pages that says what the preview is, in the film colours of the palette on show.
class FilmPreviewNotice final : public QLabel
{
public:
    FilmPreviewNotice(const AccessibilityPrefs* prefs, QWidget* parent)
        : QLabel(QStringLiteral("Données fictives. Les fonctions système et les envois sont désactivés dans "
                                "cet aperçu."),
                 parent)
        , m_prefs(prefs)
    {
        setObjectName(QStringLiteral("filmPreviewNotice"));
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setContentsMargins(10, 10, 10, 10);
        setAutoFillBackground(true);
        // The caption is 85 % of the inherited size: a 10 point font becomes 8.5 points.
        QFont caption = font();
        caption.setPointSizeF(caption.pointSizeF() * 0.85);
        setFont(caption);
        recolour();
    }

protected:
    // Follows a switch between dark and light. `recolour` itself sets a palette, which sends
    // another palette change to this label; the flag stops that one from starting the work again
    // without end.
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::PaletteChange && !m_recolouring) {
            recolour();
        }
    }

private:
    void recolour()
    {
        m_recolouring = true;
        // Its own palette holds the colours set here: the appearance is the surrounding window's.
        const QWidget* around = parentWidget() != nullptr ? parentWidget() : this;
        const FilmLook look = FilmLook::of(*around, m_prefs);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, look.tone(FilmTone::surface));
        colours.setColor(QPalette::WindowText, look.tone(FilmTone::muted));
        setPalette(colours);
        m_recolouring = false;
    }

    // Not owned. It is read again at each recolouring, so it must live as long as the label.
    const AccessibilityPrefs* m_prefs;
    bool m_recolouring = false;
};

// Sends a standard editing action to the focused widget, as the edit menu of a text editor would.
// `path` with its symbolic links resolved, also when its end does not exist yet: the deepest existing
// folder on the way is resolved and the rest added back.
QString filmPreviewResolved(const QString& path)
{
    // Made absolute and cleaned first, so there is no trailing slash and each step up removes
    // exactly one name.
    QString existing = QDir::cleanPath(QDir(path).absolutePath());
    QStringList rest;
    // Climbs until something exists, keeping the missing names in order by putting each one in
    // front. If `/tmp/link` points to `/data` and `a` does not exist, `/tmp/link/a/b` leaves `a`,
    // `b` in the list, and the result is `/data/a/b`.
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        const QString parent = info.path();
        // The root is its own parent; without this test the loop could not end there.
        if (parent == existing) {
            break;
        }
        rest.prepend(info.fileName());
        existing = parent;
    }
    QString resolved = QFileInfo(existing).canonicalFilePath();
    // Qt gives an empty canonical path when it cannot resolve one; the unresolved path is then
    // used, so the names below are not added to nothing.
    if (resolved.isEmpty()) {
        resolved = existing;
    }
    for (const QString& part : rest) {
        resolved = QDir(resolved).filePath(part);
    }
    return QDir::cleanPath(resolved);
}

// Used both when the folder cannot be made and when the settings cannot be written.
const QString filmPreviewSettingsFailure =
    QStringLiteral("Aperçu interrompu : écriture des réglages fictifs impossible.");
const QString filmPreviewProgressFailure =
    QStringLiteral("Aperçu interrompu : écriture de l’état fictif impossible.");
// Shared by the invented settings and the window's palette, so that the pages and the frame around
// them show the same accent.
const QString filmPreviewAccent = QStringLiteral("lavande");

}  // namespace

namespace FilmPreview {

// Compares whole arguments, so the option with anything added to it, such as `=1`, does not count.
bool isAsked(const QStringList& arguments)
{
    return arguments.contains(QLatin1String(argument));
}

// Builds everything in memory; `open` is what writes it to the store. Only the fields that differ
// from a default `Config` are set.
Config fictionalSettings()
{
    Config config;
    config.advancedMode = true;
    config.enabled = true;
    config.resetHour = 7;
    config.appearance = QStringLiteral("dark");
    config.accent = filmPreviewAccent;

    Step priorities = Step::make(StepKind::bullets, QStringLiteral("Mes trois priorités — exemple"));
    priorities.items = {QStringLiteral("Ma première action"),
                        QStringLiteral("Ce que je prépare"),
                        QStringLiteral("Le temps que je garde")};
    Step breathe = Step::make(StepKind::timer, QStringLiteral("Respirer deux minutes"));
    breathe.minutes = 2;
    breathe.breathingGuide = true;
    Step read = Step::make(StepKind::timer, QStringLiteral("Lire quelques pages"));
    read.minutes = 10;
    read.icon = QStringLiteral("book");
    config.steps = {priorities, breathe, read};

    for (const QString& folder : {QStringLiteral("midi"), QStringLiteral("soir")}) {
        Program program = Rituals::make(folder);
        program.enabled = false;
        config.programs.push_back(program);
    }

    config.emergencySalt = QStringLiteral("yarn-outlast");
    // The salt must be set before this line, because the hash is made from it and both are kept
    // side by side: changing one without the other would make the fictional code stop matching. A
    // failed hash leaves the field empty and does not stop the preview.
    config.emergencyCodeHash =
        Emergency::hash(QLatin1String(fictionalCode), config.emergencySalt, 600000).value_or(QString());
    config.lockLook = LockLook::withBackground(QStringLiteral("gradient"));
    return config;
}

// The time comes from the caller, so the first launch follows the preview's clock and not a second
// reading of the system's.
AppState fictionalProgress(const QDateTime& now)
{
    AppState state;
    state.onboarded = true;
    state.trialPassed = true;
    state.firstLaunch = now;
    return state;
}

// Both sides are resolved before they are compared, so a link leading into a user's folder is
// found as well. For the preferences and commitment files it is the folder holding them that
// counts, so anything beside those files is refused too.
bool insideRealFolders(const QString& folder, const Paths& real)
{
    const QString resolved = filmPreviewResolved(folder);
    const QString kept[] = {
        real.storeDirectory(),
        real.secretsDirectory(),
        QFileInfo(real.userDefaultsFile()).path(),
        QFileInfo(real.engagementFile()).path(),
        real.cloudFolder(),
    };
    for (const QString& path : kept) {
        const QString own = filmPreviewResolved(path);
        // The slash keeps a neighbour with a longer name apart: `/home/u/data/x` lies in
        // `/home/u/data`, while `/home/u/data-old` does not.
        if (resolved == own || resolved.startsWith(own + QLatin1Char('/'))) {
            return true;
        }
    }
    return false;
}

}  // namespace FilmPreview

struct FilmPreviewSession::Owned
{
    explicit Owned(FilmPreviewSetup with)
        : setup(std::move(with))
    {
        // There is no keychain as far as the preview's store knows.
        setup.fakes.keychain().setAvailable(false);
    }

    FilmPreviewSetup setup;
    std::unique_ptr<QTemporaryDir> folder;
    QTimeZone zone = QTimeZone::systemTimeZone();
    FakeLockWindowHost lockWindows;
    FakeSystemFacts facts;
    /// Never answers: nothing of the preview reaches the network.
    FakeHttpClient http;
    // Given as a function because no preview window exists yet when this is built.
    WidgetDialogs dialogs{[] {
        return QApplication::activeWindow();
    }};
    std::unique_ptr<ProgramBackends> backends;
    std::unique_ptr<ProgramAssembly> world;
    std::unique_ptr<LockAssembly> lock;
    std::unique_ptr<WindowAssembly> window;
};

FilmPreviewSession::FilmPreviewSession(std::unique_ptr<Owned> owned)
    : m_owned(std::move(owned))
{}

// Defined here, where `Owned` is a complete type, as its `unique_ptr` needs for deletion.
FilmPreviewSession::~FilmPreviewSession() = default;

// Returns a ready session or a refusal: status 2 without a message when the folder would lie among
// the user's own, status 1 with a message when something could not be made or written. From here
// on the setup has moved into `Owned`, and a refusal destroys whatever was built so far.
std::variant<std::unique_ptr<FilmPreviewSession>, FilmPreviewRefusal>
FilmPreviewSession::open(FilmPreviewSetup setup)
{
    // Where the folder would go is checked before it is made, so that not even an empty folder lands among
    // the user's own.
    const QString root = QDir::tempPath();
    if (FilmPreview::insideRealFolders(root, setup.real)) {
        return FilmPreviewRefusal{2, {}};
    }
    auto owned = std::make_unique<Owned>(std::move(setup));
    // QTemporaryDir makes it 0700 under a name of its own; it stays after the preview, as a throw-away.
    owned->folder =
        std::make_unique<QTemporaryDir>(QDir(root).filePath(QLatin1String(FilmPreview::folderPrefix)));
    if (!owned->folder->isValid()) {
        return FilmPreviewRefusal{1, filmPreviewSettingsFailure};
    }
    owned->folder->setAutoRemove(false);
    const QString folder = QDir::cleanPath(owned->folder->path());
    // The same check on the folder really made. Automatic removal is already off, so the folder is
    // removed by hand; nothing has been written in it yet, and `rmdir` only takes an empty one.
    if (FilmPreview::insideRealFolders(folder, owned->setup.real)) {
        QDir().rmdir(folder);
        return FilmPreviewRefusal{2, {}};
    }
    if (owned->setup.beforeStore) {
        owned->setup.beforeStore(folder);
    }

    // Every location the store and the model know of lies inside the folder, and no commitment file is read.
    // The backends are stand-ins: no administrator helper, network, login agent, installed program or lock
    // window of the system, so the system pages cannot reach past the preview.
    Platform& platform = owned->setup.fakes.platform();
    Clock& clock = *platform.clock;
    owned->backends = std::make_unique<ProgramBackends>(ProgramBackends{
        Paths::under(folder), platform, owned->zone, owned->lockWindows, owned->facts, owned->http});
    AssemblyOptions options;
    options.storeDirectory = folder;
    options.sealed = false;
    options.throwAway = true;
    options.fictional = true;
    options.nextAction = true;
    owned->world = std::make_unique<ProgramAssembly>(AssemblyBackends{owned->backends->paths,
                                                                      clock,
                                                                      *platform.preferences,
                                                                      *platform.keychain,
                                                                      owned->zone,
                                                                      owned->dialogs,
                                                                      platform.accessibility.get(),
                                                                      &owned->http},
                                                     std::move(options));
    Store& store = owned->world->store();

    // Settings and progress are two separate writes with a message each. When either fails the
    // folder stays on disk with what it already holds.
    if (!store.update(FilmPreview::fictionalSettings())) {
        return FilmPreviewRefusal{1, filmPreviewSettingsFailure};
    }
    if (!store.update(FilmPreview::fictionalProgress(clock.now()))) {
        return FilmPreviewRefusal{1, filmPreviewProgressFailure};
    }
    // Without it the journal page is empty; the preview opens all the same.
    if (const std::optional<PrivateFolder> own = PrivateFolder::open(folder, false)) {
        static_cast<void>(
            own->write(QLatin1String(Store::journalFile),
                       QStringLiteral("## 2026-10-29 — Exemple fictif\nAvancer sur ma proposition fictive.\n")
                           .toUtf8()));
    }

    owned->lock = std::make_unique<LockAssembly>(*owned->backends, *owned->world, owned->zone, nullptr);
    owned->world->assemble();
    // The next action goes through its own model and is saved from there, after `assemble`.
    owned->world->nextAction()->setAction(QStringLiteral("Avancer sur ma proposition fictive"));
    owned->world->nextAction()->save();
    WindowAssembly::Requests requests;
    // The lock test run becomes the in-window preview of the morning ritual: nothing is ever locked.
    requests.trial = [&model = owned->world->model(), &store] {
        const Config& config = store.config();
        model.showPreview(config.steps, QStringLiteral("Zelmar fictif"), config.lockLook, 0);
    };
    requests.statusLine = false;
    owned->window = std::make_unique<WindowAssembly>(
        *owned->backends, *owned->world, *owned->lock, nullptr, std::move(requests));
    // The preview's exports are the person's to place, never over their own data.
    owned->world->pages().realDataFolder = owned->setup.real.storeDirectory();
    owned->world->pages().ownFolders +=
        {owned->setup.real.secretsDirectory(), QFileInfo(owned->setup.real.userDefaultsFile()).path()};
    // The constructor is private, so `make_unique` cannot call it.
    return std::unique_ptr<FilmPreviewSession>(new FilmPreviewSession(std::move(owned)));
}

QString FilmPreviewSession::folder() const
{
    return QDir::cleanPath(m_owned->folder->path());
}

Store& FilmPreviewSession::store()
{
    return m_owned->world->store();
}

MainModel& FilmPreviewSession::model()
{
    return m_owned->world->model();
}

NextActionModel& FilmPreviewSession::nextAction()
{
    return *m_owned->world->nextAction();
}

PageContext& FilmPreviewSession::pages()
{
    return m_owned->world->pages();
}

const FilmPreviewSetup& FilmPreviewSession::setup() const
{
    return m_owned->setup;
}

const WindowAssembly& FilmPreviewSession::window() const
{
    return *m_owned->window;
}

bool FilmPreviewSession::lockRaised() const
{
    return m_owned->lockWindows.showCount() > 0;
}

// Saves the process's palette before `setDark` at the end of the constructor can replace it; that
// copy is the base of both appearances and what the destructor puts back. The session is held by
// reference, and the destructor still uses it.
FilmPreviewWindow::FilmPreviewWindow(FilmPreviewSession& session, bool processColours, QWidget* parent)
    : QMainWindow(parent)
    , m_session(session)
    , m_system(QApplication::palette())
    , m_processColours(processColours)
{
    // `runFilmPreview` keeps this window on the stack, so closing it must not delete it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Zelmar — Aperçu complet fictif"));
    setMinimumSize(680, 520);

    MainModel& model = session.model();
    model.setOpenNextAction([this] { showAction(); });
    const AccessibilityPrefs* accessibility = session.setup().fakes.platform().accessibility.get();

    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    m_frame = new MainFrame(model, session.store(), session.window().frameHooks(), content);
    // Inside this window, not a window of its own.
    m_frame->setWindowFlags(Qt::Widget);
    // The frame takes all the extra height; the divider and the notice keep their own.
    column->addWidget(m_frame, 1);
    auto* divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    column->addWidget(divider);
    column->addWidget(new FilmPreviewNotice(accessibility, content));
    setCentralWidget(content);

    QMenu* application = menuBar()->addMenu(QStringLiteral("Zelmar"));
    application->addAction(QStringLiteral("Quitter l’aperçu"), QKeySequence(Qt::CTRL | Qt::Key_Q), qApp, [] {
        QCoreApplication::quit();
    });

    PreviewMenus::addEditMenu(*menuBar(), this);

    QMenu* pages = menuBar()->addMenu(QStringLiteral("Fenêtre"));
    int number = 0;
    for (const Page page : Pages::all) {
        ++number;
        QAction* item =
            pages->addAction(Pages::title(page), this, [&model, page] { model.navigation().setPage(page); });
        item->setData(Pages::id(page));
        // `Key_0 + 1` is the key 1, and so on up to 9. A tenth page gets no shortcut, since `Key_0
        // + 10` is no longer a digit.
        if (number <= 9) {
            item->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_0 + number)));
        }
    }

    QMenu* appearance = menuBar()->addMenu(QStringLiteral("Apparence"));
    appearance->addAction(QStringLiteral("Sombre"), this, [this] { setDark(true); });
    appearance->addAction(QStringLiteral("Clair"), this, [this] { setDark(false); });

    const QScreen* screen = QGuiApplication::primaryScreen();
    resize(MainFrame::initialSize(screen != nullptr ? screen->availableSize() : QSize()));
    // Comes last, when the frame, the notice and the menus exist to receive the colours.
    setDark(true);
}

FilmPreviewWindow::~FilmPreviewWindow()
{
    // The hook captures this window while the model lives on in the session; left in place, it
    // would call into a destroyed window.
    m_session.model().setOpenNextAction({});
    // The colours go back to the desktop's for whatever the process shows next.
    if (m_processColours) {
        QApplication::setPalette(m_system);
    }
}

void FilmPreviewWindow::showAction()
{
    // Title, place and colours are set only the first time, so a window the user has moved opens
    // again where it was. It has no parent to inherit a palette from, so it is given the current
    // one here, and `setDark` keeps it up to date afterwards.
    if (!m_actionWindow) {
        // Kept when closed, so that what is typed stays.
        m_actionWindow = std::make_unique<NextActionView>(m_session.nextAction());
        m_actionWindow->setWindowTitle(QStringLiteral("Prochaine action — exemple fictif"));
        m_actionWindow->setGeometry(120, 80, 650, 790);
        m_actionWindow->setPalette(palette());
    }
    m_actionWindow->show();
    m_actionWindow->raise();
    m_actionWindow->activateWindow();
}

// Starts from the saved desktop palette each time, not from the one on show, so switching back and
// forth does not build one appearance on top of the other.
void FilmPreviewWindow::setDark(bool dark)
{
    m_dark = dark;
    const QPalette colours = AppPalette::make(
        dark ? QStringLiteral("dark") : QStringLiteral("light"), filmPreviewAccent, m_system);
    // The process's palette for the sheets and dialogs, and each preview window's own.
    if (m_processColours) {
        QApplication::setPalette(colours);
    }
    setPalette(colours);
    if (m_actionWindow) {
        m_actionWindow->setPalette(colours);
    }
}

// Blocks in the event loop until the preview ends.
int runFilmPreview(FilmPreviewSetup setup)
{
    auto opened = FilmPreviewSession::open(std::move(setup));
    if (auto* refusal = std::get_if<FilmPreviewRefusal>(&opened)) {
        // A refused folder has no message, so only the status tells of it.
        if (!refusal->message.isEmpty()) {
            std::fputs((refusal->message + QLatin1Char('\n')).toUtf8().constData(), stdout);
            std::fflush(stdout);
        }
        return refusal->status;
    }
    // Declared before the window so that it is destroyed after it: the window's destructor still
    // reaches the session's model.
    std::unique_ptr<FilmPreviewSession> session =
        std::move(std::get<std::unique_ptr<FilmPreviewSession>>(opened));
    // Closing the last preview window, or "Quitter l’aperçu", ends the process.
    QApplication::setQuitOnLastWindowClosed(true);
    // The next-action window is a top-level window too, so the process goes on while it is still
    // open after this one is closed.
    FilmPreviewWindow window(*session, true);
    window.show();
    window.raise();
    window.activateWindow();
    QApplication::exec();
    return 0;
}
