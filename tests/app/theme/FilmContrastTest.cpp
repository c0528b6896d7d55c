/*
 * Checks the contrast rules of the film theme, both on the theme's own table and on copies of it
 * spoilt in one respect. A test takes the theme's source, swaps its colour lookup or its list of
 * available appearances, and hands it to FilmContrast::check, which answers with named pass or
 * fail results. The spoilt copies show that each fault turns the expected names false and leaves
 * the others true. The luminance, ratio and readable-colour helpers are also tested directly.
 */
#include "app/theme/FilmContrast.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

/// Some tones replaced for one look: a value stands for the colour (an invalid one for a colour that cannot
/// be measured); nothing keeps the theme's colour.
using Replacement = std::function<std::optional<QColor>(FilmTone, Appearance, bool)>;

// Works on its own copy of the theme's source and swaps the lookup alone, so the rest of the
// source behaves as in the theme.
FilmContrast::Source overriding(Replacement replacement)
{
    FilmContrast::Source source = FilmContrast::themeSource();
    // The lambda owns the replacement, since the source outlives this call. An invalid QColor is
    // still a value, so value_or passes it on; the theme's colour is used for nullopt alone.
    source.resolve = [replacement = std::move(replacement)](FilmTone tone, Appearance look, bool increased) {
        return replacement(tone, look, increased).value_or(FilmTheme::resolvedColor(tone, look, increased));
    };
    return source;
}

Replacement when(FilmTone tone, Appearance look, bool increased, QColor color)
{
    // Captures by copy, because the returned function is called after the arguments are gone. All
    // three conditions must match, so one tone of one look changes and its neighbours stay
    // comparable.
    return [=](FilmTone t, Appearance l, bool i) -> std::optional<QColor> {
        return t == tone && l == look && i == increased ? std::optional(color) : std::nullopt;
    };
}

/// Every text tone `text` and every background black, in the plain dark look.
Replacement darkTextOnBlack(QColor text)
{
    return [text](FilmTone t, Appearance l, bool i) -> std::optional<QColor> {
        // Border and selected keep the theme's colours, and so do the light and increased looks,
        // which confines the effect to the plain dark checks.
        if (l != Appearance::dark || i || t == FilmTone::border || t == FilmTone::selected) {
            return std::nullopt;
        }
        return t == FilmTone::muted || t == FilmTone::primary ? text : QColor(Qt::black);
    };
}

/// The darkest grey whose contrast against black reaches 4.5.
int firstGreyReaching45()
{
    // Luminance 0 is black. The scan climbs from the darkest grey, so the value before the one
    // returned is known to fall short, and the two bracket the limit.
    for (int v = 0; v < 256; ++v) {
        if (FilmContrast::ratio(FilmContrast::luminance(QColor(v, v, v)), 0) >= 4.5) {
            return v;
        }
    }
    return 255;
}

TEST(FilmContrast, AColourIsTakenOnlyAsFarAsReadingNeeds)
{
    const auto contrast = [](const QColor& a, const QColor& b) {
        return FilmContrast::ratio(FilmContrast::luminance(a), FilmContrast::luminance(b));
    };
    const QColor orange(0xFF, 0x95, 0x00);
    const QColor white(Qt::white);
    const QColor night(0x1C, 0x1C, 0x20);
    // Orange on white stands at about 2.2:1, so it has to be darkened. On the night colour it
    // already reaches about 7.7:1 and must come back untouched.
    const QColor onWhite = FilmContrast::readableOn(orange, white);
    EXPECT_GE(contrast(onWhite, white), 4.5);
    EXPECT_LT(onWhite.lightnessF(), orange.lightnessF());
    // Already readable: unchanged; over a dark card, lightened.
    EXPECT_EQ(FilmContrast::readableOn(orange, night), orange);
    // This blue has the opposite trouble: about 2.1:1 on the night colour, which only a lighter
    // shade can mend.
    const QColor blue(0x00, 0x4A, 0xAD);
    EXPECT_GE(contrast(FilmContrast::readableOn(blue, night), night), 4.5);
    EXPECT_GT(FilmContrast::readableOn(blue, night).lightnessF(), blue.lightnessF());
}

}  // namespace

TEST(FilmContrast, TheThemeTablePassesEveryCheck)
{
    const FilmContrast::Results results = FilmContrast::check(FilmContrast::themeSource());
    const FilmContrast::Results expected = {
        {u"film_text_contrast_light"_s, true},
        {u"film_text_contrast_dark"_s, true},
        {u"film_text_contrast_high_light"_s, true},
        {u"film_text_contrast_high_dark"_s, true},
        {u"film_opaque_surfaces_light"_s, true},
        {u"film_opaque_surfaces_dark"_s, true},
        {u"film_opaque_surfaces_high_light"_s, true},
        {u"film_opaque_surfaces_high_dark"_s, true},
        {u"film_background_adapts_to_appearance"_s, true},
        {u"film_increased_border_contrast_dark"_s, true},
        {u"film_increased_border_contrast_light"_s, true},
    };
    // Comparing the whole set also catches a check that is missing or has been added, not just one
    // that fails.
    EXPECT_EQ(results, expected);
}

