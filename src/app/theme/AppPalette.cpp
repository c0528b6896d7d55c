/*
 * Builds a complete QPalette in two stages: a base look picked by the appearance string, then an
 * accent laid over it. The accent id is checked against the list in Brand, and FilmContrast
 * decides whether black or white text goes on the highlight. Nothing is kept between calls and
 * nothing is applied to the application; the caller gets the palette by value.
 */
#include "app/theme/AppPalette.h"

#include "app/theme/Brand.h"
#include "app/theme/FilmContrast.h"

namespace {

QPalette light()
{
    // Qt derives the roles left unset below from this one button colour and uses it for Window as
    // well, so the window here is 0xEFEFEF.
    QPalette palette(QColor(0xEF, 0xEF, 0xEF));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    // 4.5:1 on the window colour too, where empty states write in it.
    palette.setColor(QPalette::PlaceholderText, QColor(0x66, 0x66, 0x6B));
    // Dark enough for white text at 4.5:1: a chosen row stays readable.
    palette.setColor(QPalette::Highlight, QColor(0x28, 0x74, 0xA8));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

QPalette dark()
{
    QPalette palette(QColor(0x35, 0x35, 0x38));
    palette.setColor(QPalette::Window, QColor(0x2B, 0x2B, 0x2E));
    palette.setColor(QPalette::Base, QColor(0x1E, 0x1E, 0x20));
    palette.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x36));
    // Without a colour group, setColor writes the Disabled group too, so the Disabled greys below
    // must be set after these lines or they would be overwritten.
    palette.setColor(QPalette::Text, QColor(0xF2, 0xF2, 0xF2));
    palette.setColor(QPalette::WindowText, QColor(0xF2, 0xF2, 0xF2));
    palette.setColor(QPalette::ButtonText, QColor(0xF2, 0xF2, 0xF2));
    palette.setColor(QPalette::ToolTipBase, QColor(0x1E, 0x1E, 0x20));
    palette.setColor(QPalette::ToolTipText, QColor(0xF2, 0xF2, 0xF2));
    palette.setColor(QPalette::PlaceholderText, QColor(0x98, 0x98, 0x9D));
    palette.setColor(QPalette::Highlight, QColor(0x0A, 0x6E, 0xD1));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    // Dimmer than the text, yet 4.5:1 on the base: the sidebar's section titles are drawn in it.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8A, 0x8A, 0x8E));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x8A, 0x8A, 0x8E));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x8A, 0x8A, 0x8E));
    return palette;
}

}  // namespace

namespace AppPalette {

QPalette make(const QString& appearance, const QString& accent, const QPalette& system)
{
    QPalette palette = appearance == QLatin1String("light")  ? light()
                       : appearance == QLatin1String("dark") ? dark()
                                                             : system;
    // Brand::accentColor answers an unknown id with the system accent, so the id is checked first:
    // "system" or an unlisted id leaves the base look's own highlight in place.
    bool known = false;
    for (const Brand::Entry& entry : Brand::palette()) {
        known = known || (entry.id == accent && entry.id != QLatin1String("system"));
    }
    if (known) {
        palette.setColor(QPalette::Highlight, Brand::accentColor(accent));
        palette.setColor(QPalette::Link, Brand::accentColor(accent));
        // A light accent (lavender, mint…) carries black text: white on it would not reach 4.5:1.
        const double accentLight = FilmContrast::luminance(Brand::accentColor(accent));
        // Takes whichever of white and black contrasts more, white on a tie. Graphite has a
        // luminance of about 0.23: white gives 1.05 / 0.28, about 3.7, and black 0.28 / 0.05,
        // about 5.7, so its text is black.
        palette.setColor(QPalette::HighlightedText,
                         FilmContrast::ratio(accentLight, 1.0) >= FilmContrast::ratio(accentLight, 0.0)
                             ? Qt::white
                             : Qt::black);
    }
    return palette;
}

}  // namespace AppPalette
