/*
 * Answers playCompletion from an availability flag and counts only the accepted calls, so a
 * refused one returns false and leaves playCount() as it was.
 */
#pragma once

#include "platform/SoundPlayer.h"

/// A sound player that counts what it would have played.
class FakeSoundPlayer final : public SoundPlayer
{
public:
    void setAvailable(bool available) { m_available = available; }

    int playCount() const { return m_plays; }

    bool isAvailable() const override { return m_available; }

    [[nodiscard]] bool playCompletion() override
    {
        if (!m_available) {
            return false;
        }
        ++m_plays;
        return true;
    }

private:
    bool m_available = true;
    int m_plays = 0;
};
