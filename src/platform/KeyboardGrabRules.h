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

protected:
    KeyboardGrabRules() = default;
    KeyboardGrabRules(const KeyboardGrabRules&) = default;
    KeyboardGrabRules& operator=(const KeyboardGrabRules&) = default;
};
