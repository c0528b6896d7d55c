#pragma once

#include <optional>
#include <set>
#include <vector>

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QUuid>

#include "app/viewmodels/pages/PageModel.h"
#include "app/viewmodels/pages/stats/StatsPageData.h"
#include "app/viewmodels/shared/RitualCalendar.h"
#include "core/model/Step.h"
#include "core/practice/PracticeReviewSummary.h"

class PageFlow;

/// The statistics page: its nine stages, the figures of each stage and the page's few selections (the open
/// step sheet, the chart's selected day), all read again from the store on every change.
class StatsModel final : public PageModel
{
    Q_OBJECT

public:
    enum Stage
    {
        landmarks,
        week,
        adjust,
        report,
        rituals,
        nights,
        progress,
        steps,
        screenTime,
    };

    /// A tile, a detail card or a labelled row: a title, its value and a symbol (none for a plain row).
    struct Figure
    {
        QString title;
        QString value;
        QString symbol;

        bool operator==(const Figure&) const = default;
    };

    struct FolderRow
    {
        QString id;
        QString name;
        QString symbol;
        QString color;
        std::vector<std::optional<bool>> marks;
        QString doneText;
    };

    struct StepRow
    {
        Step step;
        QString title;
        QStringList days;
        std::set<QString> done;
        /// The days of `days` on which the step counts as missed.
        std::set<QString> missed;
        int streak = 0;

        bool operator==(const StepRow&) const = default;
    };

    struct Milestone
    {
        int days = 0;
        bool earned = false;
        QString help;
    };

    struct Bar
    {
        QString day;
        QString label;
        double seconds = 0;
        double value = 0;
        /// 1, or 0.35 while another bar is selected.
        double opacity = 1;
        bool selected = false;
    };

    explicit StatsModel(PageContext& context, QObject* parent = nullptr);
    ~StatsModel() override;

    PageFlow& flow() { return *m_flow; }

    static QStringList stageTitles();

    /// The page data of this moment.
    StatsPageData data() const;

    /// "0 jour", "1 jour", "12 jours".
    static QString days(int count);
    /// The emergency passes as every page counts them: the title, and those left of the month's allowance.
    static QString passesTitle();
    QString passesLeft() const;

    // landmarks
    std::vector<Figure> tiles() const;
    bool showsEmptyState() const;
    // week
    PracticeReviewSummary reviewSummary() const;
    /// A saved ritual draft holds an unfinished piece of writing; read again at each call.
    bool interruptedWriting() const;
    /// The newest night pause of the week's reason as stored, when it is not blank; older ones never show.
    std::optional<QString> lastNightReason() const;
    // adjust and report
    bool showsNoAdjustment() const;
    bool showsReportGuard() const;
    // rituals
    /// The six rows of the ritual details: five cards (with a symbol) and the mean length (without).
    std::vector<Figure> ritualDetails() const;
    bool showsFolders() const;
    std::vector<FolderRow> folderRows() const;
    /// The classic layout's six headline rows: the ritual details with the 30-day success rate in place of
    /// the count of days done.
    std::vector<Figure> headlineRows() const;
    /// The classic layout's rows per ritual: the fourteen calendar days of each morning or timed ritual
    /// (done, due and not done, not due) and its share of due days done over thirty ("67 %", "—" without a
    /// due day). Night blocks have no row: a night with no lock is not a missed block.
    std::vector<FolderRow> ritualRateRows() const;
    // nights
    bool nightsKnown() const;
    QString nightsUsed() const;
    /// "≈ 7 h 5 min récupérées": the estimate of the last seven days' blocked time, pauses taken off.
    QString reclaimedText() const;
    /// The last five pauses, newest first: date and reason.
    std::vector<Figure> nightRows() const;
    // progress
    std::vector<Milestone> milestones() const;
    /// The same from figures already read.
    std::vector<Milestone> milestones(const StatsPageData& page) const;
    QString nextMilestoneText() const;
    QString nextMilestoneText(const StatsPageData& page) const;
    RitualCalendar::Input calendar() const;
    // steps
    std::vector<StepRow> stepRows() const;
    /// Whether the step strips leave missed days unmarked: the draft's missed-day glyph is "none" (the
    /// draft, so a change in the settings shows at once).
    bool hidesMissedDays() const;
    void openStep(const QUuid& id);
    void closeStep();
    /// The step whose sheet is open; none when no id is set or the step is gone.
    std::optional<Step> sheetStep() const;
    QStringList sheetDays() const;
    // screen time
    QString todayDuration() const;
    std::vector<Bar> bars() const;
    std::vector<Bar> bars(const StatsPageData& page) const;
    /// The day label the chart plots: "lun. 15".
    QString barLabel(const QString& day) const;
    /// Selects the bar of `label`; none clears the selection.
    void selectBar(const std::optional<QString>& label);
    /// The value axis labels, one per step from 0 to four steps.
    QStringList axisLabels() const;
    QString screenTimeFooter() const;

    /// Stage 8's "Terminer": back to the first stage and to the Today page.
    void finish();
    void navigate(Page page);

    QString ritualToday() const;
    /// The first day of the morning ritual that counts (see `DayState::firstCounted`).
    QString morningSince() const;

private:
    PageFlow* m_flow = nullptr;
};
