#pragma once

#include <QString>

/// The one reader of the journal file. It tells a journal not written yet apart from one that cannot be read,
/// so that a read failure never passes for an empty journal.
namespace JournalSource {

struct Reading
{
    enum class Outcome
    {
        text,        ///< read and decoded; `text` holds the whole file
        missing,     ///< no file at that path: nothing written yet
        unreadable,  ///< anything else: a folder, no permission, invalid UTF-8, a read error
    };

    Outcome outcome = Outcome::missing;
    QString text;
};

/// Reads the whole file at `path` as UTF-8, only when it is a regular file within the journal's bound (a
/// pipe, a device or a larger file is unreadable); never fails silently into an empty text.
Reading read(const QString& path);

}  // namespace JournalSource
