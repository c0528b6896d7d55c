#pragma once

#include <vector>

#include <QPointer>

#include "app/viewmodels/pages/schedule/ScheduleModel.h"
#include "app/views/classic/ClassicPage.h"
#include "app/views/shared/ScheduleRows.h"

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class QToolButton;
class QVBoxLayout;
class WeekdayChips;
class ZoneMapSheet;

/// The schedule page of the classic layout: the morning time and its trigger, the weekdays, the other
/// rituals, the pauses, the vacation mode and the idle delay, as grouped sections over the film page's
/// `ScheduleModel` and its pause and zone editors. The optional sections show in advanced mode or while they
/// hold something.
class ClassicSchedulePage final : public ClassicPage
{
    Q_OBJECT

public:
    ClassicSchedulePage(PageContext& context, QWidget* parent = nullptr);
    ~ClassicSchedulePage() override;

    ScheduleModel& model() { return *m_model; }

    /// The banner of a running commitment.
    QGroupBox& frozenBanner() { return *m_frozen; }

    QTimeEdit& startTime() { return *m_startTime; }

    QRadioButton& wakeChoice() { return *m_wake; }

    QRadioButton& exactChoice() { return *m_exact; }

    QLabel& triggerNote() { return *m_triggerNote; }

    WeekdayChips& weekdays() { return *m_weekdays; }

    QGroupBox& programsSection() { return *m_programsSection; }

    /// One row per ritual besides the morning.
    const std::vector<QWidget*>& programRows() const { return m_programRows->rows(); }

    QPushButton& programsButton() { return *m_programs; }

    QGroupBox& pausesSection() { return *m_pausesSection; }

    /// The text of each planned pause and its delete button, in the rows' order.
    const std::vector<QLabel*>& pauseTexts() const { return m_pauseRows->pauseTexts(); }

    const std::vector<QToolButton*>& pauseDeleteButtons() const { return m_pauseRows->pauseDeleteButtons(); }

    QDateEdit& pauseFirstDay() { return *m_pauseFirst; }

    QDateEdit& pauseLastDay() { return *m_pauseLast; }

    QPushButton& planPauseButton() { return *m_planPause; }

    QLabel& pauseMessage() { return *m_pauseMessage; }

    QGroupBox& vacationSection() { return *m_vacationSection; }

    QCheckBox& zoneSwitch() { return *m_zoneSwitch; }

    QLabel& zoneSummary() { return *m_zoneSummary; }

    QLabel& zoneStatus() { return *m_zoneStatus; }

    QPushButton& mapButton() { return *m_mapButton; }

    /// The map sheet while it is open.
    ZoneMapSheet* mapSheet() const;

    QSpinBox& idleDelay() { return *m_idle; }

protected:
    void sync() override;
    void changeEvent(QEvent* event) override;

private:
    ClassicSchedulePage(ScheduleModel* model, QWidget* parent);
    void buildTime();
    void buildPrograms();
    void buildPauses();
    void buildVacation();
    void buildIdle();
    void syncPrograms();
    void syncPauses();
    void syncZone();
    void syncIdle();
    void syncSheet();

    ScheduleModel* m_model;

    QGroupBox* m_frozen = nullptr;
    QTimeEdit* m_startTime = nullptr;
    QRadioButton* m_wake = nullptr;
    QRadioButton* m_exact = nullptr;
    QLabel* m_triggerNote = nullptr;
    WeekdayChips* m_weekdays = nullptr;

    QGroupBox* m_programsSection = nullptr;
    ScheduleRows* m_programRows = nullptr;
    QPushButton* m_programs = nullptr;

    QGroupBox* m_pausesSection = nullptr;
    ScheduleRows* m_pauseRows = nullptr;
    QDateEdit* m_pauseFirst = nullptr;
    QDateEdit* m_pauseLast = nullptr;
    QLabel* m_pauseMessage = nullptr;
    QPushButton* m_planPause = nullptr;

    QGroupBox* m_vacationSection = nullptr;
    QCheckBox* m_zoneSwitch = nullptr;
    QLabel* m_zoneSummaryTitle = nullptr;
    QLabel* m_zoneSummary = nullptr;
    QLabel* m_zoneStatus = nullptr;
    QPushButton* m_mapButton = nullptr;
    QPointer<ZoneMapSheet> m_sheet;

    QSpinBox* m_idle = nullptr;
};
