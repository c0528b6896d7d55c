#include "app/theme/AppPalette.h"

#include "app/theme/Brand.h"

namespace {

QPalette light()
{
    QPalette palette(QColor(0xEF, 0xEF, 0xEF));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::PlaceholderText, QColor(0x6E, 0x6E, 0x73));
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
    palette.setColor(QPalette::Text, QColor(0xF2, 0xF2, 0xF2));
    palette.setColor(QPalette::WindowText, QColor(0xF2, 0xF2, 0xF2));
    palette.setColor(QPalette::ButtonText, QColor(0xF2, 0xF2, 0xF2));
    palette.setColor(QPalette::ToolTipBase, QColor(0x1E, 0x1E, 0x20));
    palette.setColor(QPalette::ToolTipText, QColor(0xF2, 0xF2, 0xF2));
    palette.setColor(QPalette::PlaceholderText, QColor(0x98, 0x98, 0x9D));
    palette.setColor(QPalette::Highlight, QColor(0x0A, 0x6E, 0xD1));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x84));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x84));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x84));
    return palette;
}

}  // namespace

namespace AppPalette {

QPalette make(const QString& appearance, const QString& accent, const QPalette& system)
{
    QPalette palette = appearance == QLatin1String("light")  ? light()
                       : appearance == QLatin1String("dark") ? dark()
                                                             : system;
    bool known = false;
    for (const Brand::Entry& entry : Brand::palette()) {
        known = known || (entry.id == accent && entry.id != QLatin1String("system"));
    }
    if (known) {
        palette.setColor(QPalette::Highlight, Brand::accentColor(accent));
        palette.setColor(QPalette::Link, Brand::accentColor(accent));
    }
    return palette;
}

}  // namespace AppPalette
