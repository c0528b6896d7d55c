#pragma once

#include <functional>
#include <optional>

#include <QElapsedTimer>

#include "platform/AccessibilityPrefs.h"
#include "platform/linux/DesktopSettings.h"

/// Reduce motion, increased contrast and reduce transparency as GNOME or KDE keep them. GNOME's are the last
/// values read in the background, so that painting never waits on the desktop; KDE's file is read again
/// after a few seconds at most.
class DesktopAccessibilityPrefs final : public AccessibilityPrefs
{
public:
    /// How long a value read from KDE's file is taken as still true.
    static constexpr qint64 keptMs = 5000;

    explicit DesktopAccessibilityPrefs(DesktopSettings settings);

    bool reduceMotion() const override;
    bool increasedContrast() const override;
    /// Neither GNOME nor KDE keeps a setting of its own for it; their high-contrast modes draw everything
    /// opaque, so it follows increased contrast.
    bool reduceTransparency() const override;
    void whenChanged(std::function<void()> changed) override;

private:
    struct Kept
    {
        bool value = false;
        QElapsedTimer age;
    };

    bool readReduceMotion() const;
    bool readIncreasedContrast() const;
    static bool kept(std::optional<Kept>& slot, const std::function<bool()>& read);

    DesktopSettings m_settings;
    mutable std::optional<Kept> m_reduceMotion;
    mutable std::optional<Kept> m_increasedContrast;
};
