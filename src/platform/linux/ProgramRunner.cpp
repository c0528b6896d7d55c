#include "platform/linux/ProgramRunner.h"

#include <QProcess>
#include <QStandardPaths>

ProgramRunner::ProgramRunner(QStringList searchPath, std::chrono::milliseconds timeout)
    : m_searchPath(std::move(searchPath))
    , m_timeout(timeout)
{}

QStringList ProgramRunner::userSearchPath()
{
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

std::optional<QByteArray> ProgramRunner::read(const QString& program, const QStringList& arguments) const
{
    const QString path = find(program);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(path, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(static_cast<int>(m_timeout.count()))) {
        return std::nullopt;
    }
    if (!process.waitForFinished(static_cast<int>(m_timeout.count()))) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

std::optional<QByteArray> ProgramRunner::readPrinted(const QString& program,
                                                     const QStringList& arguments) const
{
    const QString path = find(program);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(path, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(static_cast<int>(m_timeout.count()))) {
        return std::nullopt;
    }
    if (!process.waitForFinished(static_cast<int>(m_timeout.count()))) {
        QByteArray printed = process.readAllStandardOutput();
        process.kill();
        process.waitForFinished();
        return printed + process.readAllStandardOutput();
    }
    return process.readAllStandardOutput();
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
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    return process.startDetached();
}
