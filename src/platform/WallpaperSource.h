#pragma once

#include <optional>

#include <QString>

/// Where the desktop picture of a screen is, for the lock screen's backdrops.
class WallpaperSource
{
public:
    virtual ~WallpaperSource() = default;

    /// The picture file of the screen at `screenIndex` (0 being the primary screen): nothing when the desktop
    /// names none, or when no file is at that path (a folder of pictures is not a picture).
    virtual std::optional<QString> pictureFile(int screenIndex) const = 0;

protected:
    WallpaperSource() = default;
    WallpaperSource(const WallpaperSource&) = default;
    WallpaperSource& operator=(const WallpaperSource&) = default;
};
