/*
 * Reads GNOME keys by starting one `gsettings` process per request and answering from its signals.
 * Several reads can run side by side, since each has its own process and callback.
 */
#include "platform/linux/GSettingsKeyReader.h"

#include <memory>

#include <QProcess>
#include <QTimer>

#include "platform/linux/DesktopSettings.h"

GSettingsKeyReader::GSettingsKeyReader(ProgramRunner runner,
                                       std::chrono::milliseconds timeout,
                                       QObject* parent)
    : QObject(parent)
    , m_runner(std::move(runner))
    , m_timeout(timeout)
{}

GSettingsKeyReader::~GSettingsKeyReader()
{
    // Programs still running are killed with their reader; their answers are not wanted any more.
    for (QProcess* process : findChildren<QProcess*>()) {
        // Destroying a running `QProcess` can still emit signals, which must not reach a reader
        // already being torn down.
        process->disconnect(this);
    }
}

void GSettingsKeyReader::read(const QString& schema, const QString& key, Done done)
{
    const QString program = m_runner.find(QStringLiteral("gsettings"));
    // Without the program the answer comes at once, before this method returns, so callers must be
    // ready for that.
    if (program.isEmpty()) {
        done(std::nullopt);
        return;
    }
    auto* process = new QProcess(this);
    // Called at most once, whichever of ending, failing to start or being killed comes first.
    auto answer = std::make_shared<Done>(std::move(done));
    const auto finish = [process, answer](std::optional<QString> value) {
        if (*answer) {
            // Emptying the shared callback first turns any later call into a no-op.
            const Done call = std::exchange(*answer, Done());
            process->deleteLater();
            call(std::move(value));
        }
    };
    connect(process, &QProcess::finished, this, [process, finish](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0) {
            finish(std::nullopt);
            return;
        }
        finish(DesktopSettings::parseGVariant(QString::fromUtf8(process->readAllStandardOutput())));
    });
    connect(process, &QProcess::errorOccurred, this, [finish](QProcess::ProcessError error) {
        // Only a failed start goes without `finished`; a crash or a kill is answered there.
        if (error == QProcess::FailedToStart) {
            finish(std::nullopt);
        }
    });
    // Bound to the process, so the timer lapses with it. A killed program ends abnormally and
    // gives nothing.
    QTimer::singleShot(m_timeout, process, [process] { process->kill(); });
    process->setStandardInputFile(QProcess::nullDevice());
    // Keeps warnings on the error channel out of the value that is parsed.
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->start(program, {QStringLiteral("get"), schema, key});
}
