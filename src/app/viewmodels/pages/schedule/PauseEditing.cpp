/*
 * Edits the draft's vacation pauses through the window's model. The two chosen days are kept there
 * as moments, read back as days of the home zone, and become a pause only once planning accepts
 * them. Planning and deleting both copy the draft, change its pause list and hand the whole copy
 * back, so its other settings are carried over.
 */
#include "app/viewmodels/pages/schedule/PauseEditing.h"

#include "app/viewmodels/window/MainModel.h"
#include "core/policy/VacationPauses.h"
#include "core/time/Calendar.h"
#include "platform/Clock.h"

PauseEditing::PauseEditing(MainModel& model, Clock& clock, const QTimeZone& homeZone, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_clock(clock)
    , m_homeZone(homeZone)
{}

QDate PauseEditing::firstDay() const
{
    return Calendar(m_homeZone).dayOf(m_model.vacationPause().pauseStart());
}

QDate PauseEditing::lastDay() const
{
    return Calendar(m_homeZone).dayOf(m_model.vacationPause().pauseEnd());
}

QDateTime PauseEditing::sameTimeOn(const QDateTime& moment, QDate day) const
{
    // Only the day counts; the time of day the model holds is kept.
    const Calendar calendar(m_homeZone);
    // Moving a start of 3 June 09:30 to 5 June gives 5 June 09:30, read in the home zone.
    return calendar.at(day, calendar.timeOf(moment));
}

void PauseEditing::setFirstDay(QDate day)
{
    m_model.vacationPause().setPauseStart(sameTimeOn(m_model.vacationPause().pauseStart(), day));
}

void PauseEditing::setLastDay(QDate day)
{
    m_model.vacationPause().setPauseEnd(sameTimeOn(m_model.vacationPause().pauseEnd(), day));
}

void PauseEditing::plan()
{
    const Result<Pause, VacationPauses::Refusal> pause =
        VacationPauses::plan(firstDay(), lastDay(), m_clock.now(), Calendar(m_homeZone));
    // A refusal ends here with only the message changed; the draft is copied and extended after
    // this check.
    if (!pause) {
        m_model.vacationPause().setPauseMessage(VacationPauses::message(pause.error()));
        return;
    }
    Config draft = m_model.settingsDraft().draft();
    draft.pauses.push_back(*pause);
    m_model.settingsDraft().setDraft(std::move(draft));
    m_model.vacationPause().setPauseMessage(VacationPauses::planned());
}

void PauseEditing::remove(const QUuid& id)
{
    Config draft = m_model.settingsDraft().draft();
    draft.pauses = VacationPauses::removing(std::move(draft.pauses), id);
    m_model.settingsDraft().setDraft(std::move(draft));
}
