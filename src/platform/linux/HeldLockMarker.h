#pragma once

#include <QString>

/// The file that tells a start after a crash that the program's lock still holds the Wayland session. It
/// lives in the user's runtime folder, where another program of the user's could put anything in its place:
/// only a regular file of the user's, reached without following a link, counts as the marker. It is never
/// opened in a way that could wait (a pipe) or write elsewhere (a link).
namespace HeldLockMarker {

/// Whether the marker is there. Anything else in its place (a link, a pipe, a folder, someone else's file)
/// is removed and said in the log, and counts as no marker.
bool present(const QString& path);

/// Puts the marker in place by a rename of a file made beside it, replacing whatever stood there. False
/// when it could not.
bool write(const QString& path);

/// Removes the marker, or whatever stands in its place; nothing when there is none.
void forget(const QString& path);

}  // namespace HeldLockMarker
