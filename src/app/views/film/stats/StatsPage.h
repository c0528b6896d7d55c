/*
 * Holds the state of a page whose widgets come and go by stage, while its models last as long as
 * the page. The widget pointers start as null, and each is set by the build method of its own
 * stage, then filled through sync(). A member that returns a reference to a stage's widget may
 * therefore be called only once that stage has been built, and the reference must not be kept
 * across another build of it. The show and hide events tell the practice and report models whether
 * the page can be seen.
 */
#pragma once

#include <map>
#include <memory>

#include <QDialog>
#include <QPointer>

#include "app/viewmodels/pages/stats/StatsModel.h"
#include "app/views/kit/PageWidget.h"
#include "app/views/shared/stats/StatsViews.h"

class PracticeAdjustSection;
class QAbstractButton;
class Disclosure;
class EmptyStateView;
class FormSection;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class PracticeReportSection;
class ReportCardModel;
class RitualCalendarView;
class RitualPageFlow;
class ScreenTimeChart;
class ScreenTimeAppRows;
class StatsFolderRows;
class StatsMilestoneTiles;
class SymbolLine;
class ToneLabel;
class WeeklyPracticeSection;
class WeeklyPracticeModel;

/// The statistics page: the staged flow of `StatsModel` with its nine stages, the hosted weekly practice,
/// adjustment and report sections, and the step-statistics sheet while the window holds a step id.
class StatsPage final : public PageWidget
{
    Q_OBJECT

public:
    // Creates the model from the context and delegates to the other constructor, so both ways end
    // with a page that owns its model.
    explicit StatsPage(PageContext& context, QWidget* parent = nullptr);
    /// Takes `model` over.
    explicit StatsPage(StatsModel* model, QWidget* parent = nullptr);
    ~StatsPage() override;

    StatsModel& model() { return *m_model; }

    RitualPageFlow& flow() { return *m_flow; }

    // Dereferences a handle of the first stage without a check, as do the accessors below for
    // their stages.
    EmptyStateView& emptyState() { return *m_empty; }

    FormSection& noAdjustment() { return *m_noAdjustment; }

    FormSection& reportGuard() { return *m_reportGuard; }

    Disclosure& ritualDetails() { return *m_details; }

    FormSection& folders() { return *m_folders; }

    FormSection& noNights() { return *m_noNights; }

    FormSection& nights() { return *m_nights; }

    FormSection& milestones() { return *m_milestones; }

    RitualCalendarView& calendar() { return *m_calendar; }

    FormSection& noSteps() { return *m_noSteps; }

    FormSection& steps() { return *m_steps; }

    /// The step rows, in settings order.
    const QList<QAbstractButton*>& stepButtons() const { return m_stepButtons; }

    ScreenTimeChart& chart() { return *m_chart; }

    ToneLabel& todayDuration() { return *m_today; }

    ToneLabel& noUsage() { return *m_noUsage; }

    FormSection& screenTime() { return *m_screenTime; }

    /// The application rows on show.
    int appRows() const;

    /// The step sheet while it is open.
    QDialog* stepSheet() const { return m_sheet.sheet(); }

protected:
    // Reads the flow's index and refreshes by it, so it has to run again after the flow moves,
    // which the callback given to the flow provides for.
    void sync() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    /// A practice model that belongs to `stage`'s content.
    WeeklyPracticeModel& practice(QWidget* stage);
    // Sets `column` to the layout the sections go into; the pointer passed in is overwritten and
    // may be null.
    QWidget* stage(QVBoxLayout*& column);
    /// Makes the content of `stage` anew; the page's handles then point into it.
    QWidget* buildStage(int stage);
    QWidget* stageLandmarks();
    QWidget* stageWeek();
    QWidget* stageAdjust();
    QWidget* stageReport();
    QWidget* stageRituals();
    QWidget* stageNights();
    QWidget* stageProgress();
    QWidget* stageSteps();
    QWidget* stageScreenTime();
    // The button leads to `page` through the model. The section belongs to `parent`.
    FormSection*
    emptyRow(const QString& symbol, const QString& text, const QString& button, Page page, QWidget* parent);
    // Replaces the three count rows and updates the night reason.
    void syncWeekSummary();
    void syncSheet();

    // Also known to the base class by reference; it is a child object of the page and must not be
    // replaced after construction.
    StatsModel* m_model = nullptr;
    ReportCardModel* m_reportModel = nullptr;
    RitualPageFlow* m_flow = nullptr;

    QVBoxLayout* m_tiles = nullptr;
    EmptyStateView* m_empty = nullptr;

    FormSection* m_summary = nullptr;
    QGridLayout* m_summaryRows = nullptr;
    QWidget* m_draftNotice = nullptr;
    QWidget* m_reasonRow = nullptr;
    ToneLabel* m_reason = nullptr;
    WeeklyPracticeSection* m_weeklyPractice = nullptr;

    FormSection* m_noAdjustment = nullptr;
    PracticeAdjustSection* m_adjust = nullptr;
    FormSection* m_reportGuard = nullptr;
    PracticeReportSection* m_report = nullptr;

    Disclosure* m_details = nullptr;
    QVBoxLayout* m_detailRows = nullptr;
    FormSection* m_folders = nullptr;
    QVBoxLayout* m_folderRows = nullptr;
    std::unique_ptr<StatsFolderRows> m_folderLines;

    FormSection* m_noNights = nullptr;
    FormSection* m_nights = nullptr;
    QVBoxLayout* m_nightRows = nullptr;

    FormSection* m_milestones = nullptr;
    StatsMilestoneTiles* m_badges = nullptr;
    RitualCalendarView* m_calendar = nullptr;

    FormSection* m_noSteps = nullptr;
    FormSection* m_steps = nullptr;
    QVBoxLayout* m_stepRows = nullptr;
    // Plain pointers in row order, rebuilt on each refresh of the steps stage; m_shownSteps holds
    // the same buttons by step id.
    QList<QAbstractButton*> m_stepButtons;
    /// Each step's row as drawn, kept while the step is listed.
    std::map<QUuid, StatsStepButton> m_shownSteps;

    FormSection* m_screenTime = nullptr;
    ToneLabel* m_today = nullptr;
    ScreenTimeChart* m_chart = nullptr;
    QVBoxLayout* m_appRows = nullptr;
    std::unique_ptr<ScreenTimeAppRows> m_appLines;
    ToneLabel* m_noUsage = nullptr;

    // Belongs to the page and not to a stage, so rebuilding the steps stage does not replace it.
    StepSheetHost m_sheet;
};
