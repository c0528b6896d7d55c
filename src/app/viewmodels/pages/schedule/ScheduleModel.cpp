/*
 * Translates between the window's settings draft and the values the schedule page's controls show.
 * Getters read the draft afresh on each call; setters copy it, change their own setting and hand
 * the whole copy back, so the other settings are carried over. The start clock, weekday and idle
 * values are brought into range when read. The stage flow ends by returning to the Today page.
 */
#include "app/viewmodels/pages/schedule/ScheduleModel.h"

#include <algorithm>
#include <limits>

#include "app/viewmodels/location/VacationZoneSection.h"
#include "app/viewmodels/pages/PageFlow.h"
#include "app/viewmodels/pages/editor/ComposerModel.h"
#include "app/viewmodels/pages/schedule/PauseEditing.h"
#include "app/viewmodels/window/MainModel.h"
#include "core/policy/Rituals.h"
#include "core/shell/FolderDetail.h"
#include "core/shell/PageRules.h"
#include "core/text/DayLabels.h"

// Gives each helper this object as parent, so Qt deletes them with it. The stage titles stand in
// the order of the Stage enum, from timeAndDays to idle; a stage added or moved in one has to be
// added or moved in the other.
ScheduleModel::ScheduleModel(PageContext& context, QObject* parent)
    : PageModel(context, parent)
{
    m_composer = new ComposerModel(context, this);
    m_flow = PageFlow::forPage(context.model,
                               Page::schedule,
                               Pages::title(Page::schedule),
                               QStringLiteral("clock"),
                               {tr("Heure et jours"),
                                tr("Déclenchement"),
                                tr("Autres zelmars"),
                                tr("Pauses"),
                                tr("Vacances"),
                                tr("Inactivité")},
                               tr("Terminer"),
                               this);
    connect(m_flow, &PageFlow::finished, this, &ScheduleModel::finish);
    m_pauses = new PauseEditing(context.model, context.clock, context.homeZone, this);
    m_zone = new VacationZoneSection(context.model, context.clock, context.location, this);
    MainModel& model = context.model;
    // The vacation zone section is itself one of the sources followed here, so it has to be
    // created before these calls.
    follow(&model.settingsDraft(), &SettingsDraft::draftChanged);
    follow(&model.vacationPause(), &VacationPause::pauseStartChanged);
    follow(&model.vacationPause(), &VacationPause::pauseEndChanged);
    follow(&model.vacationPause(), &VacationPause::pauseMessageChanged);
    follow(m_zone, &VacationZoneSection::changed);
}

ScheduleModel::~ScheduleModel() = default;

void ScheduleModel::finish()
{
    context().model.navigation().setPage(Page::today);
}

QString ScheduleModel::startTime() const
{
    const Config& draft = context().model.settingsDraft().draft();
    // Pads both numbers with zeros to two digits: hour 7 and minute 5 read 07:05. The stored
    // numbers are shown as they are, without the clamping of startClock.
    return QStringLiteral("%1:%2")
        .arg(draft.resetHour, 2, 10, QLatin1Char('0'))
        .arg(draft.resetMinute, 2, 10, QLatin1Char('0'));
}

QString ScheduleModel::daysLabel() const
{
    return DayLabels::daysLabel(context().model.settingsDraft().draft().activeWeekdays);
}

QTime ScheduleModel::startClock() const
{
    const Config& draft = context().model.settingsDraft().draft();
    // Clamping before the cast keeps the QTime valid whatever the draft holds: hour 25 and minute
    // 70 give 23:59.
    const QTime time(static_cast<int>(std::clamp<qint64>(draft.resetHour, 0, 23)),
                     static_cast<int>(std::clamp<qint64>(draft.resetMinute, 0, 59)));
    return time;
}

void ScheduleModel::setStartClock(QTime time)
{
    // An invalid QTime reports -1 as its hour and minute, which would otherwise be written into
    // the draft.
    if (!time.isValid()) {
        return;
    }
    Config draft = context().model.settingsDraft().draft();
    draft.resetHour = time.hour();
    draft.resetMinute = time.minute();
    context().model.settingsDraft().setDraft(std::move(draft));
}

std::vector<int> ScheduleModel::weekdays() const
{
    std::vector<int> days;
    for (const qint64 day : context().model.settingsDraft().draft().activeWeekdays) {
        // Stored days 2, 9, 4 come out as 2, 4: the order is kept and nothing is sorted.
        if (day >= 1 && day <= 7) {
            days.push_back(static_cast<int>(day));
        }
    }
    return days;
}

// Replaces the whole list in the order given, so the caller passes every chosen day and not just
// the one that was switched.
void ScheduleModel::setWeekdays(const std::vector<int>& days)
{
    Config draft = context().model.settingsDraft().draft();
    draft.activeWeekdays.assign(days.begin(), days.end());
    context().model.settingsDraft().setDraft(std::move(draft));
}

bool ScheduleModel::scheduleFrozen() const
{
    return context().engaged();
}

void ScheduleModel::chooseTime()
{
    // The editor itself says why the schedule cannot change during a commitment.
    RitualComposerPanel panel;
    panel.kind = RitualComposerPanel::Kind::schedule;
    panel.folderID = QString::fromLatin1(RitualFolder::morningID);
    // The editor is requested by placing a panel in the ritual editor's model; the folder id tells
    // it that the morning's schedule is meant.
    context().model.ritualEditor().setComposerPanel(panel);
}

