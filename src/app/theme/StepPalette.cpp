/*
 * Turns stored colour ids and folder colour names into colours and labels through two constant
 * tables. Both lead to SystemColors: a step id is first mapped to an English system name, while a
 * folder name is itself that name. Labels are marked for translation in the tables and translated
 * when asked for, so they follow the translator installed at that moment. Unknown step ids fall
 * back to the accent, unknown folder names to orange.
 */
#include "app/theme/StepPalette.h"

#include <QCoreApplication>

#include "app/theme/SystemColors.h"

namespace {

struct PaletteId
{
    const char* id;
    const char* name;
    /// The system colour behind the id; null for "auto".
    const char* system;
};

// This order is the order of all(). The ids are compared with stored strings, so renaming one
// would make the steps that hold it fall back to the accent.
constexpr PaletteId stepIds[] = {
    {"auto", QT_TRANSLATE_NOOP("StepPalette", "Auto"), nullptr},
     {"rouge", QT_TRANSLATE_NOOP("StepPalette", "Rouge"), "red"},
      {"orange", QT_TRANSLATE_NOOP("StepPalette", "Orange"), "orange"},
       {"jaune", QT_TRANSLATE_NOOP("StepPalette", "Jaune"), "yellow"},
        {"vert", QT_TRANSLATE_NOOP("StepPalette", "Vert"), "green"},
         {"menthe", QT_TRANSLATE_NOOP("StepPalette", "Menthe"), "mint"},
          {"bleu", QT_TRANSLATE_NOOP("StepPalette", "Bleu"), "blue"},
           {"indigo", QT_TRANSLATE_NOOP("StepPalette", "Indigo"), "indigo"},
            {"violet", QT_TRANSLATE_NOOP("StepPalette", "Violet"), "purple"},
             {"rose", QT_TRANSLATE_NOOP("StepPalette", "Rose"), "pink"},
};

struct FolderName
{
    const char* name;
    const char* label;
};

// "orange" is absent on purpose: it is the fallback of every name not listed.
constexpr FolderName folderNames[] = {
    {"yellow", QT_TRANSLATE_NOOP("FolderColor", "Jaune")},
     {"green", QT_TRANSLATE_NOOP("FolderColor", "Vert")},
      {"mint", QT_TRANSLATE_NOOP("FolderColor", "Menthe")},
       {"teal", QT_TRANSLATE_NOOP("FolderColor", "Sarcelle")},
        {"blue", QT_TRANSLATE_NOOP("FolderColor", "Bleu")},
         {"indigo", QT_TRANSLATE_NOOP("FolderColor", "Indigo")},
          {"purple", QT_TRANSLATE_NOOP("FolderColor", "Violet")},
           {"pink", QT_TRANSLATE_NOOP("FolderColor", "Rose")},
            {"red", QT_TRANSLATE_NOOP("FolderColor", "Rouge")},
             {"brown", QT_TRANSLATE_NOOP("FolderColor", "Marron")},
              {"gray", QT_TRANSLATE_NOOP("FolderColor", "Gris")},
};

QColor systemColor(const char* name)
{
    // Gray stands in for a name that SystemColors does not know, so a misspelt system name in the
    // tables shows as gray.
    return SystemColors::named(QString::fromLatin1(name)).value_or(QColor(Qt::gray));
}

// The result points into the constant table, so it stays valid. Null also stands for "orange",
// which callers must treat as the default.
const FolderName* findFolder(QStringView name)
{
    for (const FolderName& entry : folderNames) {
        if (name == QLatin1StringView(entry.name)) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<StepPalette::Entry> StepPalette::all() const
{
    std::vector<Entry> entries;
    entries.reserve(std::size(stepIds));
    // The monochrome switch is not consulted here: the entries keep their own colours even when
    // color() answers the accent for their ids.
    for (const PaletteId& entry : stepIds) {
        entries.push_back({QString::fromLatin1(entry.id),
                           QCoreApplication::translate("StepPalette", entry.name),
                           entry.system ? systemColor(entry.system) : accent});
    }
    return entries;
}

QColor StepPalette::color(QStringView id) const
{
    if (monochrome) {
        return accent;
    }
    for (const PaletteId& entry : stepIds) {
        if (id == QLatin1StringView(entry.id)) {
            // "menthe" goes to "mint" and so to (0, 199, 190), while "auto" has no system name and
            // takes the accent.
            return entry.system ? systemColor(entry.system) : accent;
        }
    }
    return accent;
}

QColor folderTint(QStringView name)
{
    const FolderName* entry = findFolder(name);
    return systemColor(entry ? entry->name : "orange");
}

QString folderColorName(QStringView name)
{
    const FolderName* entry = findFolder(name);
    return entry ? QCoreApplication::translate("FolderColor", entry->label)
                 : QCoreApplication::translate("FolderColor", "Orange");
}
