#pragma once

#include <optional>

#include <QString>
#include <QUrl>

/// An installed application, as its desktop entry describes it.
struct InstalledApp
{
    /// The desktop-entry id ("org.gnome.TextEditor", "firefox").
    QString id;
    QString name;

    bool operator==(const InstalledApp&) const = default;
};

/// Finds installed applications and opens them, or web addresses in them.
class AppLauncher
{
public:
    virtual ~AppLauncher() = default;

    /// The installed application of that desktop-entry id; nothing when none is installed (or the id is not
    /// one `acceptableID` allows).
    virtual std::optional<InstalledApp> find(const QString& id) const = 0;

    /// The desktop-entry id of the user's default web browser; nothing when the system names none.
    virtual std::optional<QString> defaultBrowser() const = 0;

    /// Starts the application; true when it started.
    [[nodiscard]] virtual bool launch(const QString& id) = 0;

    /// Opens the address in the application of that id; true when it started.
    [[nodiscard]] virtual bool openURL(const QUrl& url, const QString& id) = 0;

    /// Opens the address with the system's default handler; true when it started.
    [[nodiscard]] virtual bool openURL(const QUrl& url) = 0;

    /// Whether an id taken from the settings may reach a program: not empty, no "/", no "..", no control
    /// character and no leading "-" (which a program would read as an option).
    static bool acceptableID(const QString& id);

protected:
    AppLauncher() = default;
    AppLauncher(const AppLauncher&) = default;
    AppLauncher& operator=(const AppLauncher&) = default;
};
