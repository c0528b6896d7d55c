/*
 * Builds the translated texts of the block section: the labelled warning delays, and the sentence
 * announcing a pending removal or schedule.
 */
#include "core/editor/BlockSection.h"

#include <QCoreApplication>

#include "core/text/DayLabels.h"

namespace BlockSection {

namespace {

// Gives the free functions below a tr() whose translation context is "RitualEditor"; changing that
// name would detach these strings from their translations.
class BlockSectionTexts
{
    Q_DECLARE_TR_FUNCTIONS(RitualEditor)
};

}  // namespace

std::vector<Choice> warningChoices()
{
    std::vector<Choice> choices;
    for (const qint64 minutes : warningMinutes) {
        choices.push_back(
            {minutes,
             minutes == 0 ? BlockSectionTexts::tr("Jamais") : BlockSectionTexts::tr("%1 min").arg(minutes)});
    }
    return choices;
}

std::optional<QString> pendingNotice(const Program& block, const QLocale& locale)
{
    if (!block.pending) {
        return std::nullopt;
    }
    const BlockSchedule& pending = *block.pending;
    const QString day = DayLabels::dayLabel(block.pendingFrom, locale);
    // A removal is tested first, since its notice needs only the day and none of the schedule's
    // hours.
    if (pending.remove) {
        return BlockSectionTexts::tr("Supprimé à partir du %1.").arg(day);
    }
    // The casts match %lld, and %02 pads each part: 22, 30, 6, 0 gives "22:30 – 06:00".
    const QString window = QString::asprintf("%02lld:%02lld – %02lld:%02lld",
                                             static_cast<long long>(pending.startHour),
                                             static_cast<long long>(pending.startMinute),
                                             static_cast<long long>(pending.endHour),
                                             static_cast<long long>(pending.endMinute));
    const QString days = DayLabels::daysLabel({pending.weekdays.cbegin(), pending.weekdays.cend()});
    return BlockSectionTexts::tr("À partir du %1 : %2, %3.").arg(day, window, days);
}

}  // namespace BlockSection
