/*
 * Runs a privileged helper through pkexec and translates how the run ended into a success flag and
 * a message for the user. `engage` and `lift` both go through `run`, which reports once the
 * process has finished or could not start. Before passing that outcome on, they call
 * `followSystemUnit`, which looks at the disk, not at the outcome, to decide whether the user's
 * login unit and autostart entry must change. File errors in that step are not reported.
 */
#include "platform/linux/PkexecProtectionHelper.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>

#include "core/shell/LoginUnit.h"

namespace {

/// `program` as one argument of a desktop entry's Exec key: quoted where it must be, then escaped as a
/// string value (so a backslash inside quotes takes four).
QString desktopExecArgument(const QString& program)
{
    static const QString reserved = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    const bool plain =
        std::none_of(program.begin(), program.end(), [](QChar c) { return reserved.contains(c); });
    QString argument;
    if (plain) {
        argument = program;
    } else {
        argument = u'"';
        for (const QChar c : program) {
            if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') {
                argument += u'\\';
            }
            argument += c;
        }
        argument += u'"';
    }
    // Second layer of escaping, undone first by whoever reads the entry: `/opt/a$b` leaves the
    // loop as `"/opt/a\$b"` and becomes `"/opt/a\\$b"` here.
    argument.replace(u'\\', QStringLiteral("\\\\"));
    // A single percent sign would start a field code in an Exec key; doubled, it stands for
    // itself.
    argument.replace(u'%', QStringLiteral("%%"));
    return argument;
}

/// A path that can go into a unit or an entry: absolute, one line.
bool usablePath(const QString& path)
{
    // A line break in the path would start a new line in the file, and so could add a key of its
    // own. Spaces are accepted.
    return path.startsWith(u'/') && std::none_of(path.begin(), path.end(), [](QChar c) {
               return c.unicode() < 0x20 || c.unicode() == 0x7f;
           });
}

/// Makes the autostart entry at `entry`, when there is one, start `program` in the background; the rest of
/// the entry is kept.
void pointAutostartAt(const QString& entry, const QString& program)
{
    QFile file(entry);
    // A missing entry is not created, so a program that was not started automatically stays that
    // way.
    if (entry.isEmpty() || !usablePath(program) || !file.open(QIODevice::ReadOnly)) {
        return;
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    file.close();
    const QString exec =
        QStringLiteral("Exec=") + desktopExecArgument(program) + QStringLiteral(" --background");
    for (QString& line : lines) {
        if (line.startsWith(QLatin1String("Exec="))) {
            line = exec;
        }
    }
    // The new text replaces the entry only at `commit`; a failed write leaves the old one whole.
    QSaveFile out(entry);
    if (out.open(QIODevice::WriteOnly)) {
        out.write(lines.join(u'\n').toUtf8());
        out.commit();
    }
}

}  // namespace

PkexecProtectionHelper::PkexecProtectionHelper(Places places, QObject* parent)
    : ProtectionHelper(parent)
    , m_places(std::move(places))
{}

QString PkexecProtectionHelper::protectedProgram() const
{
    // Written root-owned by `make install-protection`; the helper checks the program itself.
    QFile record(m_places.systemRoot + QStringLiteral("/etc/zelmar/protected-program"));
    if (!record.open(QIODevice::ReadOnly)) {
        return QString();
    }
    // The trim removes the line end of the record. An empty result makes `pointAutostartAt` leave
    // the entry alone.
    const QString path = QString::fromUtf8(record.read(4096)).trimmed();
    return usablePath(path) ? path : QString();
}

bool PkexecProtectionHelper::systemUnitInstalled() const
{
    const QFileInfo unit(m_places.systemRoot + QStringLiteral("/etc/systemd/user/") + LoginUnit::name());
    // `exists` follows links and is false for a dangling one, which still counts as an installed
    // unit here.
    return unit.exists() || unit.isSymLink();
}

void PkexecProtectionHelper::followSystemUnit(bool engaging) const
{
    const bool installed = systemUnitInstalled();
    // Acts only when the disk shows what the verb aimed at. An `engage` dismissed at the prompt
    // finds no unit, true against false, and the user's files stay as they are.
    if (engaging != installed) {
        return;
    }
    if (installed) {
        pointAutostartAt(m_places.autostartEntry, protectedProgram());
    } else {
        pointAutostartAt(m_places.autostartEntry, m_places.userProgram);
    }
    if (m_places.userUnit.isEmpty()) {
        return;
    }
    const QFileInfo unit(m_places.userUnit);
    // The link that enables the unit: for `x.service` it is `x.service` in the `.wants` folder of
    // the target, beside the unit.
    const QString wants =
        unit.path() + u'/' + LoginUnit::wantedBy() + QStringLiteral(".wants/") + unit.fileName();
    if (installed) {
        // The link goes first, so that it is not left pointing at a removed unit.
        QFile::remove(wants);
        QFile::remove(m_places.userUnit);
        return;
    }
    // The `.wants` folder lies inside the unit's folder, so this one call creates both.
    if (!usablePath(m_places.userProgram) || !QDir().mkpath(QFileInfo(wants).path())) {
        return;
    }
    QSaveFile file(m_places.userUnit);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(LoginUnit::text(m_places.userProgram).toUtf8());
        file.commit();
    }
    QFile::link(m_places.userUnit, wants);
}

