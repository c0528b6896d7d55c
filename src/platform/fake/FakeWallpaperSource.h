#pragma once

#include <map>

#include "platform/WallpaperSource.h"

/// Desktop pictures named by the test, per screen; no screen has one at first. The files are not checked.
class FakeWallpaperSource final : public WallpaperSource
{
public:
    void setPicture(int screenIndex, std::optional<QString> file)
    {
        if (file) {
            m_pictures[screenIndex] = *file;
        } else {
            m_pictures.erase(screenIndex);
        }
    }

    std::optional<QString> pictureFile(int screenIndex) const override
    {
        const auto found = m_pictures.find(screenIndex);
        if (found == m_pictures.end()) {
            return std::nullopt;
        }
        return found->second;
    }

private:
    std::map<int, QString> m_pictures;
};
