#pragma once

#include <functional>
#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>

#include "app/services/local/OsaScript.h"
#include "core/connections/ConnectionKind.h"
#include "core/records/RitualResult.h"

/// The notes note, the partner's message and the automation consent check, which drive other applications
/// through AppleScript. Where `osascript` is missing, as on the usual Linux desktop, each reports failure
/// with its own code. Scripts run in their own processes, so the GUI thread never waits for them.
class LocalDeliveries : public QObject
{
    Q_OBJECT

public:
    /// The outcome of the consent check: `code` is "ok", "permission", "consent-required", "app-closed" or
    /// "automation-unavailable".
    struct Permission
    {
        bool success = false;
        QString code;

        bool operator==(const Permission&) const = default;
    };

    explicit LocalDeliveries(OsaScript scripts = OsaScript(), QObject* parent = nullptr);

    /// Creates a note of the result; `done(true)` once the script reported success.
    void appendToNotes(const RitualResult& result, std::function<void(bool)> done);

    /// Tells the partner at `handle` that an emergency pass was spent; an empty cleaned handle fails at once.
    void notifyPartner(const QString& handle, int remaining, std::function<void(bool)> done);

    /// The applications a connection drives, in the order they are tried.
    static QStringList bundleIDs(ConnectionKind kind);

    /// The consent table: 0 "ok", -1743 "permission", -1744 "consent-required", -600 "app-closed", any other
    /// "automation-unavailable".
    static Permission permission(int status);

    /// Asks the system whether one of `targets` (the first installed) may be driven and calls `answer` once
    /// with its status; nothing when it could not be asked.
    using PermissionRequest = std::function<void(
        const QStringList& targets, QObject* context, std::function<void(std::optional<int>)> answer)>;

    /// Asks whether the connection's application may be driven; at once (false, "automation-unavailable") for
    /// a kind without applications or without `osascript`.
    void checkPermission(ConnectionKind kind, std::function<void(Permission)> done);
    /// The same question put through `request` in place of `osascript`.
    void checkPermission(ConnectionKind kind,
                         const PermissionRequest& request,
                         std::function<void(Permission)> done);

    /// Starts the connection's first installed application; nothing is reported.
    void openTarget(ConnectionKind kind);

private:
    OsaScript m_scripts;
};
