#pragma once

#include <QString>

/// What a failed settings save says, wherever it shows: the save error, the notice and the banner.
namespace SettingsSaveFailure {

/// The one message of a failed save: it names the two things a save needs.
QString text();

}  // namespace SettingsSaveFailure
