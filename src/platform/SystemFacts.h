#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

/// An application as the desktop's entries name it.
struct SystemApplication
{
    /// The desktop-entry id.
    QString id;
    QString name;
    /// The icon's theme name or file path.
    QString icon;

    bool operator==(const SystemApplication&) const = default;
};

/// What the program reads of the machine it runs on: where it runs from and where an install puts it, what
/// starts it with the session, whether the desktop shows notifications, and the installed applications.
class SystemFacts
{
public:
    virtual ~SystemFacts() = default;

    /// The running program.
    virtual QString runningProgram() const = 0;
    /// Where an install puts the program: the user's own install first, then the packaged places.
    virtual QStringList installedPrograms() const = 0;
    /// The desktop's autostart entry that a user install writes.
    virtual QString autostartEntry() const = 0;
    /// The machine-wide user unit that a commitment installs in the user's stead.
    virtual QString machineUnitFile() const = 0;
    /// What a commitment copies into its protected place: the user's own install when there is one, else the
    /// running program.
    virtual QString programToProtect() const = 0;
    /// Whether the desktop's notification service answers; nothing: it could not be asked.
    virtual std::optional<bool> notificationServiceAnswers() const = 0;
    /// Every installed application.
    virtual std::vector<SystemApplication> applications() const = 0;
    /// The installed ones among the applications `ids`, in that order.
    virtual std::vector<SystemApplication> installedAmong(const QStringList& ids) const = 0;
};