bool PkexecProtectionHelper::installed() const
{
    const QFileInfo info(m_places.helper);
    // A helper that the user could replace would run their code as root.
    const QFileDevice::Permissions othersWrite = QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // `isFile` and `ownerId` look through a link to its target, hence the separate link test. Mode
    // 0755 passes, 0775 does not.
    return info.isFile() && !info.isSymLink() && info.ownerId() == 0 && info.isExecutable()
           && (info.permissions() & othersWrite) == 0;
}

void PkexecProtectionHelper::engage(const QByteArray& commitment, Done done)
{
    run(QStringLiteral("engage"), commitment, [this, done = std::move(done)](Outcome outcome) {
        // Done before the caller is told, so `done` already finds the user's files adjusted.
        followSystemUnit(true);
        done(std::move(outcome));
    });
}

void PkexecProtectionHelper::lift(Done done)
{
    run(QStringLiteral("lift"), QByteArray(), [this, done = std::move(done)](Outcome outcome) {
        // Whatever else failed: once the machine-wide unit is gone, only the user's own starts the program.
        followSystemUnit(false);
        done(std::move(outcome));
    });
}

PkexecProtectionHelper::Refusal PkexecProtectionHelper::refusal(int exitCode, const QByteArray& errorOutput)
{
    // pkexec's own words (never translated): 126 is only a dismissed prompt, 127 any other refusal.
    if (exitCode == 126 || errorOutput.contains("Request dismissed")) {
        return Refusal::dismissed;
    }
    // Any other status is the helper's own, which pkexec passes on, so the text is not searched
    // for pkexec's messages.
    if (exitCode != 127) {
        return Refusal::none;
    }
    if (errorOutput.contains("No authentication agent found")
        || errorOutput.contains("Error creating textual authentication agent")
        || errorOutput.contains("Error registering local authentication agent")) {
        return Refusal::noAgent;
    }
    if (errorOutput.contains("Not authorized")) {
        return Refusal::notAuthorised;
    }
    // A 127 with an unknown message ends here, and `outcome` then shows that message as it is.
    return Refusal::none;
}

ProtectionHelper::Outcome
PkexecProtectionHelper::outcome(int exitCode, bool crashed, const QByteArray& errorOutput)
{
    // After a crash the exit code means nothing, so even 0 is not taken as success.
    if (!crashed && exitCode == 0) {
        return {true, QString()};
    }
    switch (crashed ? Refusal::none : refusal(exitCode, errorOutput)) {
    case Refusal::dismissed:
        return {false, QCoreApplication::translate("Protection", "Annulé.")};
    case Refusal::noAgent:
        return {
            false,
            QCoreApplication::translate(
                "Protection",
                "Aucun agent d'authentification n'est lancé : la demande du mot de passe administrateur ne "
                "peut pas s'afficher. Lance celui de ton bureau (par exemple polkit-gnome ou "
                "polkit-kde-agent) ou ouvre une session de bureau complète, puis réessaie.")};
    case Refusal::notAuthorised:
        return {
            false,
            QCoreApplication::translate(
                "Protection",
                "Autorisation refusée : le mot de passe administrateur n'a pas été accepté, ou ce compte ne "
                "peut pas agir en administrateur sur cet ordinateur. Réessaie, ou demande à un "
                "administrateur.")};
    case Refusal::none:
        break;
    }
    const QString text = QString::fromUtf8(errorOutput).trimmed();
    return {false, text.isEmpty() ? QCoreApplication::translate("Protection", "Échec.") : text};
}

void PkexecProtectionHelper::run(const QString& verb, const QByteArray& input, Done done)
{
    auto* process = new QProcess(this);
    process->setProgram(m_places.pkexec);
    // A prompt on the terminal that started the program would never be seen: without a desktop agent,
    // pkexec says so instead.
    process->setArguments({QStringLiteral("--disable-internal-agent"), m_places.helper, verb});
    connect(process, &QProcess::finished, this, [process, done](int exitCode, QProcess::ExitStatus status) {
        const QByteArray errors = process->readAllStandardError();
        process->deleteLater();
        done(outcome(exitCode, status == QProcess::CrashExit, errors));
    });
    connect(process, &QProcess::errorOccurred, this, [process, done](QProcess::ProcessError error) {
        // A crash is reported here and through `finished` as well; acting on both would call
        // `done` twice. Only a process that never started has no `finished`.
        if (error != QProcess::FailedToStart) {
            return;
        }
        process->deleteLater();
        done({false, QCoreApplication::translate("Protection", "pkexec est introuvable : installe polkit.")});
    });
    process->start();
    // QProcess buffers this until the process runs. Closing the channel afterwards gives the
    // helper an end of input, at once for `lift`, which sends nothing.
    process->write(input);
    process->closeWriteChannel();
}
