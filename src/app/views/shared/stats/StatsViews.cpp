/*
 * Draws the figure tiles, the ritual calendar, the screen-time chart and the application rows of
 * the statistics, and runs the sheet of a single step. The calendar is rebuilt at each input and
 * otherwise only resized, the chart refills one bar set, and application rows are kept by bundle
 * id. Clicks do not change the views directly: a bar calls the function given to the chart and a
 * step button calls openStep on the model. The outcome is then shown by the next call to setBars
 * or StepSheetHost::sync.
 */
#include "app/views/shared/stats/StatsViews.h"

#include <algorithm>
#include <utility>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QValueAxis>

#include "app/theme/FilmContrast.h"
#include "app/theme/StepPalette.h"
#include "app/viewmodels/shared/PageContext.h"
#include "app/viewmodels/shared/StepColours.h"
#include "app/viewmodels/window/MainModel.h"
#include "app/viewmodels/window/StatusLine.h"
#include "app/views/kit/FilmStyle.h"
#include "app/views/kit/PageKit.h"
#include "app/views/shared/YearGridView.h"
#include "core/store/Store.h"

namespace {

// The squares grow with the card's width, between these sides; their corners and gaps grow with them.
constexpr int calendarCellSide = 14;
constexpr int calendarLargestCell = 40;
constexpr int calendarSpacing = 3;
const QColor calendarOrange(255, 149, 0);

// The text colour at an opacity from 0 to 1, so the greys drawn with it follow a light or a dark
// palette.
QColor secondaryInk(const QWidget& widget, qreal alpha)
{
    QColor color = widget.palette().color(QPalette::WindowText);
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

/// The missed-day mark at `side`: a dot, nothing, or a heavy cross.
void paintMissedGlyph(
    QPainter& painter, const QRectF& square, qreal side, const QString& mark, const QColor& color)
{
    // Only "none" and "dot" are tested by name; any other mark is drawn as the cross.
    if (mark == QLatin1String("none")) {
        return;
    }
    const QRectF box(square.center().x() - side / 2, square.center().y() - side / 2, side, side);
    if (mark == QLatin1String("dot")) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(box.adjusted(1, 1, -1, -1));
        return;
    }
    // The pen grows with the mark: at side 7 it is 2 wide. The inset of a sixth of the side is a
    // little more than half the pen, which keeps the round ends of the strokes inside the box.
    painter.setPen(QPen(color, side / 3.5, Qt::SolidLine, Qt::RoundCap));
    const QRectF cross = box.adjusted(side / 6, side / 6, -side / 6, -side / 6);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
}

/// One day of the ritual calendar.
class CalendarDayCell final : public QWidget
{
public:
    CalendarDayCell(RitualCalendar::Cell cell, QString mark, QWidget* parent)
        : QWidget(parent)
        , m_cell(std::move(cell))
        , m_mark(std::move(mark))
    {
        // This is the smallest side; RitualCalendarView::fit enlarges the cell when the width
        // allows.
        setFixedSize(calendarCellSide, calendarCellSide);
        setToolTip(m_cell.help);
        setAccessibleName(m_cell.spoken);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF square = QRectF(rect());
        painter.setPen(Qt::NoPen);
        // A done day takes the highlight whatever else is set. Among the others, a marked day is
        // drawn stronger than the rest.
        painter.setBrush(m_cell.done     ? palette().color(QPalette::Highlight)
                         : m_cell.marked ? secondaryInk(*this, 0.18)
                                         : secondaryInk(*this, 0.08));
        // The measures that follow are those of the smallest square: in a cell of 28 the scale is
        // 2 and the corner radius goes from 3 to 6.
        const qreal scale = square.width() / calendarCellSide;
        painter.drawRoundedRect(square, 3 * scale, 3 * scale);
        if (m_cell.emergencyBorder) {
            // The border stays 2 wide until the scale passes 4/3 and then grows more slowly than
            // the square: at scale 2 it is 3. The rectangle is inset by half of it because a pen
            // straddles its path, and the outer half would be cut off at the edge of the widget.
            const qreal border = 2 * std::max<qreal>(1, scale * 0.75);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(calendarOrange, border));
            painter.drawRoundedRect(
                square.adjusted(border / 2, border / 2, -border / 2, -border / 2), 2 * scale, 2 * scale);
        }
        // The mark comes last so that it lies over the fill and the border.
        if (m_cell.missed) {
            paintMissedGlyph(painter, square, 7 * scale, m_mark, secondaryInk(*this, 0.7));
        }
    }

private:
    RitualCalendar::Cell m_cell;
    QString m_mark;
};

