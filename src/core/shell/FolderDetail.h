#pragma once

#include <QString>

#include "core/model/Config.h"
#include "core/model/RitualFolder.h"

/// The one-line summary of a ritual folder that the ritual editor's list and the schedule page show: its
/// window, its days, and its step count (a night block: its difficulty), joined by " · ".
namespace FolderDetail {

QString line(const RitualFolder& folder, const Config& config);

}  // namespace FolderDetail
