/*
 * Checks the colours the film theme gives for each pairing of appearance and contrast, using the
 * canvas and primary tones as samples. It also checks that the appearance is read from a palette's
 * window colour.
 */
#include "app/theme/FilmTheme.h"

#include <gtest/gtest.h>

TEST(FilmTheme, ResolvesEachColumnOfTheTable)
{
    struct Case
    {
        Appearance appearance;
        bool contrast;
        QRgb canvas;
        QRgb primary;
    };

    const Case cases[] = {
        {Appearance::dark, false, 0x101115, 0xF8F8FB},
        {Appearance::dark, true, 0x10131B, 0xFFFFFF},
        {Appearance::light, false, 0xF4F3F7, 0x25212F},
        {Appearance::light, true, 0xF2F4F8, 0x10131B},
    };
    for (const Case& c : cases) {
        const QColor canvas = FilmTheme::resolvedColor(FilmTone::canvas, c.appearance, c.contrast);
        // rgb() carries the alpha in its top byte, so an opaque canvas reads 0xFF101115. The mask
        // leaves the six digits of the table, and the alpha is checked on its own.
        EXPECT_EQ(canvas.rgb() & 0xFFFFFF, c.canvas);
        EXPECT_EQ(canvas.alpha(), 255);
        EXPECT_EQ(FilmTheme::resolvedColor(FilmTone::primary, c.appearance, c.contrast).rgb() & 0xFFFFFF,
                  c.primary);
    }
}

TEST(FilmTheme, AppearanceFollowsThePaletteWindowColour)
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    QPalette light;
    light.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(FilmTheme::appearanceOf(dark), Appearance::dark);
    EXPECT_EQ(FilmTheme::appearanceOf(light), Appearance::light);
    EXPECT_EQ(FilmTheme::heroStops(Appearance::dark)[0], QColor(45, 65, 92));
}
