#pragma once

#include <optional>

#include <QString>

/// One section of the journal as read back: its day, title and text without marker lines, and for the
/// writing of an interrupted step the recovery it is a version of.
struct JournalEntry
{
    /// Sections before it in the file, ":", the day key; unique within one reading.
    QString id;
    /// "yyyy-MM-dd".
    QString day;
    /// The heading after its first " — "; empty when there is none.
    QString title;
    /// Trimmed, marker lines removed.
    QString body;
    /// The section's first interrupted-piece marker line, whole.
    std::optional<QString> recoveryMarker;
    /// Run id, "|", day key, "|", title: shared by the versions of one interrupted writing.
    std::optional<QString> recoveryGroup;
    /// Rank within the group in file order, from 1.
    std::optional<int> recoveryVersion;
    /// How many sections the group has in the file.
    std::optional<int> recoveryVersionCount;

    bool operator==(const JournalEntry&) const = default;
};