TEST(FilmContrast, RatiosOfTheTableMatchTheirKnownValues)
{
    using FilmContrast::luminance;
    using FilmContrast::ratio;
    const auto between = [](FilmTone a, FilmTone b, Appearance look, bool increased) {
        return ratio(luminance(FilmTheme::resolvedColor(a, look, increased)),
                     luminance(FilmTheme::resolvedColor(b, look, increased)));
    };
    // The increased look must lift the border well above the plain one: from 1.6 to 8.3 in dark
    // and from 1.5 to 5.7 in light.
    EXPECT_NEAR(between(FilmTone::border, FilmTone::canvas, Appearance::dark, false), 1.6, 0.1);
    EXPECT_NEAR(between(FilmTone::border, FilmTone::canvas, Appearance::dark, true), 8.3, 0.1);
    EXPECT_NEAR(between(FilmTone::border, FilmTone::canvas, Appearance::light, false), 1.5, 0.1);
    EXPECT_NEAR(between(FilmTone::border, FilmTone::canvas, Appearance::light, true), 5.7, 0.1);
    EXPECT_NEAR(between(FilmTone::muted, FilmTone::sidebar, Appearance::light, false), 6.1, 0.15);
    // -1 marks a colour that cannot be measured. The ratio hands it on instead of computing with
    // it, and as it lies below any real ratio it cannot pass a minimum such as 4.5.
    EXPECT_DOUBLE_EQ(ratio(-1, 0.5), -1);
    EXPECT_DOUBLE_EQ(luminance(QColor()), -1);
    EXPECT_DOUBLE_EQ(ratio(1, 0), 21);
}

TEST(FilmContrast, FailuresAreNamedForTheirAppearance)
{
    struct Case
    {
        QString what;
        Replacement replacement;
        // Holds just the results that differ from an all-true answer; a name left out is expected
        // to pass.
        std::map<QString, bool> changed;
    };

    const int grey = firstGreyReaching45();
    // An alpha of 254, one step short of opaque, is enough to fail a surface, while an invalid
    // surface fails the text check as well. Giving the plain dark look the light canvas breaks
    // three results. One is the dark border check, although the increased look is untouched, so
    // that check also depends on the plain look. The six-digit colours are opaque, as QColor
    // ignores the alpha of a QRgb. The last border, 0xCCC6D6, has about 1.5:1 on its canvas, no
    // more than the plain one.
    const Case cases[] = {
        {u"ratio reaching 4.5 passes"_s, darkTextOnBlack(QColor(grey, grey, grey)), {}},
        {u"ratio just under 4.5 fails"_s,
         darkTextOnBlack(QColor(grey - 1, grey - 1, grey - 1)),
         {{u"film_text_contrast_dark"_s, false}}},
        {u"see-through surface"_s,
         when(FilmTone::elevated, Appearance::light, true, QColor(255, 255, 255, 254)),
         {{u"film_opaque_surfaces_high_light"_s, false}}},
        {u"unmeasurable text"_s,
         when(FilmTone::primary, Appearance::dark, true, QColor()),
         {{u"film_text_contrast_high_dark"_s, false}}},
        {u"unmeasurable surface"_s,
         when(FilmTone::sidebar, Appearance::light, false, QColor()),
         {{u"film_text_contrast_light"_s, false}, {u"film_opaque_surfaces_light"_s, false}}},
        {u"unmeasurable increased border counts as no contrast"_s,
         when(FilmTone::border, Appearance::dark, true, QColor()),
         {{u"film_increased_border_contrast_dark"_s, false}}},
        {u"same canvas in both appearances"_s,
         when(FilmTone::canvas, Appearance::dark, false, QColor(0xF4F3F7)),
         {{u"film_background_adapts_to_appearance"_s, false},
          {u"film_increased_border_contrast_dark"_s, false},
          {u"film_text_contrast_dark"_s, false}}},
        {u"increased border no stronger"_s,
         when(FilmTone::border, Appearance::light, true, QColor(0xCCC6D6)),
         {{u"film_increased_border_contrast_light"_s, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what.toStdString());
        const FilmContrast::Results results = FilmContrast::check(overriding(c.replacement));
        // The loop below visits only the results that exist, so a dropped check would go unnoticed
        // without this count.
        EXPECT_EQ(results.size(), 11U);
        for (const auto& [key, value] : results) {
            const auto changed = c.changed.find(key);
            EXPECT_EQ(value, changed == c.changed.end() ? true : changed->second) << key.toStdString();
        }
    }
}

TEST(FilmContrast, AMissingAppearanceIsReportedInsteadOfItsChecks)
{
    FilmContrast::Source source = FilmContrast::themeSource();
    // Removes the dark appearance in both its plain and increased looks.
    source.available = [](Appearance look) {
        return look != Appearance::dark;
    };
    // The four dark text and surface checks give way to two appearance failures. The check that
    // the background adapts is absent, as it needs both appearances, while the dark border check
    // stays and fails.
    const FilmContrast::Results expected = {
        {u"film_text_contrast_light"_s, true},
        {u"film_text_contrast_high_light"_s, true},
        {u"film_opaque_surfaces_light"_s, true},
        {u"film_opaque_surfaces_high_light"_s, true},
        {u"film_appearance_dark"_s, false},
        {u"film_appearance_high_dark"_s, false},
        {u"film_increased_border_contrast_dark"_s, false},
        {u"film_increased_border_contrast_light"_s, true},
    };
    EXPECT_EQ(FilmContrast::check(source), expected);
}
