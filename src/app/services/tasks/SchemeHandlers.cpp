/*
 * Runs the desktop's own tools to find out who handles an address scheme and to open an address.
 * The lookup blocks its caller for the tool's short run, while the opening is asynchronous and
 * reports through a callback. Both find their tool in PATH at each call and pass arguments as a
 * list, without a shell.
 */
#include "app/services/tasks/SchemeHandlers.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

namespace {

// An empty list would make findExecutable fall back on its own search, so an empty PATH is
// answered here with "not found".
QString program(const QString& name)
{
    const QStringList path = qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return path.isEmpty() ? QString() : QStandardPaths::findExecutable(name, path);
}

// Checks the form of a URL scheme before it becomes part of a tool's argument: "things" passes,
// "3d" and "a/b" do not. The first test accepts letters of any script, but the second covers the
// first character too and limits it to ASCII.
bool isSchemeName(const QString& scheme)
{
    if (scheme.isEmpty() || !scheme.at(0).isLetter()) {
        return false;
    }
    return std::all_of(scheme.begin(), scheme.end(), [](QChar c) {
        return (c.isLetterOrNumber() && c.unicode() < 128) || c == u'+' || c == u'-' || c == u'.';
    });
}

}  // namespace

std::optional<QString> DesktopSchemeHandlers::handler(const QString& scheme) const
{
    const QString tool = program(QStringLiteral("xdg-mime"));
    if (tool.isEmpty() || !isSchemeName(scheme)) {
        return std::nullopt;
    }
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(tool,
                  {QStringLiteral("query"),
                   QStringLiteral("default"),
                   QStringLiteral("x-scheme-handler/") + scheme.toLower()},
                  QIODevice::ReadOnly);
    // waitForFinished is also false when the tool could not start or is still running after two
    // seconds. Killing it and waiting again keeps a running process from being destroyed with the
    // local QProcess.
    if (!process.waitForFinished(2000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    // A successful run that prints nothing means no application is registered, which is a normal
    // answer.
    const QString entry = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return entry.isEmpty() ? std::nullopt : std::optional<QString>(entry);
}

void DesktopSchemeHandlers::open(const QUrl& url, QObject* context, std::function<void(bool)> done)
{
    const QString tool = program(QStringLiteral("xdg-open"));
    if (tool.isEmpty() || !url.isValid() || url.scheme().isEmpty()) {
        QTimer::singleShot(0, context, [done = std::move(done)] { done(false); });
        return;
    }
    auto* process = new QProcess(context);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // Qt emits `finished` for a process that started, even if it crashed, but not for one that
    // failed to start. The handler below therefore reacts to FailedToStart alone; reacting to a
    // crash as well would call `done` twice.
    QObject::connect(
        process, &QProcess::finished, context, [process, done](int code, QProcess::ExitStatus status) {
            process->deleteLater();
            done(status == QProcess::NormalExit && code == 0);
        });
    QObject::connect(
        process, &QProcess::errorOccurred, context, [process, done](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart) {
                process->deleteLater();
                done(false);
            }
        });
    // An address with a scheme is never read as an option.
    process->start(tool, {url.toString(QUrl::FullyEncoded)});
}