/// The 10-point square before a legend text; decoration only.
class CalendarLegendSwatch final : public QWidget
{
public:
    enum class Kind
    {
        done,
        emergency,
        missed,
    };

    CalendarLegendSwatch(Kind kind, QString mark, QWidget* parent)
        : QWidget(parent)
        , m_kind(kind)
        , m_mark(std::move(mark))
    {
        setFixedSize(10, 10);
        setAccessibleName(QString());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF square = QRectF(rect());
        painter.setPen(Qt::NoPen);
        // The swatches repeat the fills, corners and border of a day cell at scale 1, so the two
        // must change together. Only the missed mark is smaller, 6 instead of 7, to suit the
        // smaller square.
        switch (m_kind) {
        case Kind::done:
            painter.setBrush(palette().color(QPalette::Highlight));
            painter.drawRoundedRect(square, 3, 3);
            break;
        case Kind::emergency:
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(calendarOrange, 2));
            painter.drawRoundedRect(square.adjusted(1, 1, -1, -1), 2, 2);
            break;
        case Kind::missed:
            painter.setBrush(secondaryInk(*this, 0.18));
            painter.drawRoundedRect(square, 3, 3);
            paintMissedGlyph(painter, square, 6, m_mark, secondaryInk(*this, 0.7));
            break;
        }
    }

private:
    Kind m_kind;
    QString m_mark;
};

/// The application's icon from its desktop entry, else a neutral symbol.
QWidget* statsAppIcon(const PageContext& context, const QString& id, QWidget* parent)
{
    QIcon icon;
    // The context may carry no list of applications. The first entry with this id and a non-empty
    // icon ends the search; a leading slash means a file path, and anything else is a name to look
    // up in the icon theme.
    if (context.applications) {
        for (const InstalledApplication& application : context.applications()) {
            if (application.id == id && !application.icon.isEmpty()) {
                icon = application.icon.startsWith(u'/') ? QIcon(application.icon)
                                                         : QIcon::fromTheme(application.icon);
                break;
            }
        }
    }
    // Reached without a list, without a match, or when the theme has no icon of that name.
    if (icon.isNull()) {
        return new ToneSymbol(QStringLiteral("app"), 20, FilmTone::muted, context.accessibility, parent);
    }
    auto* label = new QLabel(parent);
    label->setPixmap(icon.pixmap(20, 20));
    label->setFixedSize(20, 20);
    return label;
}

}  // namespace

ReviewMetricTile::ReviewMetricTile(const StatsModel::Figure& figure,
                                   const AccessibilityPrefs* prefs,
                                   QWidget* parent)
    : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = new FilmCard(20, 20, prefs, this);
    card->setMinimumHeight(128);
    outer->addWidget(card);
    // The cast relies on FilmCard having made a vertical layout of its own, which is filled here.
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    column->setSpacing(12);
    auto* symbol = new ToneSymbol(figure.symbol, 22, FilmTone::primary, prefs, card);
    symbol->useAccent();
    column->addWidget(symbol, 0, Qt::AlignLeft);
    auto* value =
        new ToneLabel(figure.value, PageKit::font(28, QFont::Medium), FilmTone::primary, prefs, card);
    column->addWidget(value);
    auto* title = new ToneLabel(figure.title, PageKit::font(15), FilmTone::muted, prefs, card);
    title->setWordWrap(true);
    column->addWidget(title);
    column->addStretch(1);
    // Assistive tools read the tile as one item, with the title as its name and the figure as its
    // description.
    setAccessibleName(figure.title);
    setAccessibleDescription(figure.value);
}

RitualCalendarView::RitualCalendarView(const AccessibilityPrefs* prefs, QWidget* parent)
    : QWidget(parent)
    , m_prefs(prefs)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(10);
    m_grid = new QHBoxLayout;
    m_grid->setSpacing(calendarSpacing);
    column->addLayout(m_grid);
    m_legend = new QHBoxLayout;
    m_legend->setSpacing(14);
    column->addLayout(m_legend);
}

