#pragma once

#include "platform/AccessibilityPrefs.h"
#include "platform/linux/DesktopSettings.h"

/// Reduce motion, increased contrast and reduce transparency as GNOME or KDE keep them. Each call reads the
/// desktop's settings afresh (a short program run on GNOME), so callers read once per drawing session rather
/// than per frame.
class DesktopAccessibilityPrefs final : public AccessibilityPrefs
{
public:
    explicit DesktopAccessibilityPrefs(DesktopSettings settings);

    bool reduceMotion() const override;
    bool increasedContrast() const override;
    /// Neither GNOME nor KDE keeps a setting of its own for it; their high-contrast modes draw everything
    /// opaque, so it follows increased contrast.
    bool reduceTransparency() const override;

private:
    DesktopSettings m_settings;
};
