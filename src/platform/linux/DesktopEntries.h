#pragma once

#include <optional>

#include <QString>
#include <QStringList>

/// One application's desktop entry, with the keys the launcher and the foreground watch read.
struct DesktopEntry
{
    /// The desktop-entry id: the file's path under its applications folder, "/" turned to "-", without
    /// ".desktop".
    QString id;
    QString path;
    QString name;
    QString exec;
    QString icon;
    QString startupWMClass;
};

/// The desktop entries of the applications folders, the first folder winning for an id, as desktop
/// environments read them. Hidden entries count as absent and hide the same id in later folders.
class DesktopEntries
{
public:
    /// `folders` in order of precedence; by default the system's applications folders (`XDG_DATA_HOME` and
    /// `XDG_DATA_DIRS`).
    explicit DesktopEntries(QStringList folders = applicationFolders());

    static QStringList applicationFolders();

    /// The entry of that id; nothing when no folder has one, it is hidden or it is not an application.
    std::optional<DesktopEntry> find(const QString& id) const;

    /// Every visible application entry, each id once.
    std::vector<DesktopEntry> all() const;

    /// Reads one file; nothing when it holds no application entry or a hidden one.
    static std::optional<DesktopEntry> read(const QString& path, const QString& id);

    /// The command line of `entry` with its field codes filled in: the program first, then its arguments;
    /// `url` takes the place of %u/%U/%f/%F (dropped when empty). Empty when the Exec key cannot be split.
    static QStringList command(const DesktopEntry& entry, const QString& url = {});

private:
    QStringList m_folders;
};
