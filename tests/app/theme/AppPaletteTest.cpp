/*
 * Builds palettes from an appearance name, an accent name and a system palette, then compares the
 * window's darkness, the highlight and the highlighted text with a table. The system palette gets
 * colours of its own, so a row that follows the system can be told from a row with fixed colours.
 */
#include "app/theme/AppPalette.h"

#include <gtest/gtest.h>

#include "app/theme/Brand.h"

namespace {

TEST(AppPalette, TheAppearanceAndTheAccentGiveTheApplicationsColours)
{
    // The window's lightness is (0x40 + 0x10) / 2 = 40, under the 128 used below, so "auto" must
    // come out dark. The highlight differs from the fixed blues of the "light" and "dark" rows.
    QPalette system;
    system.setColor(QPalette::Window, QColor(0x40, 0x10, 0x10));
    system.setColor(QPalette::Highlight, QColor(0x12, 0x34, 0x56));

    struct Case
    {
        const char* appearance;
        const char* accent;
        bool darkWindow;
        QColor highlight;
        QColor highlightedText;
    };

    const Case cases[] = {
        {"auto", "system", true, QColor(0x12, 0x34, 0x56), system.color(QPalette::HighlightedText)},
        {"light", "system", false, QColor(0x28, 0x74, 0xA8), Qt::white},
        {"dark", "system", true, QColor(0x0A, 0x6E, 0xD1), Qt::white},
        // White reads at 3.3:1 on the forest green and 3.6:1 on lavender; black at 6.3:1 and 5.8:1.
        {"dark", "foret", true, Brand::accentColor(QStringLiteral("foret")), Qt::black},
        {"light", "lavande", false, Brand::accentColor(QStringLiteral("lavande")), Qt::black},
        {"light", "unknown", false, QColor(0x28, 0x74, 0xA8), Qt::white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.appearance) + " " + c.accent);
        const QPalette palette =
            AppPalette::make(QString::fromLatin1(c.appearance), QString::fromLatin1(c.accent), system);
        EXPECT_EQ(palette.color(QPalette::Window).lightness() < 128, c.darkWindow);
        EXPECT_EQ(palette.color(QPalette::Highlight), c.highlight);
        EXPECT_EQ(palette.color(QPalette::HighlightedText), c.highlightedText);
    }
}

}  // namespace
