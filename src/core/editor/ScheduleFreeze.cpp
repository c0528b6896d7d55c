/*
 * Picks a verdict from three flags and a mode, the first matching case winning. Being due comes
 * before the commitment, so a due morning folder is frozen even in `open` mode.
 */
#include "core/editor/ScheduleFreeze.h"

#include <QCoreApplication>

namespace {

class ScheduleFreezeTexts
{
    Q_DECLARE_TR_FUNCTIONS(ScheduleFreeze)
};

}  // namespace

namespace ScheduleFreeze {

Verdict of(bool due, bool engaged, bool morning, EngagedMorning engagedMorning)
{
    if (due) {
        return {false,
                ScheduleFreezeTexts::tr(
                    "Ce zelmar est en cours : ses horaires sont figés jusqu'à ce qu'il soit fait.")};
    }
    // The default verdict is editable with no notice, whatever `morning` and `engagedMorning` say.
    if (!engaged) {
        return {};
    }
    if (morning && engagedMorning == EngagedMorning::open) {
        return {true, engagedMorningNotice()};
    }
    return {false, ScheduleFreezeTexts::tr("Engagé : les horaires des zelmars sont figés.")};
}

QString engagedMorningNotice()
{
    return ScheduleFreezeTexts::tr(
        "Horaires figés pendant l'engagement : ceux enregistrés au moment où tu t'es engagé s'appliquent.");
}

}  // namespace ScheduleFreeze
