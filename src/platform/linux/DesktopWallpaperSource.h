#pragma once

#include "platform/WallpaperSource.h"
#include "platform/linux/DesktopSettings.h"

/// The desktop picture as GNOME (`org.gnome.desktop.background`, the dark variant under a dark colour
/// scheme; the same picture on every screen) or KDE Plasma (one picture per screen, in
/// "plasma-org.kde.plasma.desktop-appletsrc") names it.
class DesktopWallpaperSource final : public WallpaperSource
{
public:
    explicit DesktopWallpaperSource(DesktopSettings settings);

    std::optional<QString> pictureFile(int screenIndex) const override;

private:
    std::optional<QString> gnomePicture() const;
    std::optional<QString> kdePicture(int screenIndex) const;

    DesktopSettings m_settings;
};
