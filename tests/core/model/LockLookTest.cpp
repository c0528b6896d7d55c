/*
 * Checks how a LockLook is read from JSON, written back, built from presets and chosen for a
 * Program, and how LockContrast derives from a look the strength of the scrim laid over its
 * backdrop. Decoding repairs rather than refuses, so most expectations are the default look with a
 * few fields changed, compared as a whole. The contrast tests take their colours from the LockLook
 * tables instead of repeating literals, so a change to a colour reaches both the input and the
 * expected value. Each test builds its own values, so their order does not matter.
 */
#include "core/model/LockLook.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include "core/model/LockContrast.h"
#include "core/model/Program.h"
#include "support/JsonFuzz.h"

using namespace Qt::StringLiterals;

namespace {

// QJsonDocument::object() gives an empty object when the text does not parse or its root is no
// object. A typo in a case's JSON would therefore decode as the default look, not show up as a
// parse error.
QJsonValue lookValue(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

}  // namespace

TEST(LockLookTest, EmptyObjectDecodesToTheDefaultLook)
{
    const std::optional<LockLook> look = LockLook::fromJson(QJsonObject());
    ASSERT_TRUE(look);
    // This comparison would still hold if a default changed in the struct, since both sides would
    // move together. The literals below pin each default, because saved files that lack a key
    // depend on them.
    EXPECT_EQ(*look, LockLook());
    EXPECT_EQ(look->background, u"traditional"_s);
    EXPECT_EQ(look->gradient, u"aube"_s);
    EXPECT_EQ(look->color, u"indigo"_s);
    EXPECT_TRUE(look->photo.isEmpty());
    EXPECT_TRUE(look->blur);
    EXPECT_EQ(look->dim, 0);
    EXPECT_EQ(look->clockFont, u"rounded"_s);
    EXPECT_EQ(look->clockWeight, u"bold"_s);
    EXPECT_EQ(look->cardPosition, u"center"_s);
    EXPECT_TRUE(look->showDate && look->showPhrase && look->showWhy);
    EXPECT_FALSE(look->showStreak || look->showNext);
}

TEST(LockLookTest, OnlyANonObjectFailsToDecode)
{
    // A number, a string, an array and null, which is what QJsonValue() holds. Being empty is no
    // reason to fail: the empty object above still gives a look.
    for (const QJsonValue& value :
         {QJsonValue(3), QJsonValue(u"glass"_s), QJsonValue(QJsonArray()), QJsonValue()}) {
        EXPECT_FALSE(LockLook::fromJson(value));
    }
}

TEST(LockLookTest, DecodingRepairsEachKeyOnItsOwn)
{
    struct Case
    {
        const char* json;
        LockLook expected;
    };

    // Builds the expected look from the defaults plus one change. As the whole look is then
    // compared, each case also proves that no other field moved.
    const auto with = [](auto change) {
        LockLook look;
        change(look);
        return look;
    };
    // Background and cardPosition accept only words from a fixed list, matched with case, so
    // "Glass" falls back to the default. A numeric dim is clamped instead of replaced: 0.9 becomes
    // 0.7, and -1 becomes 0, which is also the default, hence the plain LockLook(). A dim that is
    // no number takes the default.
    const Case cases[] = {
        {R"({"background": "neon"})", LockLook()},
        {R"({"background": "Glass"})", LockLook()},
        {R"({"background": "glass"})", with([](LockLook& l) { l.background = u"glass"_s; })},
        {R"({"cardPosition": "top"})", LockLook()},
        {R"({"cardPosition": "split-left"})", with([](LockLook& l) { l.cardPosition = u"split-left"_s; })},
        {R"({"dim": 0.9})", with([](LockLook& l) { l.dim = 0.7; })},
        {R"({"dim": -1})", LockLook()},
        {R"({"dim": 0.35})", with([](LockLook& l) { l.dim = 0.35; })},
        {R"({"dim": "dark"})", LockLook()},
        // Identifiers resolved at drawing time are kept as read.
        {R"({"gradient": "arc-en-ciel", "color": "noir", "clockFont": "mono", "clockWeight": "heavy"})",
         with([](LockLook& l) {
             l.gradient = u"arc-en-ciel"_s;
             l.color = u"noir"_s;
             l.clockFont = u"mono"_s;
             l.clockWeight = u"heavy"_s;
         })},
        // A value of the wrong type takes the default and leaves the other keys alone.
        {R"({"blur": "yes", "showStreak": true, "photo": 12, "showDate": null})",
         with([](LockLook& l) { l.showStreak = true; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::optional<LockLook> look = LockLook::fromJson(lookValue(c.json));
        // The assertion leaves the test when decoding failed, so the dereference below never
        // touches an empty optional.
        ASSERT_TRUE(look);
        EXPECT_EQ(*look, c.expected);
    }
}

TEST(LockLookTest, EncodingWritesAllFourteenKeysAndRoundTrips)
{
    // The photo preset has a dim of 0.1 and a card at the bottom, where the defaults are 0 and
    // center. A key that was dropped on writing would come back as its default and break the round
    // trip.
    LockLook look = LockLook::preset(u"photo");
    look.photo = u"lock-photo-1234.jpg"_s;
    const QJsonObject json = look.toJson();
    EXPECT_EQ(json.size(), 14);
    EXPECT_TRUE(json.value(u"dim"_s).isDouble());
    EXPECT_EQ(json.value(u"dim"_s).toDouble(), 0.1);
    EXPECT_EQ(json.value(u"cardPosition"_s).toString(), u"bottom"_s);
    EXPECT_EQ(json.value(u"photo"_s).toString(), u"lock-photo-1234.jpg"_s);
    // An optional compared with a value is unequal when empty, so this line also catches a failed
    // decode.
    EXPECT_EQ(LockLook::fromJson(json), look);
    // Fields that still hold their defaults are written too, the empty photo name included.
    EXPECT_EQ(LockLook().toJson().size(), 14);
}

TEST(LockLookTest, DamagedJsonNeverCrashesAndStaysInRange)
{
    const QByteArray valid = QJsonDocument(LockLook::preset(u"film").toJson()).toJson(QJsonDocument::Compact);
    // Counts the variants that decode. Without the final check, the test would pass even if every
    // variant were refused and no range were ever examined.
    int decoded = 0;
    JsonFuzz::forEachVariant(valid, [&](const QJsonValue& value) {
        if (const std::optional<LockLook> look = LockLook::fromJson(value)) {
            ++decoded;
            EXPECT_TRUE(LockLook::backgrounds().contains(look->background));
            EXPECT_TRUE(LockLook::cardPositions().contains(look->cardPosition));
            // Reading must hold dim to 0 through 0.7 whatever number the text carries. The scrim
            // call that follows discards its result: it only has to return for each decoded look.
            EXPECT_TRUE(look->dim >= 0 && look->dim <= 0.7);
            (void)LockContrast::scrim(*look);
        }
    });
    EXPECT_GT(decoded, 0);
}

TEST(LockLookTest, WithBackgroundAcceptsOnlyKnownBackdrops)
{
    EXPECT_EQ(LockLook::withBackground(u"dark"_s).background, u"dark"_s);
    EXPECT_EQ(LockLook::withBackground(u"animated"_s).background, u"animated"_s);
    // An unknown word gives the complete default look, so the whole value is compared here and not
    // just the background.
    EXPECT_EQ(LockLook::withBackground(u"velvet"_s), LockLook());
    EXPECT_EQ(LockLook::withBackground(u""_s).background, u"traditional"_s);
}

TEST(LockLookTest, EveryPresetIsFoundByItsOwnIdentifier)
{
    ASSERT_EQ(LockLook::presetIDs().size(), 12);
    // Goes from identifier to look and back. The way back compares looks, so two presets that
    // differed in nothing but the photo would make one of them report the other's identifier.
    for (const QString& id : LockLook::presetIDs()) {
        SCOPED_TRACE(id.toStdString());
        const LockLook look = LockLook::preset(id);
        EXPECT_EQ(look.presetID(), id);
        // Presets leave the accent colour and the photo at their defaults, so a look with another
        // colour matches no preset.
        EXPECT_EQ(look.color, u"indigo"_s);
        EXPECT_TRUE(look.photo.isEmpty());
    }
    EXPECT_EQ(LockLook::preset(u"inconnu"), LockLook());
    // The default look equals none of the presets, hence no identifier. This also means that the
    // look returned for an unknown identifier cannot be mistaken for a preset.
    EXPECT_FALSE(LockLook().presetID());
}

TEST(LockLookTest, PresetTableSpotChecks)
{
    const LockLook verre = LockLook::preset(u"verre");
    EXPECT_EQ(verre.background, u"glass"_s);
    EXPECT_EQ(verre.clockFont, u"pro"_s);
    EXPECT_EQ(verre.clockWeight, u"semibold"_s);
    EXPECT_TRUE(verre.showStreak && verre.showNext);

    const LockLook photo = LockLook::preset(u"photo");
    EXPECT_FALSE(photo.blur);
    EXPECT_EQ(photo.dim, 0.1);
    EXPECT_EQ(photo.cardPosition, u"bottom"_s);

    const LockLook zen = LockLook::preset(u"zen");
    EXPECT_EQ(zen.background, u"dark"_s);
    // Date, phrase and why are on by default, so this preset has to switch them off explicitly.
    EXPECT_FALSE(zen.showDate || zen.showPhrase || zen.showWhy || zen.showStreak || zen.showNext);

    const LockLook crepuscule = LockLook::preset(u"crepuscule");
    EXPECT_EQ(crepuscule.gradient, u"crepuscule"_s);
    EXPECT_EQ(crepuscule.cardPosition, u"split-right"_s);
}

TEST(LockLookTest, PresetIdIgnoresThePhotoButNothingElse)
{
    LockLook photo = LockLook::preset(u"photo");
    photo.photo = u"lock-photo-abc.png"_s;
    EXPECT_EQ(photo.presetID(), u"photo"_s);

    // Lambdas without captures convert to plain function pointers, which lets differently typed
    // lambdas share one vector. Each change moves the preset to a value it does not hold: its
    // clock weight is semibold, for instance, so bold is a real difference. The dim of 0.1000001
    // shows that a value close to a preset's 0.1 is not rounded to it.
    const auto changes = std::vector<void (*)(LockLook&)>{
        [](LockLook& l) { l.color = u"vert"_s; },
        [](LockLook& l) { l.dim = 0.1000001; },
        [](LockLook& l) { l.showNext = !l.showNext; },
        [](LockLook& l) { l.clockWeight = u"bold"_s; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        LockLook changed = LockLook::preset(u"verre");
        changes[i](changed);
        EXPECT_FALSE(changed.presetID());
    }
}

TEST(LockLookTest, EffectiveFallsBackToTheDesktopPictureWithoutAPhoto)
{
    // The background is photo but the name is still empty, the one combination that effective()
    // replaces here. Once a name is set, or when the background is another one, the look comes
    // back unchanged.
    LockLook look = LockLook::withBackground(u"photo"_s);
    EXPECT_EQ(look.effective().background, u"wallpaper"_s);
    look.photo = u"lock-photo-1.jpg"_s;
    EXPECT_EQ(look.effective(), look);
    EXPECT_EQ(LockLook::preset(u"nuit").effective(), LockLook::preset(u"nuit"));
}

TEST(LockLookTest, ForProgramDressesNightBlocksInTheNightGradient)
{
    LockLook general = LockLook::preset(u"studio");
    // Turned on so that the night variant can be seen to keep the general look's other fields:
    // only background and gradient are replaced in the expected value below.
    general.showStreak = true;

    EXPECT_EQ(LockLook::forProgram(nullptr, general), general);

    // A default Program is a ritual, not a block, so it takes the general look just as a null
    // program does.
    Program ritual;
    EXPECT_EQ(LockLook::forProgram(&ritual, general), general);

    Program block;
    block.kind = u"block"_s;
    LockLook expected = general;
    expected.background = u"gradient"_s;
    expected.gradient = u"nuit"_s;
    EXPECT_EQ(LockLook::forProgram(&block, general), expected);

    // Only the exact kind counts as a block.
    block.kind = u"Block"_s;
    EXPECT_EQ(LockLook::forProgram(&block, general), general);

    // An own look is used as it is, block or not.
    block.kind = u"block"_s;
    block.look = LockLook::withBackground(u"light"_s);
    EXPECT_EQ(LockLook::forProgram(&block, general), *block.look);
}

TEST(LockLookTest, UnknownGradientsAndColoursFallBackToTheFirstEntry)
{
    EXPECT_EQ(LockLook::stops(u"arc-en-ciel"), LockLook::stops(u"aube"));
    const std::vector<LockLook::RGB> aube = LockLook::stops(u"aube");
    // Stops the test before the indexing below could read past the end of a shorter list.
    ASSERT_EQ(aube.size(), 3u);
    EXPECT_EQ(aube[0], (LockLook::RGB{0.84, 0.4, 0.31}));
    EXPECT_EQ(aube[2], (LockLook::RGB{0.26, 0.2, 0.42}));
    // Compared exactly, so the table has to hold the same quotients, not rounded decimals such as
    // 0.18 for 45 / 255.
    EXPECT_EQ(LockLook::stops(u"film")[0], (LockLook::RGB{45 / 255.0, 65 / 255.0, 92 / 255.0}));

    EXPECT_EQ(LockLook::rgb(u"bleu"), (LockLook::RGB{0.04, 0.52, 1.0}));
    EXPECT_EQ(LockLook::rgb(u"noir"), (LockLook::RGB{0.37, 0.36, 0.9}));
    EXPECT_EQ(LockLook::colors().size(), 8u);
    EXPECT_EQ(LockLook::gradients().size(), 7u);
}

TEST(LockLookTest, OnlyPlainLockPhotoNamesAreSafe)
{
    struct Case
    {
        const char* name;
        bool safe;
    };

    // An accepted name starts with lock-photo and contains neither a slash nor two dots in a row.
    // The bare prefix is enough, while my-lock-photo.jpg fails because the prefix must come first.
    // lock-photo-..jpg is refused although it has no slash.
    const Case cases[] = {
        {"lock-photo-6F1C2B.jpg", true},
        {"lock-photo", true},
        {"", false},
        {"photo.jpg", false},
        {"my-lock-photo.jpg", false},
        {"lock-photo/../config.json", false},
        {"lock-photo-..jpg", false},
        {"lock-photo-a/b.jpg", false},
        {"/lock-photo-1.jpg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LockLook::isSafePhotoName(QString::fromUtf8(c.name)), c.safe);
    }
}

TEST(LockLookTest, LegacyStyleAndTextColourFollowTheBackdrop)
{
    EXPECT_EQ(LockLook::withBackground(u"light"_s).legacyStyle(), u"light"_s);
    EXPECT_EQ(LockLook::withBackground(u"dark"_s).legacyStyle(), u"dark"_s);
    // Only light and dark have an older style of their own among these three; glass is reported as
    // traditional.
    EXPECT_EQ(LockLook::withBackground(u"glass"_s).legacyStyle(), u"traditional"_s);
    EXPECT_FALSE(LockLook::withBackground(u"light"_s).lightText());
    EXPECT_TRUE(LockLook::withBackground(u"dark"_s).lightText());
    EXPECT_TRUE(LockLook().lightText());
}

TEST(LockContrastTest, LuminanceAndRatio)
{
    EXPECT_DOUBLE_EQ(LockContrast::luminance({1, 1, 1}), 1.0);
    EXPECT_DOUBLE_EQ(LockContrast::luminance({0, 0, 0}), 0.0);
    // Below the threshold the component is divided, not raised.
    EXPECT_DOUBLE_EQ(LockContrast::luminance({0.03, 0, 0}), 0.2126 * 0.03 / 12.92);
    // The ratio is (lighter + 0.05) / (darker + 0.05), so 1.05 / 0.05 = 21. Swapping the arguments
    // gives the same result.
    EXPECT_DOUBLE_EQ(LockContrast::ratio(1, 0), 21.0);
    EXPECT_DOUBLE_EQ(LockContrast::ratio(0, 1), 21.0);
    EXPECT_DOUBLE_EQ(LockContrast::ratio(0.5, 0.5), 1.0);
}

TEST(LockContrastTest, ScrimForLuminance)
{
    // The highest luminance on which white text still reaches 4.5: solving 1.05 / (L + 0.05) = 4.5
    // gives L of about 0.183. At or below it no scrim is needed.
    const double limit = 1.05 / 4.5 - 0.05;
    EXPECT_EQ(LockContrast::scrim(limit, 4.5), 0);
    EXPECT_EQ(LockContrast::scrim(0.1, 4.5), 0);
    EXPECT_EQ(LockContrast::scrim(std::nan(""), 4.5), 0);
    // A scrim of strength s leaves (1 - s) of the luminance, so 0.5 needs 1 - 0.183 / 0.5, about
    // 0.633.
    EXPECT_DOUBLE_EQ(LockContrast::scrim(0.5, 4.5), 1 - limit / 0.5);
    // A ratio of 21 allows a luminance of 0, which would take a full scrim of 1. The result is
    // capped at 0.75.
    EXPECT_EQ(LockContrast::scrim(1.0, 21), 0.75);
}

TEST(LockContrastTest, ScrimForALook)
{
    EXPECT_EQ(LockContrast::scrim(LockLook()), 0);
    EXPECT_EQ(LockContrast::scrim(LockLook::withBackground(u"light"_s)), 0);

    LockLook color = LockLook::withBackground(u"color"_s);
    color.color = u"graphite"_s;
    EXPECT_EQ(LockContrast::scrim(color), 0);
    color.color = u"orange"_s;
    const double orange = LockContrast::luminance(LockLook::rgb(u"orange"));
    EXPECT_DOUBLE_EQ(LockContrast::scrim(color), 1 - (1.05 / 4.5 - 0.05) / orange);

    LockLook gradient = LockLook::withBackground(u"gradient"_s);
    // withBackground keeps the default gradient, aube, which is why the stops of aube are used to
    // work out the expected value.
    const double aube = LockContrast::scrim(gradient);
    EXPECT_GT(aube, 0);
    EXPECT_LE(aube, 0.75);
    // The first two stops decide; the third never does.
    const std::vector<LockLook::RGB> stops = LockLook::stops(u"aube");
    const double brightest = std::max(LockContrast::luminance(stops[0]), LockContrast::luminance(stops[1]));
    EXPECT_DOUBLE_EQ(aube, LockContrast::scrim(brightest, 4.5));

    LockLook animated = gradient;
    animated.background = u"animated"_s;
    // The animated backdrop is judged by the same gradient colours, so the result must be
    // identical, not just close.
    EXPECT_EQ(LockContrast::scrim(animated), aube);
}

TEST(LockContrastTest, Percentile)
{
    EXPECT_EQ(LockContrast::percentile({}, 0.9), 0);
    // The values are sorted and the one at index round(p × (n - 1)) is taken. Here 0.9 × 9 = 8.1
    // gives index 8, which holds 9. An empty list gives 0.
    EXPECT_EQ(LockContrast::percentile({10, 3, 7, 1, 9, 2, 8, 4, 6, 5}, 0.9), 9);
    EXPECT_EQ(LockContrast::percentile({4}, 0.9), 4);
    // 0.5 × 3 = 1.5 rounds away from zero to 2.
    EXPECT_EQ(LockContrast::percentile({1, 2, 3, 4}, 0.5), 3);
    EXPECT_EQ(LockContrast::percentile({1, 2, 3}, 0), 1);
    EXPECT_EQ(LockContrast::percentile({1, 2, 3}, 1), 3);
    // A fraction outside 0 to 1 is clamped: -2 acts as 0 and 7 as 1. A fraction that is not a
    // number acts as 0.
    EXPECT_EQ(LockContrast::percentile({1, 2, 3}, -2), 1);
    EXPECT_EQ(LockContrast::percentile({1, 2, 3}, 7), 3);
    EXPECT_EQ(LockContrast::percentile({1, 2, 3}, std::nan("")), 1);
    // A NaN compares false with everything and would upset a plain sort. The smallest real value
    // must still come first.
    EXPECT_EQ(LockContrast::percentile({3, std::nan(""), 1, 2}, 0), 1);
}
