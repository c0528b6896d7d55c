#pragma once

#include <vector>

#include <QPointer>

#include "app/viewmodels/pages/schedule/ScheduleModel.h"
#include "app/views/kit/PageWidget.h"
#include "app/views/shared/ScheduleRows.h"

class FormSection;
class QComboBox;
class QDateEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class RitualChoiceCard;
class RitualPageFlow;
class SwitchButton;
class SymbolLine;
class ToneLabel;
class ComposerSheet;
class ZoneMapSheet;

/// The schedule page of the film layout: the six stages of `ScheduleModel` in the staged flow, and the
/// vacation-zone map sheet while the window's model asks for it.
class SchedulePage final : public PageWidget
{
    Q_OBJECT

public:
    SchedulePage(PageContext& context, QWidget* parent = nullptr);
    ~SchedulePage() override;

    ScheduleModel& model() { return *m_model; }

    RitualPageFlow& flow() { return *m_flow; }

    SymbolLine& startTime() { return *m_startTime; }

    QWidget& frozenNote() { return *m_frozen; }

    QPushButton& chooseTimeButton() { return *m_chooseTime; }

    RitualChoiceCard& wakeCard() { return *m_wake; }

    RitualChoiceCard& exactCard() { return *m_exact; }

    /// One row per ritual besides the morning.
    const std::vector<QWidget*>& programRows() const { return m_programRows->rows(); }

    QPushButton& programsButton() { return *m_programs; }

    /// One delete button per pause, in the rows' order.
    const std::vector<QToolButton*>& pauseDeleteButtons() const { return m_pauseRows->pauseDeleteButtons(); }

    QDateEdit& pauseFirstDay() { return *m_pauseFirst; }

    QDateEdit& pauseLastDay() { return *m_pauseLast; }

    QPushButton& planPauseButton() { return *m_planPause; }

    ToneLabel& pauseMessage() { return *m_pauseMessage; }

    SwitchButton& zoneSwitch() { return *m_zoneSwitch; }

    ToneLabel& zoneSummary() { return *m_zoneSummary; }

    ToneLabel& zoneStatus() { return *m_zoneStatus; }

    QPushButton& mapButton() { return *m_mapButton; }

    /// The map sheet while it is open.
    ZoneMapSheet* mapSheet() const;

    /// The sheet of the morning's hours and days.
    ComposerSheet& composerSheet() const { return *m_composer; }

    /// The idle-delay cards, ascending.
    const std::vector<RitualChoiceCard*>& idleCards() const { return m_idleCards; }

    QToolButton& otherDelay() { return *m_otherDelay; }

    QComboBox& idlePicker() { return *m_idlePicker; }

protected:
    void sync() override;

private:
    SchedulePage(ScheduleModel* model, QWidget* parent);
    /// Makes the content of `stage` anew; the page's handles then point into it.
    QWidget* buildStage(int stage);
    QWidget* stageTime();
    QWidget* stageTrigger();
    QWidget* stagePrograms();
    QWidget* stagePauses();
    QWidget* stageVacation();
    QWidget* stageIdle();
    void syncPrograms();
    void syncPauses();
    void syncZone();
    void syncIdle();
    void syncSheet();

    ScheduleModel* m_model;
    RitualPageFlow* m_flow = nullptr;

    SymbolLine* m_startTime = nullptr;
    ToneLabel* m_days = nullptr;
    QPushButton* m_chooseTime = nullptr;
    QWidget* m_frozen = nullptr;

    RitualChoiceCard* m_wake = nullptr;
    RitualChoiceCard* m_exact = nullptr;

    ScheduleRows* m_programRows = nullptr;
    QPushButton* m_programs = nullptr;

    ScheduleRows* m_pauseRows = nullptr;
    QDateEdit* m_pauseFirst = nullptr;
    QDateEdit* m_pauseLast = nullptr;
    ToneLabel* m_pauseMessage = nullptr;
    QPushButton* m_planPause = nullptr;

    SwitchButton* m_zoneSwitch = nullptr;
    QWidget* m_zoneRow = nullptr;
    ToneLabel* m_zoneSummary = nullptr;
    ToneLabel* m_zoneStatus = nullptr;
    QPushButton* m_mapButton = nullptr;
    QPointer<ZoneMapSheet> m_sheet;
    ComposerSheet* m_composer = nullptr;

    QVBoxLayout* m_idleBox = nullptr;
    std::vector<int> m_shownIdle;
    std::vector<RitualChoiceCard*> m_idleCards;
    QToolButton* m_otherDelay = nullptr;
    QWidget* m_otherDelayBody = nullptr;
    QComboBox* m_idlePicker = nullptr;
};
