#pragma once

#include "platform/AccessibilityPrefs.h"
#include "platform/linux/DesktopSettings.h"

/// Reduce motion and increased contrast as GNOME or KDE keep them. Each call reads the desktop's settings
/// afresh (a short program run on GNOME), so callers read once per drawing session rather than per frame.
class DesktopAccessibilityPrefs final : public AccessibilityPrefs
{
public:
    explicit DesktopAccessibilityPrefs(DesktopSettings settings);

    bool reduceMotion() const override;
    bool increasedContrast() const override;

private:
    DesktopSettings m_settings;
};