void RitualCalendarView::setInput(const RitualCalendar::Input& input, const QLocale& locale)
{
    PageKit::clear(*m_grid);
    PageKit::clear(*m_legend);
    m_cells.clear();
    m_weeks.clear();
    // The new cells start at the smallest side. If the previous side were kept, fit would find it
    // unchanged at the same width, return early and leave them small.
    m_side = 0;
    for (const std::vector<RitualCalendar::Cell>& days : RitualCalendar::columns(input, locale)) {
        auto* week = new QWidget(this);
        auto* stack = new QVBoxLayout(week);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(calendarSpacing);
        for (const RitualCalendar::Cell& cell : days) {
            auto* day = new CalendarDayCell(cell, input.mark, week);
            stack->addWidget(day);
            m_cells.push_back(day);
        }
        m_weeks.push_back(stack);
        m_grid->addWidget(week);
    }
    m_grid->addStretch(1);
    // New input at an unchanged width brings no resize event, so the new cells are fitted here at
    // once.
    if (width() > 0) {
        fit(width());
    }

    using Kind = CalendarLegendSwatch::Kind;
    const std::pair<Kind, QString> entries[] = {
        {Kind::done, tr("Zelmar fait")},
        {Kind::emergency, tr("Passage de secours")},
        {Kind::missed, tr("Manqué")},
    };
    for (const auto& [kind, text] : entries) {
        auto* entry = new QWidget(this);
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(5);
        // The swatch gets the same mark as the day cells, so the legend shows a missed day the way
        // the calendar does.
        row->addWidget(new CalendarLegendSwatch(kind, input.mark, entry));
        row->addWidget(new ToneLabel(text, PageKit::font(12), FilmTone::muted, m_prefs, entry));
        m_legend->addWidget(entry);
    }
    m_legend->addStretch(1);
}

QSize RitualCalendarView::minimumSizeHint() const
{
    // Cells have a fixed size, so the layout's own minimum would follow their present side and
    // keep an enlarged calendar from shrinking again. The width is therefore counted from the
    // smallest side: 10 weeks need 10 * 14 + 9 * 3 = 167, or the legend's width if that is larger.
    // An empty calendar counts as one column.
    const int columns = std::max<int>(1, static_cast<int>(m_weeks.size()));
    const int smallest = columns * calendarCellSide + (columns - 1) * calendarSpacing;
    return {std::max(smallest, m_legend->minimumSize().width()), QWidget::minimumSizeHint().height()};
}

void RitualCalendarView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fit(event->size().width());
}

void RitualCalendarView::fit(int width)
{
    if (m_weeks.empty()) {
        return;
    }
    const int columns = static_cast<int>(m_weeks.size());
    // A gap of a fifth of a square, as 3 is of 14.
    const double unit = static_cast<double>(width + calendarSpacing) / columns;
    // One gap is added to the width so that each column counts as a square plus a gap, 14 parts
    // and 3 parts of 17. With 20 weeks in a width of 477, 480 / 20 gives 24 and the side is cut to
    // 19; the gap below is then 19 * 3 / 14, cut to 4. Together they take 456, within the width.
    const int side = std::clamp(static_cast<int>(unit * 14.0 / 17.0), calendarCellSide, calendarLargestCell);
    // Setting fixed sizes asks for a new layout, which can bring another resize event. Stopping at
    // an unchanged side ends that round and spares the cells needless work.
    if (side == m_side) {
        return;
    }
    m_side = side;
    const int gap = std::max(calendarSpacing, side * calendarSpacing / calendarCellSide);
    m_grid->setSpacing(gap);
    for (QVBoxLayout* week : m_weeks) {
        week->setSpacing(gap);
    }
    for (QWidget* cell : m_cells) {
        cell->setFixedSize(side, side);
    }
}

ScreenTimeChart::ScreenTimeChart(std::function<void(const std::optional<QString>&)> select, QWidget* parent)
    : QWidget(parent)
    , m_select(std::move(select))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 14, 0, 0);
    m_chart = new QChart;
    m_chart->legend()->hide();
    m_chart->setBackgroundVisible(false);
    m_chart->setMargins(QMargins(0, 24, 0, 0));
    m_chart->setAnimationOptions(QChart::NoAnimation);
    m_series = new QBarSeries(m_chart);
    m_series->setBarWidth(0.6);
    m_set = new QBarSet(QString());
    m_set->setPen(Qt::NoPen);
    m_series->append(m_set);
    m_chart->addSeries(m_series);
    m_days = new QBarCategoryAxis(m_chart);
    m_values = new QValueAxis(m_chart);
    m_values->setTickCount(5);
    // The axes must belong to the chart before the series can attach to them, and the series is
    // added first for the same reason.
    m_chart->addAxis(m_days, Qt::AlignBottom);
    m_chart->addAxis(m_values, Qt::AlignLeft);
    m_series->attachAxis(m_days);
    m_series->attachAxis(m_values);
    m_days->setGridLineVisible(false);
    // The view takes ownership of the chart, and the chart owns the series and the axes added to
    // it.
    m_view = new QChartView(m_chart, this);
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setStyleSheet(QStringLiteral("background: transparent"));
    m_view->setFixedHeight(220);
    column->addWidget(m_view);
    // The label is a child of the view but in no layout; placeAnnotation sizes and moves it by
    // hand over the selected bar.
    m_annotation =
        new ToneLabel(QString(), PageKit::font(12, QFont::DemiBold), FilmTone::primary, nullptr, m_view);
    m_annotation->setAlignment(Qt::AlignCenter);
    m_annotation->setAutoFillBackground(true);
    m_annotation->hide();
    connect(m_series, &QBarSeries::clicked, this, [this](int index, QBarSet*) { clickBar(index); });
    // This comes last because it colours the bar set, both axes and the annotation, which must all
    // exist.
    applyColors();
}

