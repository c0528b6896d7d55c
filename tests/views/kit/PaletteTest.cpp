/*
 * Checks two separate lookups from text to colour: ritual step ids, which are French and fall back
 * to the accent, and folder colour names, which are English and fall back to orange. Expected
 * colours are taken from the system colour table by name, so the tests pin the mapping and not the
 * shade.
 */
#include <gtest/gtest.h>

#include "app/theme/StepPalette.h"
#include "app/theme/SystemColors.h"

namespace {

// The lookup result is dereferenced without a check, so pass only names that the system table
// knows.
QColor system(const char* name)
{
    return *SystemColors::named(QString::fromLatin1(name));
}

const QColor accent(12, 34, 56);

TEST(PaletteTest, StepIdsGiveTheirSystemColourAndOtherIdsTheAccent)
{
    const StepPalette palette{accent};

    struct Case
    {
        const char* id;
        QColor color;
    };

    // The last five rows pin the fallback. Ids match exactly: a capital letter, the English word,
    // an unknown colour and an empty id each give the accent.
    const Case cases[] = {
        {"auto", accent},
        {"rouge", system("red")},
        {"orange", system("orange")},
        {"jaune", system("yellow")},
        {"vert", system("green")},
        {"menthe", system("mint")},
        {"bleu", system("blue")},
        {"indigo", system("indigo")},
        {"violet", system("purple")},
        {"rose", system("pink")},
        {"", accent},
        {"Rouge", accent},
        {"red", accent},
        {"turquoise", accent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(palette.color(QString::fromUtf8(c.id)), c.color);
    }
}

TEST(PaletteTest, MonochromeGivesEveryStepTheAccent)
{
    // The second argument switches on monochrome. The ids come from the palette's own table, so a
    // newly added colour is covered too.
    const StepPalette palette{accent, true};
    for (const StepPalette::Entry& entry : palette.all()) {
        SCOPED_TRACE(entry.id.toStdString());
        EXPECT_EQ(palette.color(entry.id), accent);
    }
}

TEST(PaletteTest, TheTableListsTenColoursInPickerOrderWithFrenchNames)
{
    const std::vector<StepPalette::Entry> all = StepPalette{accent}.all();
    QStringList ids;
    QStringList names;
    for (const StepPalette::Entry& entry : all) {
        ids << entry.id;
        names << entry.name;
    }
    // Comparing the joined string checks count, order and spelling at once.
    EXPECT_EQ(ids.join(u','), QStringLiteral("auto,rouge,orange,jaune,vert,menthe,bleu,indigo,violet,rose"));
    EXPECT_EQ(names.join(u','),
              QStringLiteral("Auto,Rouge,Orange,Jaune,Vert,Menthe,Bleu,Indigo,Violet,Rose"));
    EXPECT_EQ(all.front().color, accent);
}

TEST(PaletteTest, FolderNamesGiveTheirColourAndLabelAndAnythingElseIsOrange)
{
    struct Case
    {
        const char* name;
        const char* system;
        const char* label;
    };

    // The keys are English here, so "rouge", a valid step id above, is unknown and gives orange.
    // "Gray" does too, since case counts.
    const Case cases[] = {
        {"yellow", "yellow", "Jaune"},
        {"green", "green", "Vert"},
        {"mint", "mint", "Menthe"},
        {"teal", "teal", "Sarcelle"},
        {"blue", "blue", "Bleu"},
        {"indigo", "indigo", "Indigo"},
        {"purple", "purple", "Violet"},
        {"pink", "pink", "Rose"},
        {"red", "red", "Rouge"},
        {"brown", "brown", "Marron"},
        {"gray", "gray", "Gris"},
        {"orange", "orange", "Orange"},
        {"", "orange", "Orange"},
        {"Gray", "orange", "Orange"},
        {"rouge", "orange", "Orange"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(folderTint(QString::fromUtf8(c.name)), system(c.system));
        EXPECT_EQ(folderColorName(QString::fromUtf8(c.name)), QString::fromUtf8(c.label));
    }
}

}  // namespace
