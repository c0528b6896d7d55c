#pragma once

#include <QColor>
#include <QPalette>

/// The colours of the dark appearance, for views checked and photographed in both appearances.
inline QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x10, 0x11, 0x15));
    dark.setColor(QPalette::WindowText, QColor(0xF8, 0xF8, 0xFB));
    dark.setColor(QPalette::PlaceholderText, QColor(0xBF, 0xC3, 0xCF));
    dark.setColor(QPalette::Base, QColor(0x19, 0x1B, 0x23));
    dark.setColor(QPalette::AlternateBase, QColor(0x23, 0x25, 0x2F));
    dark.setColor(QPalette::Text, QColor(0xF8, 0xF8, 0xFB));
    dark.setColor(QPalette::Button, QColor(0x23, 0x25, 0x2F));
    dark.setColor(QPalette::ButtonText, QColor(0xF8, 0xF8, 0xFB));
    return dark;
}
