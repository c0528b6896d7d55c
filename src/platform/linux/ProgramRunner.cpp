/*
 * Looks up a command-line tool by bare name in a fixed list of folders, then either runs it to its
 * end and collects its standard output, or starts it detached. Both reading methods go through
 * find() and runProgramToEnd(), and differ only in whether an unsuccessful end discards the
 * output. They block the calling thread while the tool runs; launch() does not wait for the tool
 * to end.
 */
#include "platform/linux/ProgramRunner.h"

#include <QProcess>
#include <QStandardPaths>

ProgramRunner::ProgramRunner(QStringList searchPath, std::chrono::milliseconds timeout)
    : m_searchPath(std::move(searchPath))
    , m_timeout(timeout)
{}

QStringList ProgramRunner::userSearchPath()
{
    // Empty parts are dropped, so "/usr/bin::/bin" gives two folders. With PATH unset the list is
    // empty, and find() then finds nothing.
    return qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

QString ProgramRunner::find(const QString& program) const
{
    // An empty list would make the lookup fall back to PATH; a name with a slash is a path, not a name.
    if (m_searchPath.isEmpty() || program.isEmpty() || program.contains(QLatin1Char('/'))) {
        return {};
    }
    return QStandardPaths::findExecutable(program, m_searchPath);
}

namespace {

/// What a program printed until it ended, or until it ran past `timeout` and was killed, and whether it ended
/// on its own with status 0; nothing when it did not start.
struct ProgramPrinted
{
    QByteArray output;
    bool succeeded = false;
};

std::optional<ProgramPrinted>
runProgramToEnd(const QString& path, const QStringList& arguments, std::chrono::milliseconds timeout)
{
    QProcess process;
    // A tool that reads its input meets the end of file at once instead of waiting for someone to
    // type.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(path, arguments, QIODevice::ReadOnly);
    // The limit counts separately for starting and for running, so with 2 s a call can wait nearly
    // 4 s before the kill.
    if (!process.waitForStarted(static_cast<int>(timeout.count()))) {
        return std::nullopt;
    }
    if (!process.waitForFinished(static_cast<int>(timeout.count()))) {
        // Reading empties the buffer, so the second read after the kill adds only what came in
        // between, and nothing appears twice.
        QByteArray printed = process.readAllStandardOutput();
        process.kill();
        process.waitForFinished();
        return ProgramPrinted{printed + process.readAllStandardOutput(), false};
    }
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return ProgramPrinted{process.readAllStandardOutput(),
                          process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0};
}

}  // namespace

std::optional<QByteArray> ProgramRunner::read(const QString& program, const QStringList& arguments) const
{
    const QString path = find(program);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<ProgramPrinted> ran = runProgramToEnd(path, arguments, m_timeout);
    if (!ran || !ran->succeeded) {
        return std::nullopt;
    }
    return ran->output;
}

std::optional<QByteArray> ProgramRunner::readPrinted(const QString& program,
                                                     const QStringList& arguments) const
{
    const QString path = find(program);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<ProgramPrinted> ran = runProgramToEnd(path, arguments, m_timeout);
    if (!ran) {
        return std::nullopt;
    }
    return ran->output;
}

bool ProgramRunner::launch(const QString& program, const QStringList& arguments) const
{
    const QString path = find(program);
    if (path.isEmpty()) {
        return false;
    }
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    // The detached program outlives this object, so none of its streams may depend on it.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}
