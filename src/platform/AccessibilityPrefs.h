#pragma once

#include <functional>

/// The user's accessibility settings that change how the lock screen is drawn. A setting the desktop does not
/// say counts as off.
class AccessibilityPrefs
{
public:
    virtual ~AccessibilityPrefs() = default;

    /// The user asked for less motion: animated backdrops stand still.
    virtual bool reduceMotion() const = 0;

    /// The user asked for more contrast: cards lose their shadows and transparency and get a border.
    virtual bool increasedContrast() const = 0;

    /// The user asked for less transparency: see-through backdrops and cards become opaque.
    virtual bool reduceTransparency() const = 0;

    /// Calls `changed` whenever a setting may have changed, so that what shows them is drawn again. The
    /// settings are read in the background: the first ones drawn may be the defaults.
    virtual void whenChanged(std::function<void()> changed) = 0;

protected:
    AccessibilityPrefs() = default;
    AccessibilityPrefs(const AccessibilityPrefs&) = default;
    AccessibilityPrefs& operator=(const AccessibilityPrefs&) = default;
};
