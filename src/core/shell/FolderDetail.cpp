/*
 * Puts three labels together in a fixed order: hours, days, then size or difficulty. The folder's
 * own program supplies the weekdays if it has one, otherwise the general configuration does.
 */
#include "core/shell/FolderDetail.h"

#include <vector>

#include <QCoreApplication>
#include <QStringList>

#include "core/policy/Blocks.h"
#include "core/policy/RitualConflicts.h"
#include "core/records/Plural.h"
#include "core/text/DayLabels.h"

namespace FolderDetail {

QString line(const RitualFolder& folder, const Config& config)
{
    // Both sources are copied into one vector, so daysLabel() receives the same type either way.
    std::vector<qint64> days;
    if (folder.program) {
        days.assign(folder.program->weekdays.begin(), folder.program->weekdays.end());
    } else {
        days.assign(config.activeWeekdays.begin(), config.activeWeekdays.end());
    }
    QString last;
    // The program's presence is tested before its kind is read; a folder without one is described
    // by its steps.
    if (folder.program && folder.program->kind == QLatin1String(Program::kindBlock)) {
        last = BlockDifficulties::label(BlockDifficulties::of(*folder.program));
    } else {
        const auto count = static_cast<qint64>(folder.steps.size());
        last = Plural::pick(
            count,
            [count] { return QCoreApplication::translate("FolderDetail", "%1 étape").arg(count); },
            [count] { return QCoreApplication::translate("FolderDetail", "%1 étapes").arg(count); });
    }
    return QStringList{Rituals::windowLabel(folder, config), DayLabels::daysLabel(days), last}.join(
        QStringLiteral(" · "));
}

}  // namespace FolderDetail