void ScreenTimeChart::clickBar(int index)
{
    if (index < 0 || index >= static_cast<int>(m_bars.size())) {
        return;
    }
    const StatsModel::Bar& bar = m_bars[static_cast<std::size_t>(index)];
    // A click on the selected bar asks for no selection, and a click on another asks for that
    // bar's label. Nothing is redrawn here: the marks change when setBars brings the new bars. The
    // label is passed as a copy because the call may lead to setBars, which replaces the bars.
    m_select(bar.selected ? std::nullopt : std::optional<QString>(bar.label));
}

bool ScreenTimeChart::barFaded(int index) const
{
    // In the bar set, "selected" means drawn faded, as applyColors arranges; it does not mean the
    // day the user picked.
    return m_set->isBarSelected(index);
}

void ScreenTimeChart::setBars(const std::vector<StatsModel::Bar>& bars, int axisStep, bool inHours)
{
    // The bars are stored first, since applyColors and placeAnnotation read them from here.
    m_bars = bars;
    QStringList labels;
    QList<qreal> values;
    for (const StatsModel::Bar& bar : bars) {
        labels << bar.label;
        values << bar.value;
    }
    // The same set is emptied and refilled, so the series keeps its axes and its click connection.
    m_set->remove(0, m_set->count());
    m_set->append(values);
    m_days->setCategories(labels);
    // Four steps under five ticks put a tick on each step: with a step of 2 the axis reads 0, 2,
    // 4, 6, 8. As the step is a whole number, the labels need no decimals.
    m_values->setRange(0, axisStep * 4);
    m_values->setLabelFormat(inHours ? QStringLiteral("%.0f h") : QStringLiteral("%.0f min"));
    // The faded marks go by the position of a bar, so they are worked out again once the new
    // values are in.
    applyColors();
    placeAnnotation();
}

void ScreenTimeChart::applyColors()
{
    const QColor accent = palette().color(QPalette::Highlight);
    QColor faded = accent;
    faded.setAlphaF(0.35F);
    // The faded bars are drawn as the set's "selected" bars, in the faded colour.
    m_set->setColor(accent);
    m_set->setSelectedColor(faded);
    m_set->deselectAllBars();
    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        // The opacity is only read as a yes or no: any value under 1 gives the same faded colour.
        // The marks were cleared just above because this also runs for bars that were marked
        // before.
        if (m_bars[i].opacity < 1) {
            m_set->setBarSelected(static_cast<int>(i), true);
        }
    }
    const QColor text = palette().color(QPalette::WindowText);
    QColor muted = text;
    muted.setAlphaF(0.75F);
    QColor grid = text;
    grid.setAlphaF(0.2F);
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(m_days), static_cast<QAbstractAxis*>(m_values)}) {
        axis->setLabelsColor(muted);
        axis->setLinePenColor(grid);
        axis->setGridLineColor(grid);
    }
    // The selected day's figure sits on a plate of the field colour, in the text colour of the palette the
    // chart is drawn in (a layout's own tone may be meant for another background).
    const QColor plate = palette().color(QPalette::Base);
    // The label's palette is set only when the plate's colour differs, so new bars alone do not
    // cause a palette change.
    if (m_annotation->palette().color(QPalette::Window) != plate) {
        QPalette colours = m_annotation->palette();
        colours.setColor(QPalette::Window, plate);
        m_annotation->setPalette(colours);
    }
    m_annotation->setColor(FilmContrast::readableOn(text, plate, 4.5));
}

