#pragma once

#include <optional>

#include <QStringList>

/// The desktop's list of programs whose keyboard grab through XWayland it honours (GNOME on Wayland): names
/// or classes of X11 windows, with "*" and "?" wildcards; a name starting with "!" is refused, whatever else
/// the list says.
class KeyboardGrabRules
{
public:
    virtual ~KeyboardGrabRules() = default;

    /// The list as the desktop holds it now; nothing when it cannot be read.
    virtual std::optional<QStringList> read() = 0;

    /// Replaces the list; false when the desktop did not take it.
    [[nodiscard]] virtual bool write(const QStringList& rules) = 0;

    /// Whether the desktop lets X programs' keyboard grabs through at all: newer GNOME honours the list only
    /// then. Nothing when it cannot be read.
    virtual std::optional<bool> grabsAllowed() = 0;

    /// Lets them through; false when the desktop did not take it.
    [[nodiscard]] virtual bool allowGrabs() = 0;

protected:
    KeyboardGrabRules() = default;
    KeyboardGrabRules(const KeyboardGrabRules&) = default;
    KeyboardGrabRules& operator=(const KeyboardGrabRules&) = default;
};
