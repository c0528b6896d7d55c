/*
 * Checks the lookups that turn the identifiers stored in a lock look into what the screen shows:
 * French names, symbols, colours, gradient stops and the clock's font. They are plain functions
 * without shared state, so the tests are mostly tables of input and expected output. Much of the
 * attention goes to unknown identifiers, which have to give a usable fallback.
 */
#include "app/viewmodels/lock/LockLookNames.h"

#include <gtest/gtest.h>

#include "core/model/LockLook.h"

namespace {

TEST(LockLookNamesTest, NamesComeFromTheirTablesAndUnknownIdsComeBackUnchanged)
{
    struct Case
    {
        // A pointer to the function under test, so that one table can cover the preset,
        // background, gradient and colour names.
        QString (*name)(const QString&);
        const char* id;
        QString expected;
    };

    // The lookup is exact. Light with a capital is not light and comes back as it is, and verre is
    // unknown among the gradients although glass backgrounds carry that name.
    const Case cases[] = {
        {LockLookNames::presetName, "ocean", QStringLiteral("Océan")},
        {LockLookNames::presetName, "crepuscule", QStringLiteral("Crépuscule")},
        {LockLookNames::presetName, "custom", QStringLiteral("custom")},
        {LockLookNames::backgroundName, "traditional", QStringLiteral("Traditionnel")},
        {LockLookNames::backgroundName, "wallpaper", QStringLiteral("Fond d'écran")},
        {LockLookNames::backgroundName, "glass", QStringLiteral("Verre")},
        {LockLookNames::backgroundName, "Light", QStringLiteral("Light")},
        {LockLookNames::gradientName, "foret", QStringLiteral("Forêt")},
        {LockLookNames::gradientName, "verre", QStringLiteral("verre")},
        {LockLookNames::colorName, "sarcelle", QStringLiteral("Sarcelle")},
        {LockLookNames::colorName, "", QString()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.id);
        EXPECT_EQ(test.name(QString::fromUtf8(test.id)), test.expected);
    }
}

TEST(LockLookNamesTest, SymbolsAndSystemColours)
{
    EXPECT_EQ(LockLookNames::backgroundSymbol(QStringLiteral("gradient")),
              QStringLiteral("circle.lefthalf.filled"));
    EXPECT_EQ(LockLookNames::backgroundSymbol(QStringLiteral("animated")), QStringLiteral("sparkles"));
    EXPECT_EQ(LockLookNames::backgroundSymbol(QStringLiteral("custom")), QStringLiteral("rectangle"));

    const QColor indigo = LockLookNames::systemColor(QStringLiteral("indigo"));
    // An empty or unknown colour falls back to indigo.
    EXPECT_EQ(LockLookNames::systemColor(QString()), indigo);
    EXPECT_EQ(LockLookNames::systemColor(QStringLiteral("mauve")), indigo);
    // Since unknown identifiers give indigo, a colour that differs from it shows that the
    // identifier was really found.
    const char* others[] = {"bleu", "sarcelle", "vert", "orange", "rose", "violet", "graphite"};
    for (const char* id : others) {
        SCOPED_TRACE(id);
        EXPECT_NE(LockLookNames::systemColor(QString::fromLatin1(id)), indigo);
    }
}

TEST(LockLookNamesTest, GradientColoursAreTheStopsInOrderAndOpaque)
{
    for (const LockLook::NamedGradient& gradient : LockLook::gradients()) {
        SCOPED_TRACE(gradient.id);
        const std::vector<LockLook::RGB> stops = LockLook::stops(QString::fromLatin1(gradient.id));
        const std::vector<QColor> colors = LockLookNames::gradientColors(QString::fromLatin1(gradient.id));
        // Stops the test on a mismatch, because the loop indexes both lists with the same
        // position.
        ASSERT_EQ(colors.size(), stops.size());
        for (size_t i = 0; i < stops.size(); ++i) {
            // QColor keeps its components as integers, so an exact match cannot be expected. The
            // margin is still tight: rounding to 8 bits could be off by nearly 0.002 and would
            // fail.
            EXPECT_NEAR(colors[i].redF(), stops[i].r, 1e-3);
            EXPECT_NEAR(colors[i].greenF(), stops[i].g, 1e-3);
            EXPECT_NEAR(colors[i].blueF(), stops[i].b, 1e-3);
            EXPECT_EQ(colors[i].alpha(), 255);
        }
    }
}

TEST(LockLookNamesTest, ClockFontFollowsTheLooksDesignAndWeight)
{
    struct Case
    {
        const char* font;
        const char* weight;
        LockLookNames::ClockDesign design;
        QFont::Weight expected;
    };

    // Empty and unknown values both give a rounded, bold clock. Serif with a capital counts as
    // unknown, so that row expects rounded.
    const Case cases[] = {
        {"", "", LockLookNames::ClockDesign::rounded, QFont::Bold},
        {"serif", "light", LockLookNames::ClockDesign::serif, QFont::Light},
        {"pro", "regular", LockLookNames::ClockDesign::standard, QFont::Normal},
        {"rounded", "semibold", LockLookNames::ClockDesign::rounded, QFont::DemiBold},
        {"Serif", "heavy", LockLookNames::ClockDesign::rounded, QFont::Bold},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.font << "/" << test.weight);
        LockLook look;
        look.clockFont = QString::fromLatin1(test.font);
        look.clockWeight = QString::fromLatin1(test.weight);
        EXPECT_EQ(LockLookNames::clockDesign(look), test.design);
        const QFont font = LockLookNames::clockFont(look, 72);
        EXPECT_EQ(font.weight(), test.expected);
        EXPECT_EQ(font.pointSizeF(), 72);
        // Rounded and standard share the sans serif hint; the serif design alone asks for a serif
        // font.
        EXPECT_EQ(font.styleHint(),
                  test.design == LockLookNames::ClockDesign::serif ? QFont::Serif : QFont::SansSerif);
    }
}

}  // namespace
