#pragma once

#include <vector>

#include <QColor>
#include <QString>
#include <QStringView>

/// How the stored colour strings of steps and ritual folders become colours and French labels. Steps use the
/// French ids of the palette ("rouge", "menthe"…), folders the English system colour names ("teal", "gray"…):
/// the two vocabularies are distinct.
///
/// The palette is a value that the views receive from whoever builds them: it carries the brand accent colour
/// of the moment and the two display switches that the settings decide (every step in the accent colour,
/// missed days drawn faint instead of crossed).
struct StepPalette
{
    struct Entry
    {
        QString id;
        QString name;
        QColor color;

        bool operator==(const Entry&) const = default;
    };

    /// The brand accent colour; "auto" and unknown ids take it, and every id when `monochrome` is set. The
    /// default is the usual control accent, until the caller gives the brand's.
    QColor accent = QColor(0, 122, 255);
    bool monochrome = false;
    bool hideMissed = false;

    /// The ten entries in the order the pickers show them; "auto" carries this palette's accent.
    std::vector<Entry> all() const;

    /// The colour of a step colour id; names are compared exactly.
    QColor color(QStringView id) const;

    bool operator==(const StepPalette&) const = default;
};

/// The colour of a ritual folder's colour name; any name outside the list (the empty one included) is orange.
QColor folderTint(QStringView name);

/// The French label of a ritual folder's colour name; "Orange" for any name outside the list.
QString folderColorName(QStringView name);
