/*
 * Looks up applications by desktop-entry id and starts them, or hands an address to the desktop's
 * opener. Ids pass the same check whether they come from a caller or from xdg-settings. Both ways
 * of starting a chosen application end in one method, where an empty address means a plain launch.
 */
#include "platform/linux/DesktopAppLauncher.h"

#include <QFileInfo>
#include <QProcess>

DesktopAppLauncher::DesktopAppLauncher(DesktopEntries entries, ProgramRunner programs)
    : m_entries(std::move(entries))
    , m_programs(std::move(programs))
{}

std::optional<InstalledApp> DesktopAppLauncher::find(const QString& id) const
{
    if (!acceptableID(id)) {
        return std::nullopt;
    }
    const std::optional<DesktopEntry> entry = m_entries.find(id);
    // An entry without a command line could not be started, so it is reported as not found.
    if (!entry || entry->exec.isEmpty()) {
        return std::nullopt;
    }
    return InstalledApp{entry->id, entry->name};
}

std::optional<QString> DesktopAppLauncher::defaultBrowser() const
{
    const std::optional<QByteArray> out = m_programs.read(
        QStringLiteral("xdg-settings"), {QStringLiteral("get"), QStringLiteral("default-web-browser")});
    if (!out) {
        return std::nullopt;
    }
    QString id = QString::fromUtf8(*out).trimmed();
    if (id.endsWith(QLatin1String(".desktop"))) {
        // The suffix has eight characters: "firefox.desktop" becomes "firefox", the form the
        // entries use as id.
        id.chop(8);
    }
    if (!acceptableID(id)) {
        return std::nullopt;
    }
    return id;
}

bool DesktopAppLauncher::launch(const QString& id)
{
    return start(id, {});
}

bool DesktopAppLauncher::openURL(const QUrl& url, const QString& id)
{
    if (!url.isValid()) {
        return false;
    }
    return start(id, url.toString(QUrl::FullyEncoded));
}

bool DesktopAppLauncher::openURL(const QUrl& url)
{
    if (!url.isValid() || url.scheme().isEmpty()) {
        return false;
    }
    // An address with a scheme can never be read as an option.
    const QString address = url.toString(QUrl::FullyEncoded);
    // The second opener is tried only when launching the first reports failure.
    return m_programs.launch(QStringLiteral("xdg-open"), {address})
           || m_programs.launch(QStringLiteral("gio"), {QStringLiteral("open"), address});
}

bool DesktopAppLauncher::start(const QString& id, const QString& url)
{
    if (!acceptableID(id)) {
        return false;
    }
    const std::optional<DesktopEntry> entry = m_entries.find(id);
    if (!entry) {
        return false;
    }
    QStringList command = DesktopEntries::command(*entry, url);
    if (command.isEmpty()) {
        return false;
    }
    QString program = command.takeFirst();
    // A bare name such as "firefox" is searched for, while an absolute path is used as the entry
    // gives it.
    if (!QFileInfo(program).isAbsolute()) {
        program = m_programs.find(program);
        if (program.isEmpty()) {
            return false;
        }
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(command);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // The application outlives this program. True means only that the process started, not that it
    // opened the address.
    return process.startDetached();
}
