#pragma once

#include <QString>

/// The one table of the texts that name a Mac, macOS or a feature only Apple has, each with what is true on
/// this system instead: reviewers read every replacement in one place, and views ask the table by the
/// original text.
namespace SystemWording {

/// The replacement of `macText`, translated; `macText` must be in the table.
QString text(const char* macText);

/// Every replacement, untranslated, for checks that none names the Mac.
QStringList replacements();

}  // namespace SystemWording
