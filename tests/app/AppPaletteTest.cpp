/*
 * Checks the palette made from an appearance name, an accent name and the system's own palette.
 */
#include "app/theme/AppPalette.h"

#include <gtest/gtest.h>

#include "app/theme/Brand.h"

namespace {

TEST(AppPalette, TheAppearanceAndTheAccentGiveTheApplicationsColours)
{
    // A dark system window: its lightness is (64 + 16) / 2 = 40, under 128, so "auto" must come
    // out dark while "light" must override it.
    QPalette system;
    system.setColor(QPalette::Window, QColor(0x40, 0x10, 0x10));
    system.setColor(QPalette::Highlight, QColor(0x12, 0x34, 0x56));

    struct Case
    {
        const char* appearance;
        const char* accent;
        bool darkWindow;
        QColor highlight;
    };

    // The system's highlight is kept under "auto"; a fixed appearance brings its own, which an
    // unknown accent also falls back to.
    const Case cases[] = {
        {"auto", "system", true, QColor(0x12, 0x34, 0x56)},
        {"light", "system", false, QColor(0x28, 0x74, 0xA8)},
        {"dark", "system", true, QColor(0x0A, 0x6E, 0xD1)},
        {"dark", "foret", true, Brand::accentColor(QStringLiteral("foret"))},
        {"light", "unknown", false, QColor(0x28, 0x74, 0xA8)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.appearance) + " " + c.accent);
        const QPalette palette =
            AppPalette::make(QString::fromLatin1(c.appearance), QString::fromLatin1(c.accent), system);
        EXPECT_EQ(palette.color(QPalette::Window).lightness() < 128, c.darkWindow);
        EXPECT_EQ(palette.color(QPalette::Highlight), c.highlight);
    }
}

}  // namespace
