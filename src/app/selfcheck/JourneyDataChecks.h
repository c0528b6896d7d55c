#pragma once

#include <functional>
#include <map>

#include <QString>

#include "core/journal/JournalSource.h"

/// The self-check of how the journal pages read the journal file: a file not written yet is a first use, a
/// text is read exactly, and a file that is not text is unreadable, never an empty journal.
namespace JourneyDataChecks {

/// The folder prefix of the fixture, in the temporary folder; the folder is removed at the end.
inline constexpr char folderPrefix[] = "zelmar-journal-read-";

using Reader = std::function<JournalSource::Reading(const QString& path)>;

/// Runs the checks on a journal file in a fresh folder under `temporaryRoot`, read by `reader`. A fixture
/// write that fails ends the run: "journal_read_fixture_completed" is then false and the checks not reached
/// are absent.
std::map<QString, bool> check(const QString& temporaryRoot, const Reader& reader = JournalSource::read);

}  // namespace JourneyDataChecks
