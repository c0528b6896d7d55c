#pragma once

#include <optional>

#include <QString>

#include "core/shell/WindowStyle.h"

/// Whether a ritual folder's time and days take changes, and the lock line the editors show under them.
/// A folder due now keeps its schedule until it is done; a commitment freezes every program's. The morning
/// folder differs by layout: the film editors freeze it too, the classic one leaves its controls open and
/// says that the times stored at the commitment apply (the save keeps them).
namespace ScheduleFreeze {

struct Verdict
{
    bool editable = true;
    std::optional<QString> notice;

    bool operator==(const Verdict&) const = default;
};

/// `due`: the folder, as stored, is due now; `engaged`: a commitment runs; `morning`: the morning folder.
Verdict of(bool due, bool engaged, bool morning, WindowStyle layout);

/// "Horaires figés pendant l'engagement : …", also the schedule pages' line during a commitment.
QString engagedMorningNotice();

}  // namespace ScheduleFreeze
