#pragma once

#include <QStringList>

/// The developer preview of the next-action window on fictional data in a fresh temporary folder: no store,
/// no lock, no tray and no secrets are touched.
namespace NextActionPreview {

/// The argument that asks for it.
inline constexpr char argument[] = "--preview-next-action";

/// True when the arguments hold exactly `argument`.
bool isAsked(const QStringList& arguments);

}  // namespace NextActionPreview

class Clock;

/// Runs the preview until the user quits it and returns the exit status (0). Needs the QApplication made and
/// nothing of the regular application started; the temporary folder is left in place.
int runNextActionPreview(Clock& clock);
