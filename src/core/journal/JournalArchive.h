#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QStringView>
#include <QUrl>

#include "core/journal/JournalEntry.h"

/// Reading the journal back: its sections as entries, their search, their export.
namespace JournalArchive {

/// One entry per section whose heading is "## " and a day key (or an older long date in one of six
/// languages), optionally " — " and a title; later days first, and on one day the later section first.
/// Lines before the first heading are dropped; any other text is body. Never fails; a line feed preceded by
/// a carriage return counts as one line break.
std::vector<JournalEntry> entries(QStringView text);

/// The entries whose day lies within the bounds (both included) and whose title and body contain the
/// trimmed query, ignoring case and accents; in their given order.
std::vector<JournalEntry> filter(const std::vector<JournalEntry>& entries,
                                 const QString& query,
                                 const std::optional<QString>& since = std::nullopt,
                                 const std::optional<QString>& until = std::nullopt);

/// False for a destination that is not a local file, or that resolves (through symbolic links) to the
/// protected directory or into it. Reads the file system to resolve links.
bool canExport(const QUrl& destination, const QString& protectedDirectory);

/// "# Zelmar", an empty line, then for each entry "## day — title", its body, and an empty line between.
QString markdown(const std::vector<JournalEntry>& entries);

}  // namespace JournalArchive

/// The versions of one interrupted writing, for their comparison.
namespace JournalVersions {

/// The entries of `entries` in the same recovery group as `entry`, oldest version first; empty when
/// `entry` is no recovery.
std::vector<JournalEntry> group(const JournalEntry& entry, const std::vector<JournalEntry>& entries);

}  // namespace JournalVersions
