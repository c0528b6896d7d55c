/*
 * Drives MediaPause against fake media, preferences and desktop services to pin down what a lock
 * does to sound and what comes back afterwards. stopAll() pauses the players, may mute the output,
 * and keeps a flag under mutedKey when the mute is its own. restoreSound() acts on that flag: set,
 * it unmutes and clears it; unset, it leaves the output alone.
 */
#include "app/lock/MediaPause.h"

#include <gtest/gtest.h>

#include "platform/fake/FakeDesktopActions.h"
#include "platform/fake/FakeMediaControl.h"
#include "platform/fake/FakePreferences.h"

namespace {

class MediaPauseTest : public ::testing::Test
{
protected:
    bool flag() const { return preferences.value(QString::fromLatin1(MediaPause::mutedKey)).toBool(); }

    FakeMediaControl media;
    FakePreferences preferences;
    FakeDesktopActions desktop;
    // Declared last because it is built from the three fakes above: members are constructed in
    // declaration order.
    MediaPause pause{media, preferences, desktop};
};

TEST_F(MediaPauseTest, PausesWhatPlaysAndLeavesItPausedAfterTheLock)
{
    media.setPlayer(QStringLiteral("music"), true);
    media.setPlayer(QStringLiteral("video"), false);
    pause.stopAll();
    EXPECT_FALSE(media.playing(QStringLiteral("music")));

    // Music bursting in at the unlock is not wanted: the person starts it again when they choose.
    pause.restoreSound();
    pause.restoreSound();
    EXPECT_FALSE(media.playing(QStringLiteral("music")));
    EXPECT_FALSE(media.playing(QStringLiteral("video")));
}

TEST_F(MediaPauseTest, UnmutesOnlyWhatItMuted)
{
    struct Case
    {
        const char* name;
        bool soundControl;
        std::optional<bool> mutedBefore;
        bool flagAfterStop;
        std::optional<bool> mutedDuring;
        std::optional<bool> mutedAfter;
    };

    const Case cases[] = {
        {"not muted", true, false, true, true, false},
        {"muted by the user", true, true, false, true, true},
        // No answer: muted anyway, and the flag makes the unmute harmless.
        {"no answer", true, std::nullopt, true, true, false},
        {"no sound tool", false, false, false, std::nullopt, std::nullopt},
    };
    // Each row gets its own output and preferences, so no mute or flag carries over to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMediaControl output;
        FakePreferences stored;
        MediaPause quiet(output, stored, desktop);
        output.setSoundControl(c.soundControl);
        output.setMuted(c.mutedBefore);

        quiet.stopAll();
        EXPECT_EQ(stored.value(QString::fromLatin1(MediaPause::mutedKey)).toBool(), c.flagAfterStop);
        EXPECT_EQ(output.outputMuted(), c.mutedDuring);

        quiet.restoreSound();
        EXPECT_FALSE(stored.value(QString::fromLatin1(MediaPause::mutedKey)).toBool());
        EXPECT_EQ(output.outputMuted(), c.mutedAfter);
        // Counts orders instead of reading the state: a second unmute would leave the output
        // looking the same.
        const int orders = output.muteOrders();
        quiet.restoreSound();
        EXPECT_EQ(output.muteOrders(), orders);
    }
}

TEST_F(MediaPauseTest, AMuteLeftByAnEarlierLaunchIsUndone)
{
    media.setMuted(true);
    // Stands for a launch that stopped while muted: stopAll() is not called here, so the stored
    // flag alone has to trigger the unmute.
    ASSERT_TRUE(preferences.setValue(QString::fromLatin1(MediaPause::mutedKey), true));
    pause.restoreSound();
    EXPECT_EQ(media.outputMuted(), std::optional<bool>(false));
    EXPECT_FALSE(flag());
}

TEST_F(MediaPauseTest, PowerOrdersGoToTheDesktop)
{
    pause.restart();
    pause.shutDown();
    EXPECT_EQ(desktop.reboots, 1);
    EXPECT_EQ(desktop.powerOffs, 1);
}

}  // namespace
