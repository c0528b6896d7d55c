#pragma once

#include <optional>

#include <QString>

/// Whether a ritual folder's time and days take changes, and the lock line the editors show under them.
/// A folder due now keeps its schedule until it is done; a commitment freezes every program's. The morning
/// folder's controls are either frozen too or left open with a line that says the times stored at the
/// commitment apply (the save keeps them): each window layout says which.
namespace ScheduleFreeze {

/// What a commitment does to the morning folder's time and days.
enum class EngagedMorning
{
    frozen,
    open,
};

struct Verdict
{
    bool editable = true;
    std::optional<QString> notice;

    bool operator==(const Verdict&) const = default;
};

/// `due`: the folder, as stored, is due now; `engaged`: a commitment runs; `morning`: the morning folder.
Verdict of(bool due, bool engaged, bool morning, EngagedMorning engagedMorning);

/// "Horaires figés pendant l'engagement : …", also the schedule pages' line during a commitment.
QString engagedMorningNotice();

}  // namespace ScheduleFreeze
