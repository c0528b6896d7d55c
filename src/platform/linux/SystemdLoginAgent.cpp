/*
 * Finds out whether the program's systemd user unit is active and whether its autostart entry
 * exists, and reports both in one signal. check() returns without waiting; the answer comes later
 * from a QProcess, or from a queued call when `systemctl` is not found. Each check has its own
 * process, so overlapping checks do not mix their answers.
 */
#include "platform/linux/SystemdLoginAgent.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/linux/ProgramRunner.h"

SystemdLoginAgent::SystemdLoginAgent(QStringList searchPath, QString autostartFile, QObject* parent)
    : LoginAgent(parent)
    , m_searchPath(std::move(searchPath))
    , m_autostartFile(std::move(autostartFile))
{}

SystemdLoginAgent::SystemdLoginAgent(QObject* parent)
    : SystemdLoginAgent(ProgramRunner::userSearchPath(),
                        QStandardPaths::writableLocation(QStandardPaths::ConfigLocation)
                            + QStringLiteral("/autostart/zelmar.desktop"),
                        parent)
{}

void SystemdLoginAgent::check()
{
    // Looked up now and carried by the closure, so the answer describes the entry as it was when
    // the check began.
    const bool autostart = QFileInfo(m_autostartFile).isFile();
    const QString program = ProgramRunner(m_searchPath).find(QStringLiteral("systemctl"));
    auto* process = new QProcess(this);
    const auto answer = [this, process, autostart](std::optional<bool> loaded) {
        // Each process answers once, whether it failed to start or ended.
        if (process->property("answered").toBool()) {
            return;
        }
        process->setProperty("answered", true);
        process->deleteLater();
        emit answered(LoginAgentAnswer{loaded, autostart});
    };
    // A process that failed to start never emits finished, so it is answered here. After a crash
    // finished does follow, and answering here too would report the wrong result.
    connect(process, &QProcess::errorOccurred, this, [answer](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            answer(std::nullopt);
        }
    });
    connect(process, &QProcess::finished, this, [answer](int code, QProcess::ExitStatus status) {
        // A crash counts as "not loaded", not as "no answer", because the tool did start.
        answer(status == QProcess::NormalExit && code == 0);
    });
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    if (program.isEmpty()) {
        // No tool: no answer, told after this call like any other.
        QMetaObject::invokeMethod(
            this, [answer] { answer(std::nullopt); }, Qt::QueuedConnection);
        return;
    }
    process->start(program,
                   {QStringLiteral("--user"),
                    QStringLiteral("is-active"),
                    QStringLiteral("--quiet"),
                    QString::fromLatin1(unit)});
}