bool ScheduleModel::lockAtExactTime() const
{
    return context().model.settingsDraft().draft().lockAtExactTime;
}

void ScheduleModel::setLockAtExactTime(bool exact)
{
    Config draft = context().model.settingsDraft().draft();
    draft.lockAtExactTime = exact;
    context().model.settingsDraft().setDraft(std::move(draft));
}

// Existing programs keep the section visible outside advanced mode, so they can still be reached
// once that mode is switched off. The pauses and the vacation zone follow the same rule.
bool ScheduleModel::showsPrograms() const
{
    const Config& draft = context().model.settingsDraft().draft();
    return draft.advancedMode || !draft.programs.empty();
}

bool ScheduleModel::showsPauses() const
{
    const Config& draft = context().model.settingsDraft().draft();
    return draft.advancedMode || !draft.pauses.empty();
}

bool ScheduleModel::showsVacation() const
{
    const Config& draft = context().model.settingsDraft().draft();
    return draft.advancedMode || draft.vacationZone.enabled;
}

std::vector<ScheduleModel::ProgramRow> ScheduleModel::programRows() const
{
    const Config& draft = context().model.settingsDraft().draft();
    std::vector<ProgramRow> rows;
    for (const RitualFolder& folder : Rituals::folders(draft)) {
        // The morning's time and days have their own stage on this page, so it is left out of the
        // other rituals.
        if (!folder.isMorning()) {
            rows.push_back(
                {folder.id, folder.name, folder.symbol, folder.color, FolderDetail::line(folder, draft)});
        }
    }
    return rows;
}

QString ScheduleModel::programsButtonTitle() const
{
    return context().model.settingsDraft().draft().programs.empty()
               ? tr("Ajouter un zelmar de midi ou du soir…")
               : tr("Modifier dans Mes zelmars…");
}

void ScheduleModel::editPrograms()
{
    // Cleared before the page changes, so that whatever reacts to the change already finds no
    // folder chosen.
    context().model.ritualEditor().setFolderID(std::nullopt);
    context().model.navigation().setPage(Page::ritual);
}

std::vector<ScheduleModel::PauseRow> ScheduleModel::pauseRows() const
{
    const QLocale locale = context().locale();
    std::vector<PauseRow> rows;
    for (const Pause& pause : context().model.settingsDraft().draft().pauses) {
        rows.push_back({pause.id,
                        tr("Du %1 au %2")
                            .arg(DayLabels::longDay(pause.start, DayLabels::weekdayDayMonth, locale),
                                 DayLabels::longDay(pause.end, DayLabels::weekdayDayMonth, locale))});
    }
    return rows;
}

QString ScheduleModel::pauseFooter()
{
    // The day limit follows Pause::maxDays, but the 48 hours are written into the sentence: a
    // different notice period means editing this text too.
    return tr("Pas de verrou pendant une pause. Elle se déclare au moins 48 heures à l'avance et dure %1 jours "
              "maximum : c'est un congé prévu, pas une sortie de dernière minute.")
        .arg(Pause::maxDays);
}

int ScheduleModel::idleMinutes() const
{
    // Clamps to what an int can hold, so that a huge stored value stops at the limit when cast
    // instead of wrapping. It does not restrict the value to the delays offered.
    return static_cast<int>(std::clamp<qint64>(context().model.settingsDraft().draft().idleLockMinutes,
                                               std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

void ScheduleModel::setIdleMinutes(int minutes)
{
    Config draft = context().model.settingsDraft().draft();
    draft.idleLockMinutes = minutes;
    context().model.settingsDraft().setDraft(std::move(draft));
}

int ScheduleModel::idleLimit() const
{
    // Worked out anew from the commitment and the current time, so a result should not be kept for
    // later.
    return PageRules::idleLimit(context().model.commitment().engagement(), context().now());
}

// With a limit of 30 and a draft delay of 20, the list starts as 5, 10, 15, 30, 60, 20, loses 60
// and ends as 5, 10, 15, 20, 30. The draft's own delay is dropped too when it exceeds the limit.
// Sorting has to come before unique, which removes only neighbouring repeats, such as a draft
// delay of 15.
std::vector<int> ScheduleModel::idleChoices() const
{
    const int limit = idleLimit();
    std::vector<int> choices(std::begin(idleDelays), std::end(idleDelays));
    choices.push_back(idleMinutes());
    std::erase_if(choices, [limit](int minutes) { return minutes > limit; });
    std::sort(choices.begin(), choices.end());
    choices.erase(std::unique(choices.begin(), choices.end()), choices.end());
    return choices;
}

std::vector<int> ScheduleModel::idlePickerEntries() const
{
    std::vector<int> entries;
    // A limit of 120 gives 24 entries, 5 to 120; a limit of 12 gives 5 and 10, and one below 5
    // gives an empty list.
    for (int minutes = idleStep; minutes <= idleLimit(); minutes += idleStep) {
        entries.push_back(minutes);
    }
    return entries;
}

QString ScheduleModel::minutesText(int minutes)
{
    return tr("%1 min").arg(minutes);
}
