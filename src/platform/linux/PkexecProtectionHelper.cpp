#include "platform/linux/PkexecProtectionHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

#include "core/shell/LoginUnit.h"

PkexecProtectionHelper::PkexecProtectionHelper(
    QString helper, QString pkexec, QString userUnit, QString program, QObject* parent)
    : ProtectionHelper(parent)
    , m_helper(std::move(helper))
    , m_pkexec(std::move(pkexec))
    , m_userUnit(std::move(userUnit))
    , m_program(std::move(program))
{}

void PkexecProtectionHelper::handBackUserUnit(bool installed) const
{
    if (m_userUnit.isEmpty()) {
        return;
    }
    const QFileInfo unit(m_userUnit);
    const QString wants =
        unit.path() + u'/' + LoginUnit::wantedBy() + QStringLiteral(".wants/") + unit.fileName();
    if (installed) {
        QFile::remove(wants);
        QFile::remove(m_userUnit);
        return;
    }
    if (m_program.isEmpty() || !QDir().mkpath(QFileInfo(wants).path())) {
        return;
    }
    QSaveFile file(m_userUnit);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(LoginUnit::text(m_program).toUtf8());
        file.commit();
    }
    QFile::link(m_userUnit, wants);
}

bool PkexecProtectionHelper::installed() const
{
    const QFileInfo info(m_helper);
    // A helper that the user could replace would run their code as root.
    const QFileDevice::Permissions othersWrite = QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.isFile() && !info.isSymLink() && info.ownerId() == 0 && info.isExecutable()
           && (info.permissions() & othersWrite) == 0;
}

void PkexecProtectionHelper::engage(const QByteArray& commitment, Done done)
{
    run(QStringLiteral("engage"), commitment, [this, done = std::move(done)](Outcome outcome) {
        // The user's own unit would take precedence over the machine-wide one.
        if (outcome.ok) {
            handBackUserUnit(true);
        }
        done(std::move(outcome));
    });
}

void PkexecProtectionHelper::lift(Done done)
{
    run(QStringLiteral("lift"), QByteArray(), [this, done = std::move(done)](Outcome outcome) {
        if (outcome.ok) {
            handBackUserUnit(false);
        }
        done(std::move(outcome));
    });
}

ProtectionHelper::Outcome
PkexecProtectionHelper::outcome(int exitCode, bool crashed, const QByteArray& errorOutput)
{
    if (!crashed && exitCode == 0) {
        return {true, QString()};
    }
    if (!crashed && (exitCode == 126 || exitCode == 127)) {
        return {false, QCoreApplication::translate("Protection", "Annulé.")};
    }
    const QString text = QString::fromUtf8(errorOutput).trimmed();
    return {false, text.isEmpty() ? QCoreApplication::translate("Protection", "Échec.") : text};
}

void PkexecProtectionHelper::run(const QString& verb, const QByteArray& input, Done done)
{
    auto* process = new QProcess(this);
    process->setProgram(m_pkexec);
    process->setArguments({m_helper, verb});
    connect(process, &QProcess::finished, this, [process, done](int exitCode, QProcess::ExitStatus status) {
        const QByteArray errors = process->readAllStandardError();
        process->deleteLater();
        done(outcome(exitCode, status == QProcess::CrashExit, errors));
    });
    connect(process, &QProcess::errorOccurred, this, [process, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) {
            return;
        }
        process->deleteLater();
        done({false, QCoreApplication::translate("Protection", "pkexec est introuvable : installe polkit.")});
    });
    process->start();
    process->write(input);
    process->closeWriteChannel();
}