void ScreenTimeChart::placeAnnotation()
{
    const auto selected =
        std::find_if(m_bars.begin(), m_bars.end(), [](const StatsModel::Bar& bar) { return bar.selected; });
    // With no day selected the figure is hidden; the text it last held is replaced before it shows
    // again.
    if (selected == m_bars.end()) {
        m_annotation->hide();
        return;
    }
    const int index = static_cast<int>(selected - m_bars.begin());
    m_annotation->setText(StatusLine::duration(selected->seconds));
    m_annotation->adjustSize();
    const QRectF plot = m_chart->plotArea();
    // Each bar has an equal slot of the plot area. With 7 bars over 350 points a slot is 50, and
    // the third bar, index 2, is centred 50 * 2.5 = 125 points from the plot's left edge.
    const qreal slot = plot.width() / std::max<std::size_t>(1, m_bars.size());
    const qreal centre = plot.left() + slot * (index + 0.5);
    // The text gets 6 points more on each side and 3 above and below. The size must be final
    // before the move, which uses the width to centre the label on the bar.
    m_annotation->resize(m_annotation->sizeHint() + QSize(12, 6));
    m_annotation->move(static_cast<int>(centre - m_annotation->width() / 2.0), 0);
    m_annotation->show();
}

void ScreenTimeChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The slots follow the width of the plot, so the figure has to be put over its bar again.
    placeAnnotation();
}

void ScreenTimeChart::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // applyColors changes the palette of the annotation and not of this widget, so it does not
    // bring itself back here.
    if (event->type() == QEvent::PaletteChange) {
        applyColors();
    }
}

/// The share of an application's time against the day's largest: a capsule of at least 4 points.
class StatsShareBar final : public QWidget
{
public:
    StatsShareBar(double share, QWidget* parent)
        : QWidget(parent)
        , m_share(share)
    {
        setFixedHeight(20);
        setMinimumWidth(40);
    }

    void setShare(double share)
    {
        if (share != m_share) {
            m_share = share;
            update();
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::Highlight));
        // A share near zero still draws 4 points, so the application keeps a visible bar. The
        // capsule is 6 high from 7 down, which centres it in the fixed height of 20, and a radius
        // of half its height rounds the ends.
        const qreal length = std::max(4.0, m_share * width());
        painter.drawRoundedRect(QRectF(0, 7, length, 6), 3, 3);
    }

private:
    double m_share;
};

ScreenTimeAppRow::ScreenTimeAppRow(const PageContext& context,
                                   const UsageLog::Entry& app,
                                   double topSeconds,
                                   QWidget* parent)
    : QWidget(parent)
{
    const AccessibilityPrefs* prefs = context.accessibility;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // The icon is set only here. Rows are kept by bundle id, so a row that is shown again still
    // stands for the same application.
    row->addWidget(statsAppIcon(context, app.bundleID, this));
    m_name = new ToneLabel(app.name, PageKit::font(14), FilmTone::primary, prefs, this);
    // Fixed widths for the name and the duration let the bars of all rows start and end at the
    // same places, so their lengths can be compared.
    m_name->setFixedWidth(140);
    row->addWidget(m_name);
    m_share = new StatsShareBar(app.seconds / topSeconds, this);
    row->addWidget(m_share, 1);
    m_duration =
        new ToneLabel(StatusLine::duration(app.seconds), PageKit::font(13), FilmTone::muted, prefs, this);
    m_duration->setFixedWidth(70);
    m_duration->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_duration);
    // The labels above hold the raw values; this call shortens the name to its column and adds the
    // tooltip.
    showApp(app, topSeconds);
}

void ScreenTimeAppRow::showApp(const UsageLog::Entry& app, double topSeconds)
{
    // The name is cut to the 140 points of its column, and the tooltip keeps it whole.
    m_name->setText(m_name->fontMetrics().elidedText(app.name, Qt::ElideRight, 140));
    m_name->setToolTip(app.name);
    // The share is relative to topSeconds: 1800 seconds against 7200 fill a quarter of the bar.
    m_share->setShare(app.seconds / topSeconds);
    m_duration->setText(StatusLine::duration(app.seconds));
}

ScreenTimeAppRows::ScreenTimeAppRows(const PageContext& context, QBoxLayout& box)
    : m_context(context)
    , m_box(box)
{}

