/*
 * Reads desktop settings from two places: GNOME keys through a shared cache, and KDE keys by
 * parsing a file under the configuration folder. It also holds helpers that turn printed GVariant
 * text into plain strings and file addresses into existing paths. A missing file, group or key
 * gives nothing, which callers can tell from an empty value.
 */
#include "platform/linux/DesktopSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "platform/linux/GSettingsKeyReader.h"

DesktopSettings::DesktopSettings(ProgramRunner runner, QString configHome, QString currentDesktop)
    : DesktopSettings(
        std::make_shared<DesktopKeyCache>(std::make_unique<GSettingsKeyReader>(std::move(runner))),
        std::move(configHome),
        std::move(currentDesktop))
{}

// The cache is shared, so copies of this object see the same GNOME values and the same change
// signal.
DesktopSettings::DesktopSettings(std::shared_ptr<DesktopKeyCache> gnomeKeys,
                                 QString configHome,
                                 QString currentDesktop)
    : m_gnomeKeys(std::move(gnomeKeys))
    , m_configHome(std::move(configHome))
    , m_currentDesktop(std::move(currentDesktop))
{}

DesktopSettings DesktopSettings::forSession(const QString& configHome)
{
    return DesktopSettings(ProgramRunner(), configHome, qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
}

bool DesktopSettings::isKde() const
{
    // The variable is a colon-separated list, so whole names are compared: "ubuntu:GNOME" is not
    // KDE.
    const QStringList desktops = m_currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return desktops.contains(QStringLiteral("KDE"), Qt::CaseInsensitive);
}

std::optional<QString> DesktopSettings::gnome(const QString& schema, const QString& key) const
{
    return m_gnomeKeys->value(schema, key);
}

// Accepts booleans and quoted strings only. The text 'Adwaita' gives Adwaita and '' gives an empty
// string, while a number such as uint32 5 gives nothing.
std::optional<QString> DesktopSettings::parseGVariant(const QString& printed)
{
    const QString text = printed.trimmed();
    if (text == QStringLiteral("true") || text == QStringLiteral("false")) {
        return text;
    }
    // A lone quote character would otherwise count as both the opening and the closing one.
    if (text.size() < 2) {
        return std::nullopt;
    }
    const QChar quote = text.front();
    if ((quote != QLatin1Char('\'') && quote != QLatin1Char('"')) || text.back() != quote) {
        return std::nullopt;
    }
    // GLib escapes the quote and the backslash with a backslash, and control characters as \n, \t and the
    // like, which no path or setting here contains.
    QString value;
    for (qsizetype at = 1; at < text.size() - 1; ++at) {
        QChar c = text.at(at);
        // The bound stops short of the closing quote, so a backslash just before it is kept as
        // text.
        if (c == QLatin1Char('\\') && at + 1 < text.size() - 1) {
            c = text.at(++at);
        }
        value.append(c);
    }
    return value;
}

DesktopSettings::KdeGroups DesktopSettings::kdeFile(const QString& name) const
{
    KdeGroups groups;
    if (m_configHome.isEmpty()) {
        return groups;
    }
    QFile file(m_configHome + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return groups;
    }
    QString group;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Only the outermost brackets go, so a nested group [A][B] is stored under the name
            // "A][B".
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0) {
            continue;
        }
        QString key = line.left(equals).trimmed();
        // "Image[$e]" marks a value with shell-style expansion; the key is still "Image".
        if (const qsizetype marker = key.indexOf(QStringLiteral("[$")); marker > 0) {
            key.truncate(marker);
        }
        // A repeated key overwrites the earlier value. Keys before the first heading go under the
        // empty group name.
        groups[group][key] = line.mid(equals + 1).trimmed();
    }
    return groups;
}

std::optional<QString>
DesktopSettings::kde(const QString& file, const QString& group, const QString& key) const
{
    // The file is parsed anew on each call, so the answer is current but costs a read; frequent
    // callers should keep the result for a while.
    const KdeGroups groups = kdeFile(file);
    const auto found = groups.find(group);
    if (found == groups.end()) {
        return std::nullopt;
    }
    const auto value = found->second.find(key);
    if (value == found->second.end()) {
        return std::nullopt;
    }
    return value->second;
}

std::optional<QString> DesktopSettings::existingFile(const QString& uriOrPath)
{
    QString path;
    // A plain path is taken literally, so a percent sign or # in a file name is not read as URL
    // syntax.
    if (uriOrPath.startsWith(QLatin1Char('/'))) {
        path = uriOrPath;
    } else {
        const QUrl url(uriOrPath);
        if (!url.isValid() || !url.isLocalFile()) {
            return std::nullopt;
        }
        path = url.toLocalFile();
    }
    const QFileInfo info(path);
    // Folders are refused as well as missing paths.
    if (!info.isFile()) {
        return std::nullopt;
    }
    return info.absoluteFilePath();
}
