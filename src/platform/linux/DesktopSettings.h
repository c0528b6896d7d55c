#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QString>

#include "platform/DesktopKeyCache.h"
#include "platform/linux/ProgramRunner.h"

/// Reads the settings of the two common desktops: GNOME's through `gsettings`, KDE's from its INI files in
/// the user's configuration folder. Which desktop counts comes from `XDG_CURRENT_DESKTOP`. Copies share
/// what they know of GNOME's settings.
class DesktopSettings
{
public:
    /// `configHome` is the folder of KDE's files; `currentDesktop` the value of `XDG_CURRENT_DESKTOP`.
    /// GNOME's keys are read with `gsettings` as found by `runner`.
    DesktopSettings(ProgramRunner runner, QString configHome, QString currentDesktop);

    /// GNOME's keys are the ones `gnomeKeys` knows.
    DesktopSettings(std::shared_ptr<DesktopKeyCache> gnomeKeys, QString configHome, QString currentDesktop);

    /// The settings of the running user's session.
    static DesktopSettings forSession(const QString& configHome);

    /// Whether the session is a KDE one; otherwise GNOME's settings apply.
    bool isKde() const;

    /// A GNOME key as text (a string without its quotes, or "true"/"false") as last read; nothing when
    /// `gsettings` or the key is missing, or before the first answer. Never waits: a key not known yet is
    /// read later.
    std::optional<QString> gnome(const QString& schema, const QString& key) const;

    /// What is known of GNOME's keys; it tells when an answer changes one.
    DesktopKeyCache& gnomeKeys() const { return *m_gnomeKeys; }

    /// The groups of a KDE file, each by its full header ("[Containments][1][General]" gives the group
    /// "Containments][1][General"), each with its keys; empty when the file cannot be read.
    using KdeGroups = std::map<QString, std::map<QString, QString>>;
    KdeGroups kdeFile(const QString& name) const;

    /// One value of a KDE file.
    std::optional<QString> kde(const QString& file, const QString& group, const QString& key) const;

    /// A file named by a URI ("file://…") or a plain absolute path, when a file is there; nothing for a
    /// folder, a missing file or any other kind of address.
    static std::optional<QString> existingFile(const QString& uriOrPath);

    /// Reads the text form `gsettings` prints for a string or a boolean; nothing for other forms.
    static std::optional<QString> parseGVariant(const QString& printed);

private:
    std::shared_ptr<DesktopKeyCache> m_gnomeKeys;
    QString m_configHome;
    QString m_currentDesktop;
};
