#pragma once

#include <vector>

#include <QString>
#include <QTime>
#include <QUuid>

#include "app/viewmodels/pages/PageModel.h"

class PageFlow;
class PauseEditing;
class VacationZoneSection;

/// The schedule page: when the morning comes and what holds it back, in six stages (the time and days, the
/// trigger, the other rituals, the pauses, the vacation zone, the idle delay). It keeps nothing of its own:
/// every control edits the window's draft, which the window saves, or opens an editor.
class ComposerModel;

class ScheduleModel final : public PageModel
{
    Q_OBJECT

public:
    enum Stage
    {
        timeAndDays,
        trigger,
        otherRituals,
        pauses,
        vacation,
        idle,
    };

    /// The idle delays always offered, in minutes.
    static constexpr int idleDelays[] = {5, 10, 15, 30, 60};
    /// The step of the "Autre délai" picker, in minutes.
    static constexpr int idleStep = 5;

    /// A timed ritual or night block of the "Autres zelmars" stage.
    struct ProgramRow
    {
        QString id;
        QString name;
        QString symbol;
        QString color;
        /// Window, days and steps (or difficulty) on one line.
        QString detail;

        bool operator==(const ProgramRow&) const = default;
    };

    /// A pause of the draft: "Du … au …".
    struct PauseRow
    {
        QUuid id;
        QString text;

        bool operator==(const PauseRow&) const = default;
    };

    explicit ScheduleModel(PageContext& context, QObject* parent = nullptr);
    ~ScheduleModel() override;

    PageFlow& flow() { return *m_flow; }

    /// The morning start time of the draft, "07:05".
    QString startTime() const;
    /// The draft's weekdays in words.
    QString daysLabel() const;
    /// The morning start time of the draft as a time of day, for a time field; only its hour and minute are
    /// written back.
    QTime startClock() const;
    void setStartClock(QTime time);
    /// The draft's weekdays, 1 (Sunday) … 7, in the order they were switched on; numbers outside the week
    /// are left out.
    std::vector<int> weekdays() const;
    void setWeekdays(const std::vector<int>& days);
    /// A commitment runs: the time and days saved when it began apply.
    bool scheduleFrozen() const;
    /// Opens the schedule editor of the morning ritual.
    void chooseTime();

    /// The sheet that edits the morning's hours and days.
    ComposerModel& composer() const { return *m_composer; }

    bool lockAtExactTime() const;
    void setLockAtExactTime(bool exact);

    /// The optional sections of a page without stages: shown in advanced mode, or while they hold something
    /// (a timed ritual or night block, a pause, the vacation mode switched on).
    bool showsPrograms() const;
    bool showsPauses() const;
    bool showsVacation() const;

    /// The draft's rituals besides the morning, in the order of the folders.
    std::vector<ProgramRow> programRows() const;
    QString programsButtonTitle() const;
    /// Opens the ritual editor with no folder chosen.
    void editPrograms();

    PauseEditing& pauseEditing() { return *m_pauses; }

    std::vector<PauseRow> pauseRows() const;
    static QString pauseFooter();

    VacationZoneSection& zone() { return *m_zone; }

    int idleMinutes() const;
    void setIdleMinutes(int minutes);
    /// The delays offered as cards: the usual ones and the draft's own, within the limit a running commitment
    /// sets, without repeats, ascending.
    std::vector<int> idleChoices() const;
    /// The entries of the "Autre délai" picker: 5, 10 … up to the limit.
    std::vector<int> idlePickerEntries() const;
    /// "15 min".
    static QString minutesText(int minutes);
    /// The longest idle delay offered: a running commitment's frozen one, else two hours.
    int idleLimit() const;

private:
    ComposerModel* m_composer = nullptr;
    void finish();

    PageFlow* m_flow = nullptr;
    PauseEditing* m_pauses = nullptr;
    VacationZoneSection* m_zone = nullptr;
};
