#pragma once

#include <functional>
#include <map>

#include <QString>

/// The self-check of the two settings actions of the main window, the settings' commit and the emergency
/// code, against real stores whose writes a fixture blocks: a failed write keeps the stored settings and what
/// the user typed and shows the error, and a retry is on disk before the action returns.
namespace SettingsActionsChecks {

/// The folder prefix of the fixture, in the temporary folder; the folder is removed at the end.
inline constexpr char folderPrefix[] = "zelmar-settings-actions-";

/// How a store's folder is made unwritable, and put back.
struct Blocker
{
    std::function<bool(const QString& folder, const QString& parking)> block;
    std::function<bool(const QString& folder, const QString& parking)> restore;
};

/// Moves `folder` to `parking` and writes a plain file at its former path, so that nothing can be written
/// into the folder; false when a step failed.
[[nodiscard]] bool blockDirectory(const QString& folder, const QString& parking);
/// Removes the blocking file and moves the parked folder back; false when a step failed.
[[nodiscard]] bool restoreDirectory(const QString& folder, const QString& parking);

/// Runs the checks in a fresh folder under `temporaryRoot`, with `blocker` making the writes fail. A fixture
/// step that fails ends the run: "settings_actions_fixture_completed" is then false and the checks not
/// reached are absent.
std::map<QString, bool> check(const QString& temporaryRoot,
                              const Blocker& blocker = {blockDirectory, restoreDirectory});

}  // namespace SettingsActionsChecks