void ScreenTimeAppRows::setApps(const std::vector<UsageLog::Entry>& apps, double topSeconds)
{
    std::map<QString, QPointer<ScreenTimeAppRow>> listed = std::move(m_rows);
    m_rows.clear();
    std::vector<QWidget*> order;
    for (const UsageLog::Entry& app : apps) {
        ScreenTimeAppRow* row = nullptr;
        if (const auto found = listed.find(app.bundleID); found != listed.end() && found->second) {
            row = found->second;
            listed.erase(found);
            // A kept row is shown again even if its own time has not moved, because a new
            // topSeconds changes the length of its bar.
            row->showApp(app, topSeconds);
        } else {
            row = new ScreenTimeAppRow(m_context, app, topSeconds);
        }
        order.push_back(row);
        m_rows[app.bundleID] = row;
    }
    // The rows of applications gone are taken out of the box with the rest of what it held.
    PageKit::placeRows(m_box, order);
}

StepSheetHost::~StepSheetHost()
{
    // The sheet's parent may have destroyed it already. The QPointer is then null, and deleting
    // null does nothing.
    delete m_sheet.data();
}

void StepSheetHost::sync(StatsModel& model, QWidget* parent)
{
    // The id says whether a sheet is wanted and for which step; the step itself can be missing
    // although the id is set, so the two are tested separately.
    const std::optional<Step> step = model.sheetStep();
    const std::optional<QUuid>& id = model.context().model.ritualEditor().statsStepID();
    if (m_sheet && (!id || m_sheetFor != id)) {
        // m_sheet is emptied before the old dialog is hidden, so the finished handler below no
        // longer takes that dialog for the current one. Deletion is put off in case this call
        // comes from one of its own signals.
        QDialog* old = m_sheet;
        m_sheet = nullptr;
        old->hide();
        old->deleteLater();
    }
    if (!id) {
        return;
    }
    if (m_sheet) {
        // The step went away while its sheet was open: the sheet keeps nothing to show.
        if (!step) {
            for (QWidget* child : m_sheet->findChildren<StepStatsSheet*>(Qt::FindDirectChildrenOnly)) {
                child->hide();
            }
        }
        // A sheet already open for this id is not filled again: it keeps the figures it was opened
        // with.
        return;
    }
    auto* sheet = new QDialog(parent);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setWindowTitle(tr("Statistiques"));
    sheet->resize(720, 460);
    auto* column = new QVBoxLayout(sheet);
    if (step) {
        const StepPalette palette = StepColours::accented(model.context().store.config());
        column->addWidget(new StepStatsSheet(
            *step,
            model.sheetDays(),
            model.ritualToday(),
            palette,
            model.context().locale(),
            [&model] { model.closeStep(); },
            sheet));
    }
    // Dismissing the sheet in any way clears the window's step id.
    QObject::connect(sheet, &QDialog::finished, &model, [this, sheet, &model] {
        // A dialog that has been replaced is no longer m_sheet, and its end must not clear the id
        // of the step that took its place.
        if (m_sheet == sheet) {
            model.closeStep();
        }
    });
    // Both members are set before the dialog opens, so a sync caused by the opening finds the
    // sheet in place and does not make a second one.
    m_sheet = sheet;
    m_sheetFor = id;
    sheet->open();
}

// Hands over the button kept for this id, or a new one. A kept button leaves the map, so after one
// call for each row on show, what remains there belongs to steps no longer listed. Those buttons
// are not deleted here.
StatsStepButton
StatsStepButton::take(std::map<QUuid, StatsStepButton>& listed, const QUuid& id, StatsModel& model)
{
    const auto found = listed.find(id);
    if (found != listed.end()) {
        // The entry is moved out before erase, which destroys what the map still holds.
        StatsStepButton kept = std::move(found->second);
        listed.erase(found);
        return kept;
    }
    StatsStepButton made;
    made.button = new ClickableRow;
    // The click is connected once, when the button is made. Connecting a kept button again would
    // open the step twice for one click. The handler holds the id and not the row, so it stays
    // right when the row's contents change.
    QObject::connect(made.button, &QAbstractButton::clicked, &model, [&model, id] { model.openStep(id); });
    return made;
}

// Compares and records in one go. True tells the caller to draw the row again, and the new values
// are already stored by then: a second call with the same arguments returns false, so a caller
// that skips the drawing after true will not be told again.
bool StatsStepButton::changes(const StatsModel::StepRow& row,
                              const QColor& rowColor,
                              bool rowHideMissed,
                              const QColor& rowInk)
{
    if (shown == row && color == rowColor && hideMissed == rowHideMissed && ink == rowInk) {
        return false;
    }
    shown = row;
    color = rowColor;
    hideMissed = rowHideMissed;
    ink = rowInk;
    return true;
}
