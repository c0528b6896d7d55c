/*
 * Turns a command line into a folder of demo pictures and an exit status. `run` resolves and
 * checks the output folder, creates the QApplication and hands a Request to `capture`, which
 * builds a CaptureWorld over a fresh throw-away folder, fills its store, assembles it and lets a
 * CaptureSession draw. Refusals come before the throw-away folder is made, and the store is filled
 * before assembly because the assembled parts read it. The throw-away path is also kept in a
 * static, so that the signal handler in `run` can delete the folder when no destructor will run.
 */
#include "app/captures/DemoCaptures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QDir>
#include <QTimeZone>
#include <QUuid>

#include "app/captures/CaptureFolder.h"
#include "app/captures/CaptureOutput.h"
#include "app/captures/CaptureSession.h"
#include "app/captures/CaptureWorld.h"
#include "app/captures/DemoData.h"
#include "app/composition/FilmPreview.h"
#include "app/composition/ProgramAssembly.h"
#include "app/shell/ShellExit.h"
#include "app/theme/AppPalette.h"
#include "app/viewmodels/nextaction/NextActionModel.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/views/kit/AppStyle.h"
#include "app/views/window/MainFrame.h"
#include "core/policy/Tamper.h"
#include "core/store/Store.h"
#include "core/time/Calendar.h"

namespace {

// Presence alone counts: ZELMAR_CAPTURE_FILM=0 turns the film pictures on just as 1 does.
bool captureSwitch(const char* name)
{
    return qEnvironmentVariableIsSet(name);
}

// Unset and set-but-empty stay apart: for the style and the accent, the first keeps the demo's
// default while the second replaces it with an empty string.
std::optional<QString> captureValue(const char* name)
{
    if (!qEnvironmentVariableIsSet(name)) {
        return std::nullopt;
    }
    return qEnvironmentVariable(name);
}

/// The throw-away folder of the run in progress, which a signal ending the run removes; empty between runs.
QString& runningFolder()
{
    static QString folder;
    return folder;
}

/// Removes the throw-away folder however the run ends.
struct CaptureFolderRemoval
{
    explicit CaptureFolderRemoval(QString path)
        : folder(std::move(path))
    {
        // Reads the member, since `path` has already been moved from.
        runningFolder() = folder;
    }

    // A copy would delete the folder at the end of its own life, while the run still uses it.
    CaptureFolderRemoval(const CaptureFolderRemoval&) = delete;
    CaptureFolderRemoval& operator=(const CaptureFolderRemoval&) = delete;

    ~CaptureFolderRemoval()
    {
        // The path is cleared last, so the signal handler can find the folder for as long as it
        // may exist.
        static_cast<void>(QDir(folder).removeRecursively());
        runningFolder().clear();
    }

    QString folder;
};

QString refusedOutputText(const QString& output)
{
    return QStringLiteral(
               "Captures refusées : %1 est parmi les dossiers de Zelmar (données, réglages ou secrets). "
               "Choisis un autre dossier.")
        .arg(QDir::toNativeSeparators(output));
}

// Writes UTF-8 bytes whatever the locale, and flushes at once because the signal handler leaves
// through _Exit, which need not flush stdio.
void capturePrint(FILE* stream, const QString& line)
{
    const QByteArray text = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stream);
    std::fflush(stream);
}

}  // namespace

