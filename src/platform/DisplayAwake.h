#pragma once

#include <QString>

/// Keeps the display from dimming or blanking while the program asks for it.
class DisplayAwake
{
public:
    virtual ~DisplayAwake() = default;

    virtual bool isAvailable() = 0;

    /// Asks the system to keep the display on; holding it again keeps the one request. Returns whether the
    /// display is now held.
    [[nodiscard]] virtual bool hold(const QString& reason) = 0;

    /// Gives the request back; does nothing when none is held.
    virtual void release() = 0;

    virtual bool isHeld() const = 0;

protected:
    DisplayAwake() = default;
    DisplayAwake(const DisplayAwake&) = default;
    DisplayAwake& operator=(const DisplayAwake&) = default;
};
