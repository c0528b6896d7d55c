#pragma once

#include <map>
#include <memory>

#include <QList>

#include "app/views/classic/ClassicForm.h"
#include "app/views/shared/stats/StatsViews.h"

class PageSync;
class EmptyStateView;
class QAbstractButton;
class QDialog;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class PracticeAdjustSection;
class PracticeFeedbackSection;
class PracticeReportSection;
class ReportCardModel;
class RitualCalendarView;
class ScreenTimeChart;
class ScreenTimeAppRows;
class StatsFolderRows;
class StatsMilestoneTiles;
class StatsModel;
struct StatsPageData;
class WeeklyPracticeSection;
class WeeklyPracticeModel;
struct PageContext;

/// The statistics page of the classic layout: one grouped form over the statistics, practice and report
/// view-models of the film page, with the practice sections, the six headline numbers, the nights, each
/// ritual's last days, the milestones, the twelve-week calendar, each step's last days with its year sheet,
/// and the screen time. It only reads; its choices (page, chart day, open step) live in the window's model.
class ClassicStatsPage final : public ClassicForm
{
    Q_OBJECT

public:
    explicit ClassicStatsPage(PageContext& context, QWidget* parent = nullptr);
    ~ClassicStatsPage() override;

    StatsModel& model() { return *m_model; }

    EmptyStateView& emptyState() { return *m_empty; }

    WeeklyPracticeSection& practice() { return *m_practice; }

    PracticeAdjustSection& adjust() { return *m_adjust; }

    PracticeFeedbackSection& feedback() { return *m_feedback; }

    PracticeReportSection& report() { return *m_report; }

    QGroupBox& headline() { return *m_headline; }

    QGroupBox& nights() { return *m_nights; }

    QGroupBox& rituals() { return *m_rituals; }

    QGroupBox& milestones() { return *m_milestones; }

    RitualCalendarView& calendar() { return *m_calendar; }

    QGroupBox& steps() { return *m_steps; }

    QGroupBox& screenTime() { return *m_screenTime; }

    ScreenTimeChart& chart() { return *m_chart; }

    /// The rows of "Par zelmar" on show, in order: the folder's name then its rate.
    QStringList ritualRows() const;

    /// The step rows, in settings order.
    const QList<QAbstractButton*>& stepButtons() const { return m_stepButtons; }

    /// The application rows on show.
    int appRows() const;

    QLabel& todayDuration() { return *m_today; }

    QLabel& noUsage() { return *m_noUsage; }

    /// The step sheet while it is open.
    QDialog* stepSheet() const { return m_sheet.sheet(); }

private:
    void sync();
    void syncHeadline();
    void syncNights();
    void syncRituals();
    void syncMilestones(const StatsPageData& figures);
    void syncSteps();
    void syncScreenTime(const StatsPageData& figures);

    StatsModel* m_model = nullptr;
    WeeklyPracticeModel* m_practiceModel = nullptr;
    ReportCardModel* m_reportModel = nullptr;
    PageSync* m_sync = nullptr;

    EmptyStateView* m_empty = nullptr;
    WeeklyPracticeSection* m_practice = nullptr;
    PracticeAdjustSection* m_adjust = nullptr;
    PracticeFeedbackSection* m_feedback = nullptr;
    PracticeReportSection* m_report = nullptr;
    QGroupBox* m_headline = nullptr;
    QGroupBox* m_nights = nullptr;
    QLabel* m_reclaimed = nullptr;
    QGroupBox* m_rituals = nullptr;
    QVBoxLayout* m_ritualRows = nullptr;
    std::unique_ptr<StatsFolderRows> m_ritualLines;
    QGroupBox* m_milestones = nullptr;
    StatsMilestoneTiles* m_badges = nullptr;
    QLabel* m_nextMilestone = nullptr;
    RitualCalendarView* m_calendar = nullptr;
    QGroupBox* m_steps = nullptr;
    QVBoxLayout* m_stepRows = nullptr;
    QList<QAbstractButton*> m_stepButtons;
    /// Each step's row as drawn, kept while the step is listed.
    std::map<QUuid, StatsStepButton> m_shownSteps;
    QGroupBox* m_screenTime = nullptr;
    QLabel* m_today = nullptr;
    ScreenTimeChart* m_chart = nullptr;
    QVBoxLayout* m_appRows = nullptr;
    std::unique_ptr<ScreenTimeAppRows> m_appLines;
    QLabel* m_noUsage = nullptr;
    QLabel* m_screenTimeFooter = nullptr;
    StepSheetHost m_sheet;
};
