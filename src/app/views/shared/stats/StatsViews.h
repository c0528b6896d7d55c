#pragma once

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QColor>
#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QUuid>
#include <QWidget>

#include "app/viewmodels/pages/stats/StatsModel.h"

class AccessibilityPrefs;
struct PageContext;
class QBarCategoryAxis;
class QBoxLayout;
class QBarSeries;
class QBarSet;
class QChart;
class QChartView;
class QHBoxLayout;
class QVBoxLayout;
class QValueAxis;
class StatsShareBar;
class ToneLabel;

/// One figure of the statistics on a card: its symbol in the accent colour, the value large, the title
/// under it. Read as one element: the title, then the value.
class ReviewMetricTile final : public QWidget
{
    Q_OBJECT

public:
    ReviewMetricTile(const StatsModel::Figure& figure,
                     const AccessibilityPrefs* prefs,
                     QWidget* parent = nullptr);
};

/// The twelve weeks of the morning ritual, one painted square per day (a column per week, today at the
/// bottom right; the squares as large as the width allows), each with its hover and spoken texts, and the
/// legend of its three marks.
class RitualCalendarView final : public QWidget
{
    Q_OBJECT

public:
    explicit RitualCalendarView(const AccessibilityPrefs* prefs, QWidget* parent = nullptr);

    void setInput(const RitualCalendar::Input& input, const QLocale& locale);

    /// The day squares, column by column, oldest first.
    const std::vector<QWidget*>& cells() const { return m_cells; }

    /// The grid at its smallest squares: wider, it grows its squares to the width it is given.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Sizes the squares and their gaps to fill `width`, within the smallest and largest square.
    void fit(int width);

    const AccessibilityPrefs* m_prefs;
    QHBoxLayout* m_grid = nullptr;
    QHBoxLayout* m_legend = nullptr;
    std::vector<QWidget*> m_cells;
    std::vector<QVBoxLayout*> m_weeks;
    int m_side = 0;
};

/// The bars of the last seven days of screen time: a click selects a day (the others fade) and shows its
/// duration above it; a second click on it clears the choice.
class ScreenTimeChart final : public QWidget
{
    Q_OBJECT

public:
    ScreenTimeChart(std::function<void(const std::optional<QString>&)> select, QWidget* parent = nullptr);

    void setBars(const std::vector<StatsModel::Bar>& bars, int axisStep, bool inHours);

    QChart& chart() { return *m_chart; }

    /// The bar at `index` is drawn faded (another bar is selected).
    bool barFaded(int index) const;

    /// The selected bar's duration; hidden without a selection.
    ToneLabel& annotation() { return *m_annotation; }

    /// Clicks the bar at `index`, as the user does.
    void clickBar(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void placeAnnotation();
    void applyColors();

    std::function<void(const std::optional<QString>&)> m_select;
    QChartView* m_view = nullptr;
    QChart* m_chart = nullptr;
    QBarSeries* m_series = nullptr;
    QBarSet* m_set = nullptr;
    QBarCategoryAxis* m_days = nullptr;
    QValueAxis* m_values = nullptr;
    ToneLabel* m_annotation = nullptr;
    std::vector<StatsModel::Bar> m_bars;
};

/// One of today's most used applications: its icon (a neutral symbol when its desktop entry has none), its
/// name, a bar of its time against the day's largest and the time.
class ScreenTimeAppRow final : public QWidget
{
    Q_OBJECT

public:
    ScreenTimeAppRow(const PageContext& context,
                     const UsageLog::Entry& app,
                     double topSeconds,
                     QWidget* parent = nullptr);

    /// Shows `app`'s name and time against `topSeconds` in this same row.
    void showApp(const UsageLog::Entry& app, double topSeconds);

private:
    ToneLabel* m_name = nullptr;
    StatsShareBar* m_share = nullptr;
    ToneLabel* m_duration = nullptr;
};

/// Today's most used applications of a statistics page, placed in `box` and kept from one reading to the
/// next by application: a row is updated in place, so the page never rebuilds the rows it shows.
class ScreenTimeAppRows final
{
public:
    ScreenTimeAppRows(const PageContext& context, QBoxLayout& box);

    void setApps(const std::vector<UsageLog::Entry>& apps, double topSeconds);

private:
    const PageContext& m_context;
    QBoxLayout& m_box;
    std::map<QString, QPointer<ScreenTimeAppRow>> m_rows;
};

/// The step statistics sheet of a statistics page: open while the window holds a step id, closed when the
/// id goes, emptied when the step goes; dismissing it clears the id.
class StepSheetHost final
{
    Q_DECLARE_TR_FUNCTIONS(StepSheetHost)

public:
    StepSheetHost() = default;
    StepSheetHost(const StepSheetHost&) = delete;
    StepSheetHost& operator=(const StepSheetHost&) = delete;
    ~StepSheetHost();

    /// Opens, keeps or closes the sheet after `model`'s step id, over `parent`.
    void sync(StatsModel& model, QWidget* parent);

    QDialog* sheet() const { return m_sheet; }

private:
    QPointer<QDialog> m_sheet;
    std::optional<QUuid> m_sheetFor;
};

class ClickableRow;

/// A step's row of the statistics, kept while its step is listed: the button stays, with the focus and the
/// sheet it opened, and what it shows is drawn again inside it only when that changes.
struct StatsStepButton
{
    ClickableRow* button = nullptr;
    std::optional<StatsModel::StepRow> shown;
    QColor color;
    bool hideMissed = false;
    QColor ink;

    /// The row of step `id`, taken out of `listed`, or a new button that opens the step in `model`.
    static StatsStepButton take(std::map<QUuid, StatsStepButton>& listed, const QUuid& id, StatsModel& model);

    /// Whether the row must be drawn again to show `row` in `color` (and the page's `ink`); records them.
    bool
    changes(const StatsModel::StepRow& row, const QColor& color, bool hideMissed, const QColor& ink = {});
};
