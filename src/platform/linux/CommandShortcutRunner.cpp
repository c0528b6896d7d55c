/*
 * Lists and runs shortcuts through an outside program located by ProgramRunner. start() returns a
 * run number and keeps its QProcess in m_runs; when the process ends, the handler connected there
 * drops the entry and emits `finished` with that number.
 */
#include "platform/linux/CommandShortcutRunner.h"

#include <QProcess>

namespace {

const QString shortcutsProgram = QStringLiteral("shortcuts");

}  // namespace

CommandShortcutRunner::CommandShortcutRunner(ProgramRunner programs, QObject* parent)
    : ShortcutRunner(parent)
    , m_programs(std::move(programs))
{}

CommandShortcutRunner::~CommandShortcutRunner()
{
    // A run must not outlive its owner unseen: its end could no longer be told.
    for (auto& [run, process] : m_runs) {
        // Without this, the wait below could run the finished handler, which erases from m_runs
        // while this loop walks it.
        process->disconnect(this);
        process->kill();
        // Waits up to one second for each process.
        process->waitForFinished(1000);
    }
}

bool CommandShortcutRunner::isAvailable() const
{
    return !m_programs.find(shortcutsProgram).isEmpty();
}

QStringList CommandShortcutRunner::list() const
{
    // What was printed is used however the program ended; a name is the whole line, spaces included, as
    // the step must name it to run it.
    const std::optional<QByteArray> out = m_programs.readPrinted(shortcutsProgram, {QStringLiteral("list")});
    if (!out) {
        return {};
    }
    return QString::fromUtf8(*out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

Result<quint64, QString> CommandShortcutRunner::start(const QString& name)
{
    if (!acceptableName(name)) {
        return make_unexpected(tr("nom de raccourci refusé"));
    }
    const QString path = m_programs.find(shortcutsProgram);
    if (path.isEmpty()) {
        return make_unexpected(tr("programme « shortcuts » introuvable"));
    }
    auto* process = new QProcess(this);
    process->setProgram(path);
    process->setArguments({QStringLiteral("run"), name});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start(QIODevice::NotOpen);
    // Blocks until the program runs or fails to start, so a failed start is returned as an error
    // and uses up no run number.
    if (!process->waitForStarted()) {
        const QString reason = process->errorString();
        delete process;
        return make_unexpected(reason);
    }
    const quint64 run = ++m_lastRun;
    m_runs.emplace(run, process);
    connect(process, &QProcess::finished, this, [this, run, process](int code, QProcess::ExitStatus status) {
        m_runs.erase(run);
        // Deferred because the process is still emitting the signal that led here.
        process->deleteLater();
        // An exit code means something only after a normal exit, so a crash or a kill is told as
        // -1.
        emit finished(run, status == QProcess::NormalExit ? code : -1);
    });
    return run;
}

void CommandShortcutRunner::terminate(quint64 run)
{
    const auto found = m_runs.find(run);
    if (found != m_runs.end()) {
        // Only asks the process to end. The entry stays until it really does, and the finished
        // handler then reports it.
        found->second->terminate();
    }
}
