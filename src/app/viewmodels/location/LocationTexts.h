#pragma once

#include <QString>

/// The sentences about location that several views share, worded for this system's desktop settings.
namespace LocationTexts {

/// The location permission is refused: where to allow it.
QString refused();

/// "Ma position" got no fix.
QString unavailable();

}  // namespace LocationTexts