namespace DemoCaptures {

// Three prefixes are in use, ZELMAR_CAPTURES_, ZELMAR_CAPTURE_ and ZELMAR_DEMO_; a variable set
// under the wrong one is ignored without a message.
Switches Switches::fromEnvironment()
{
    Switches switches;
    switches.glass = captureSwitch("ZELMAR_CAPTURES_GLASS");
    switches.extra = captureSwitch("ZELMAR_CAPTURES_EXTRA");
    switches.onboarding = captureSwitch("ZELMAR_CAPTURES_ONBOARDING");
    switches.scroll = captureSwitch("ZELMAR_CAPTURES_SCROLL");
    switches.flows = captureSwitch("ZELMAR_CAPTURES_FLOWS");
    switches.composer = captureSwitch("ZELMAR_CAPTURES_COMPOSER");
    switches.experience = captureSwitch("ZELMAR_CAPTURES_EXPERIENCE");
    switches.gems = captureSwitch("ZELMAR_CAPTURES_GEMS");
    switches.password = captureSwitch("ZELMAR_CAPTURES_PASSWORD");
    switches.realAvatar = captureSwitch("ZELMAR_CAPTURES_REAL_AVATAR");
    switches.touchID = captureSwitch("ZELMAR_CAPTURES_TOUCHID");
    switches.help = captureSwitch("ZELMAR_CAPTURES_HELP");
    switches.looks = captureSwitch("ZELMAR_CAPTURES_LOOKS");
    switches.light = captureSwitch("ZELMAR_CAPTURE_LIGHT");
    switches.film = captureSwitch("ZELMAR_CAPTURE_FILM");
    switches.compact = captureSwitch("ZELMAR_CAPTURE_COMPACT");
    switches.narrow = captureSwitch("ZELMAR_CAPTURE_NARROW");
    switches.simple = captureSwitch("ZELMAR_DEMO_SIMPLE");
    switches.style = captureValue("ZELMAR_DEMO_STYLE");
    switches.accent = captureValue("ZELMAR_DEMO_ACCENT");
    switches.clock = captureValue("ZELMAR_DEMO_CLOCK");
    return switches;
}

// `compact` wins over everything, and `narrow` counts only together with `film`: narrow alone
// still gives 782 by 916.
QSize Switches::mainWindow() const
{
    if (compact) {
        return {720, 600};
    }
    if (!film) {
        return {782, 916};
    }
    return narrow ? QSize(760, 800) : QSize(1100, 800);
}

QSize layoutSize(QSize window)
{
    // An empty size is returned as it is, which also keeps a zero width out of the division below.
    if (window.width() >= MainFrame::maxWidth || window.isEmpty()) {
        return window;
    }
    // The height grows by the same factor as the width: a window half as wide as maxWidth is laid
    // out at twice its height.
    return {MainFrame::maxWidth,
            int(std::lround(double(window.height()) * MainFrame::maxWidth / window.width()))};
}

// Works on the raw argv, since no application object exists yet, and skips argv[0], the program's
// own name.
bool isAsked(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (argv[i] != nullptr && std::strcmp(argv[i], argument) == 0) {
            return true;
        }
    }
    return false;
}

std::optional<QString> outputFolder(const QStringList& arguments)
{
    const qsizetype at = arguments.indexOf(QLatin1String(argument));
    if (at < 0 || at + 1 >= arguments.size()) {
        return std::nullopt;
    }
    QString folder = arguments.at(at + 1);
    if (folder == QLatin1String("~")) {
        folder = QDir::homePath();
    } else if (folder.startsWith(QLatin1String("~/"))) {
        // Dropping only the "~" keeps the slash: "~/shots" becomes the home path followed by
        // "/shots". A form such as "~name" is not expanded and counts as a relative path.
        folder = QDir::homePath() + folder.mid(1);
    }
    return QDir::cleanPath(QDir(folder).absolutePath());
}

