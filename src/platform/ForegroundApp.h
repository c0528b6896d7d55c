#pragma once

#include <optional>

#include <QString>

/// The identifier under which Zelmar's own windows count as the application in front.
inline constexpr char ownAppID[] = "com.daverlonix.zelmar";

/// The application the user is working in.
struct ForegroundApp
{
    /// Its desktop-entry id (a bundle identifier elsewhere); empty when it has none.
    QString id;
    /// Its display name; empty when it has none.
    QString name;

    bool operator==(const ForegroundApp&) const = default;
};

/// Tells which application is in front, for the screen-time log and for the steps done in other
/// applications.
class ForegroundApps
{
public:
    virtual ~ForegroundApps() = default;

    /// Nothing when no application is in front or it cannot be told.
    virtual std::optional<ForegroundApp> frontmost() = 0;

    /// Whether the system tells which application is in front at all: a Wayland session does not, and then
    /// `frontmost()` always gives nothing.
    virtual bool canTell() const { return true; }

protected:
    ForegroundApps() = default;
    ForegroundApps(const ForegroundApps&) = default;
    ForegroundApps& operator=(const ForegroundApps&) = default;
};
