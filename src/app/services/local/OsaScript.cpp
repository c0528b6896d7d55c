/*
 * Starts `osascript` as a child process and turns its end into exactly one answer. Three events
 * can end a run: the process finishing, the process failing to start, and the deadline. All three
 * go through `finish`, whose copies share one `pending` callback; the first to arrive takes it and
 * the others find it empty. The process is a child of `context`, so deleting the context also ends
 * the run without an answer.
 */
#include "app/services/local/OsaScript.h"

#include <memory>

#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

OsaScript::OsaScript(std::chrono::milliseconds timeout)
    : m_timeout(timeout)
{}

QString OsaScript::program()
{
    // Given an empty list, `findExecutable` would search places of its own choosing, so an empty
    // `PATH` is settled here as not installed.
    const QStringList path = qEnvironmentVariable("PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return path.isEmpty() ? QString() : QStandardPaths::findExecutable(QStringLiteral("osascript"), path);
}

void OsaScript::run(const QStringList& lines,
                    const QStringList& values,
                    QObject* context,
                    std::function<void(std::optional<QByteArray>)> done) const
{
    const QString path = program();
    if (path.isEmpty()) {
        // Deferred to the event loop so that `done` is not called from inside `run`, just as when
        // a process is started.
        QTimer::singleShot(0, context, [done = std::move(done)] { done(std::nullopt); });
        return;
    }
    QStringList arguments;
    // Lines "a" and "b" with the value "x" give: -e a -e b -- x.
    for (const QString& line : lines) {
        arguments << QStringLiteral("-e") << line;
    }
    arguments << QStringLiteral("--");
    arguments << values;

    auto* process = new QProcess(context);
    auto pending = std::make_shared<std::function<void(std::optional<QByteArray>)>>(std::move(done));
    auto finish = [process, pending](std::optional<QByteArray> out) {
        if (!*pending) {
            return;
        }
        const auto callback = std::exchange(*pending, nullptr);
        // `finish` can run inside one of the process's own signals, where deleting it directly
        // would pull the object from under its caller.
        process->deleteLater();
        callback(std::move(out));
    };
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(
        process, &QProcess::finished, process, [process, finish](int code, QProcess::ExitStatus status) {
            if (status == QProcess::NormalExit && code == 0) {
                finish(process->readAllStandardOutput());
            } else {
                finish(std::nullopt);
            }
        });
    QObject::connect(process, &QProcess::errorOccurred, process, [finish](QProcess::ProcessError error) {
        // A process that never started emits no `finished`, so it is answered here. A crash does
        // emit it and is answered there.
        if (error == QProcess::FailedToStart) {
            finish(std::nullopt);
        }
    });
    // A script waiting for an answer from an application that never comes is stopped.
    QTimer::singleShot(m_timeout, process, [process, finish] {
        // The kill may still lead to a `finished` signal, which then finds `pending` empty.
        process->kill();
        finish(std::nullopt);
    });
    process->start(path, arguments, QIODevice::ReadOnly);
}