Outcome capture(const Request& request)
{
    const QString folder = QDir(request.temporaryRoot)
                               .filePath(QLatin1String(folderPrefix)
                                         + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    // Never over the user's own data: not even an empty folder is made there.
    if (FilmPreview::insideRealFolders(folder, request.real)) {
        // This refusal carries no text, so `run` ends with status 3 and prints nothing.
        return Outcome{3, {}, {}};
    }
    // Nor are the pictures written among the program's own files: the folder checked is the one held open
    // and written into, wherever its path leads later.
    const std::optional<CaptureFolder> output = CaptureFolder::open(request.output);
    if (!output) {
        return Outcome{1,
                       QStringLiteral("le dossier %1 ne peut pas être ouvert.")
                           .arg(QDir::toNativeSeparators(request.output)),
                       {}};
    }
    // Both the path as given and the path of the opened folder are tested, since a symbolic link
    // can lead from an unrelated name into the program's own folders.
    if (FilmPreview::insideRealFolders(request.output, request.real)
        || FilmPreview::insideRealFolders(output->path(), request.real)) {
        return Outcome{3, refusedOutputText(request.output), {}};
    }
    // Declared before the world so that it is destroyed after it: the folder goes only once
    // nothing made over it is left.
    const CaptureFolderRemoval removal{folder};
    const Switches& switches = request.switches;
    const QTimeZone zone = QTimeZone::systemTimeZone();
    const Calendar calendar(zone);
    // The world's store is filled before anything that reads it is made.
    CaptureWorld demo(folder, zone, switches.film);
    ProgramAssembly& world = *demo;
    const QDateTime now = demo.clock().now();
    DemoData::fill(
        world.store(), DemoData::Choices{switches.simple, switches.accent, switches.style}, now, calendar);
    // Two anomalies, dated 48 hours (172800 s) and one hour before `now`. The second call starts
    // from the state the first returned, so the single update stores both.
    if (switches.extra) {
        AppState state = world.store().state();
        state = Tamper::record(
            Anomaly{now.addSecs(-172800), Anomaly::Kind::clockBack, 45, false}, state, 0, 0, calendar, 5);
        state = Tamper::record(
            Anomaly{now.addSecs(-3600), Anomaly::Kind::missedLaunch, 95, false}, state, 0, 0, calendar, 5);
        static_cast<void>(world.store().update(state));
    }
    // A malformed time gives nullopt, the same as no time at all: the run goes on without a fixed
    // clock.
    const std::optional<QDateTime> fixedTime =
        switches.clock ? DemoData::fixedClock(*switches.clock, now, calendar) : std::nullopt;
    demo.assemble();
    // Must follow `assemble`. The pointer is tested as well as the switch because the model may be
    // absent.
    if (switches.film && world.nextAction() != nullptr) {
        world.nextAction()->setAction(QStringLiteral("Préparer mon rendez-vous fictif"));
        world.nextAction()->save();
    }

    // French dates and numbers, and the chosen appearance for every window but the lock, which is always
    // dark.
    const QLocale locale;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Palette and default locale belong to the whole process, so both are kept here and put back
    // at the end for a caller that goes on running.
    const QPalette system = QApplication::palette();
    QApplication::setPalette(
        AppPalette::make(switches.light ? QStringLiteral("light") : QStringLiteral("dark"),
                         world.store().config().accent,
                         system));
    Outcome outcome;
    {
        // The inner block destroys the session, and what it holds, before the palette and the
        // locale change back.
        CaptureSession session(request, *output, demo, zone, fixedTime);
        const CaptureOutput::Outcome done = session.run();
        // Taken before the result is looked at, so that a failed run still names the pictures it
        // wrote.
        outcome.written = session.written();
        if (!done) {
            outcome.status = 1;
            outcome.failure = done.error();
        }
    }
    QApplication::setPalette(system);
    QLocale::setDefault(locale);
    return outcome;
}

int run(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const std::optional<QString> output = outputFolder(arguments);
    if (!output) {
        capturePrint(stderr, QStringLiteral("Usage : Zelmar --captures-demo <dossier>"));
        return 2;
    }
    const Paths real = Paths::standard();
    // Checked before the folder is made: not even an empty one among the program's own.
    if (FilmPreview::insideRealFolders(*output, real)) {
        capturePrint(stderr, refusedOutputText(*output));
        return 3;
    }
    // A signal during the run ends it as it ends the program, without leaving the throw-away folder behind.
    static_cast<void>(TerminationSignals::install());
    // Nothing is ever shown: without a platform named, none is needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        // Has to happen before the QApplication is constructed, as that is when Qt reads the
        // variable.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelmar"));
    QApplication::setStyle(new AppStyle);
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::received, &termination, [](int signal) {
        // The test is essential: a QDir made from an empty path means the current directory, which
        // would then be removed with all it holds.
        if (!runningFolder().isEmpty()) {
            static_cast<void>(QDir(runningFolder()).removeRecursively());
        }
        // _Exit runs no destructors, hence the removal by hand above. The status follows the shell
        // convention: SIGTERM, 15, gives 143.
        std::_Exit(128 + signal);
    });

    // Succeeds too when the folder already exists; `capture` relies on it being there to open it.
    if (!QDir().mkpath(*output)) {
        capturePrint(stderr,
                     QStringLiteral("Captures impossibles : le dossier %1 ne peut pas être créé.")
                         .arg(QDir::toNativeSeparators(*output)));
        return 1;
    }
    Request request{*output, Switches::fromEnvironment(), real, QDir::tempPath()};
    const Outcome outcome = capture(request);
    switch (outcome.status) {
    case 0:
        capturePrint(stdout, QStringLiteral("Captures écrites dans ") + QDir::toNativeSeparators(*output));
        break;
    case 1:
        capturePrint(stderr, QStringLiteral("Captures impossibles : ") + outcome.failure);
        break;
    case 3:
        if (!outcome.failure.isEmpty()) {
            capturePrint(stderr, outcome.failure);
        }
        break;
    default:
        break;
    }
    return outcome.status;
}

}  // namespace DemoCaptures
