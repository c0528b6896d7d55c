#pragma once

#include <QPalette>
#include <QString>

/// The application's colours for the settings' appearance and accent: the light or the dark look, or the
/// system's for any other appearance, with the accent as the highlight colour unless it is the system's.
namespace AppPalette {

/// `system` is the palette the desktop gave the application at start-up.
QPalette make(const QString& appearance, const QString& accent, const QPalette& system);

}  // namespace AppPalette
