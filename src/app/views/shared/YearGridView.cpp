/*
 * Paints a year of days as a grid and builds the statistics sheet around it. The grid is a fixed
 * picture of the weeks and done days handed to its constructor; painting, sizing and hit testing
 * all rest on the same cell, gap and margin values, so a change to the geometry has to be made in
 * all three. The sheet computes its figures once from the list of days, lays them out above the
 * grid, and reports through a callback that the user wants to close it.
 */
#include "app/views/shared/YearGridView.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtMath>

#include "app/theme/YearGridRules.h"
#include "app/views/kit/symbols/Symbols.h"
#include "app/views/shared/StepBadges.h"
#include "core/policy/Streak.h"
#include "core/records/Statistics.h"

// The grid is one widget to a screen reader, so its accessible name sums it up as the number of
// done days followed by the matching word. The fixed size policy holds it at sizeHint(), which
// depends on the number of weeks.
YearGridView::YearGridView(std::vector<StepStats::Week> weeks,
                           std::set<QString> done,
                           QColor color,
                           QString today,
                           qreal cell,
                           qreal gap,
                           bool hideMissed,
                           QLocale locale,
                           QWidget* parent)
    : QWidget(parent)
    , m_weeks(std::move(weeks))
    , m_done(std::move(done))
    , m_color(std::move(color))
    , m_today(std::move(today))
    , m_cell(cell)
    , m_gap(gap)
    , m_hideMissed(hideMissed)
    , m_locale(std::move(locale))
{
    const int count = YearGridRules::doneCount(m_weeks, m_done);
    setAccessibleName(QStringLiteral("%1 %2").arg(count).arg(YearGridRules::dayWord(count)));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Each column counts one gap, the one before it, while the seven rows have six gaps between them.
// With 53 weeks, cells of 10 and gaps of 2.5, the width is 28 + 53 * 12.5 = 690.5, rounded up to
// 691, and the height is 12 + 4 + 70 + 15 = 101.
QSize YearGridView::sizeHint() const
{
    const auto columns = static_cast<qreal>(m_weeks.size());
    const qreal width = labelWidth + columns * (m_cell + m_gap);
    const qreal height = monthRow + rowSpacing + 7 * m_cell + 6 * m_gap;
    return {qCeil(width), qCeil(height)};
}

// Reverses the layout used in paintEvent(). With cells of 10 and gaps of 2.5, the point (56, 42)
// becomes x = 25.5 and y = 26, and dividing by 12.5 gives column 2, row 2. The gap after a cell
// counts as part of that cell.
QString YearGridView::dayAt(const QPointF& point) const
{
    const qreal x = point.x() - labelWidth - m_gap;
    const qreal y = point.y() - monthRow - rowSpacing;
    // This has to come before the casts: a small negative value would truncate to column or row 0,
    // and a larger one has no defined unsigned value.
    if (x < 0 || y < 0) {
        return {};
    }
    const auto column = static_cast<std::size_t>(x / (m_cell + m_gap));
    const auto row = static_cast<std::size_t>(y / (m_cell + m_gap));
    if (column >= m_weeks.size() || row >= 7) {
        return {};
    }
    // A slot without a day gives the same empty answer as a point outside the grid.
    return m_weeks[column][row].value_or(QString());
}

void YearGridView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    QFont small = font();
    small.setPixelSize(9);
    painter.setFont(small);
    const qreal gridTop = monthRow + rowSpacing;

    painter.setPen(secondary);
    const std::array<QString, 7> weekdays = YearGridRules::weekdayLabels(m_locale);
    for (int row = 0; row < 7; ++row) {
        // The row's box lines up with the cells beside it; TextDontClip lets a label taller than a
        // small cell show in full.
        const QRectF box(0, gridTop + row * (m_cell + m_gap), labelWidth, m_cell);
        painter.drawText(box,
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                         weekdays.at(static_cast<std::size_t>(row)));
    }

    // Both inks derive from the placeholder colour: faint for the cell of a day not done, stronger
    // for the cross laid over it.
    QColor empty = secondary;
    empty.setAlphaF(0.15F);
    QColor mark = secondary;
    mark.setAlphaF(0.7F);
    // Looked up once here because the test for a missed day needs it for each cell.
    const QString firstDone = YearGridRules::firstDone(m_done);
    const qreal radius = 2;
    // One pass over the days: each column paints its month label and then its seven cells.
    for (std::size_t column = 0; column < m_weeks.size(); ++column) {
        const StepStats::Week& week = m_weeks[column];
        // The extra gap separates the first column from the weekday labels; dayAt() subtracts the
        // same one.
        const qreal left = labelWidth + m_gap + static_cast<qreal>(column) * (m_cell + m_gap);
        // The first column is flagged to monthLabel(), and a week for which it returns nothing
        // gets no label.
        if (const auto label = YearGridRules::monthLabel(week, column == 0, m_locale)) {
            painter.setPen(secondary);
            // Month names run over the next columns rather than being cut.
            painter.drawText(QRectF(left, 0, 200, monthRow), Qt::AlignLeft | Qt::AlignTop, *label);
        }
        // Reset in each column, since a month label may just have set a text pen.
        painter.setPen(Qt::NoPen);
        for (std::size_t row = 0; row < 7; ++row) {
            const std::optional<QString>& day = week[row];
            // Slots without a day stay unpainted, so the grid can have ragged ends.
            if (!day) {
                continue;
            }
            const QRectF box(left, gridTop + static_cast<qreal>(row) * (m_cell + m_gap), m_cell, m_cell);
            QPainterPath shape;
            shape.addRoundedRect(box, radius, radius);
            const bool done = m_done.contains(*day);
            painter.fillPath(shape, done ? m_color : empty);
            if (YearGridRules::missed(day, m_done, firstDone, m_today, m_hideMissed)) {
                // The cross takes 55 percent of the cell and is centred in it: 5.5 pixels in a
                // cell of 10.
                const qreal side = m_cell * 0.55;
                Symbols::paint(painter,
                               u"xmark",
                               QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                               mark);
            }
        }
    }
}

// Cells are not widgets, so the tooltip is chosen here from the pointer position. An empty answer
// from dayAt() hides a tooltip still showing for another cell. Returning true ends the handling,
// so the widget's own tooltip does not come up as well.
bool YearGridView::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString day = dayAt(help->pos());
        if (day.isEmpty()) {
            QToolTip::hideText();
        } else {
            QToolTip::showText(help->globalPos(), day, this);
        }
        return true;
    }
    return QWidget::event(event);
}

namespace {

/// The rounded tint behind one figure of the sheet.
class TileBackground final : public QWidget
{
public:
    TileBackground(QColor fill, QWidget* parent)
        : QWidget(parent)
        , m_fill(std::move(fill))
    {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(shape, m_fill);
    }

private:
    QColor m_fill;
};

// Builds one figure as caption, number and unit, with the number in full colour over a tint of the
// same colour at 10 percent. The unit comes from the same dayWord() as the grid's accessible name,
// so its wording follows the number. The parent owns the returned box, and the box owns its
// labels.
QWidget* tile(const QString& title, int number, const QColor& color, QWidget* parent)
{
    QColor fill = color;
    fill.setAlphaF(0.1F);
    auto* box = new TileBackground(fill, parent);
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(12, 12, 12, 12);
    stack->setSpacing(4);
    auto* caption = new QLabel(title, box);
    QFont small = caption->font();
    small.setPixelSize(11);
    caption->setFont(small);
    caption->setForegroundRole(QPalette::PlaceholderText);
    auto* figure = new QLabel(QString::number(number), box);
    figure->setObjectName(QStringLiteral("figure"));
    QFont big = figure->font();
    big.setPixelSize(28);
    big.setWeight(QFont::DemiBold);
    big.setStyleHint(QFont::Monospace);
    figure->setFont(big);
    QPalette colours = figure->palette();
    colours.setColor(QPalette::WindowText, color);
    figure->setPalette(colours);
    auto* unit = new QLabel(YearGridRules::dayWord(number), box);
    unit->setObjectName(QStringLiteral("unit"));
    unit->setFont(small);
    unit->setForegroundRole(QPalette::PlaceholderText);
    stack->addWidget(caption);
    stack->addWidget(figure);
    stack->addWidget(unit);
    return box;
}

}  // namespace

// Reads the step, days and palette during construction and keeps no reference to them; only the
// callback is stored. New data therefore needs a new sheet.
StepStatsSheet::StepStatsSheet(const Step& step,
                               const QStringList& days,
                               const QString& today,
                               const StepPalette& palette,
                               QLocale locale,
                               std::function<void()> close,
                               QWidget* parent)
    : QWidget(parent)
    , m_close(std::move(close))
{
    setFixedWidth(760);
    const QColor color = palette.color(step.color);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(22, 22, 22, 22);
    stack->setSpacing(18);

    auto* header = new QHBoxLayout;
    header->setSpacing(12);
    header->addWidget(new StepBadge(step.symbolName(), color, 34, this));
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* title = new QLabel(StepViews::title(step), this);
    QFont titleFont = title->font();
    titleFont.setPixelSize(17);
    titleFont.setWeight(QFont::DemiBold);
    title->setFont(titleFont);
    auto* kind = new QLabel(StepKinds::label(step.kind), this);
    kind->setForegroundRole(QPalette::PlaceholderText);
    names->addWidget(title);
    names->addWidget(kind);
    header->addLayout(names);
    header->addStretch(1);
    stack->addLayout(header);

    auto* figures = new QHBoxLayout;
    figures->setSpacing(12);
    // The equal stretch of 1 shares the row's width evenly between the three tiles.
    figures->addWidget(tile(tr("Série actuelle"), Streak::current(days, today), color, this), 1);
    figures->addWidget(tile(tr("Meilleure série"), Stats::bestStreak(days), color, this), 1);
    figures->addWidget(tile(tr("Total de jours"), StepStats::total(days), color, this), 1);
    stack->addLayout(figures);

    auto* year = new QVBoxLayout;
    year->setSpacing(8);
    auto* heading = new QLabel(tr("Sur un an"), this);
    QFont headline = heading->font();
    headline.setPixelSize(13);
    headline.setWeight(QFont::DemiBold);
    heading->setFont(headline);
    year->addWidget(heading);
    // The set gives the grid fast lookups and drops duplicate days; the figures above are computed
    // from the list as it was passed.
    const std::set<QString> done(days.begin(), days.end());
    // The grid's 691 pixels fit the 716 left by the sheet's width of 760 less two margins of 22.
    // More weeks or larger cells would need a wider sheet.
    year->addWidget(new YearGridView(StepStats::yearGrid(today, 53),
                                     done,
                                     color,
                                     today,
                                     10,
                                     2.5,
                                     palette.hideMissed,
                                     std::move(locale),
                                     this));
    stack->addLayout(year);

    auto* footer = new QHBoxLayout;
    footer->addStretch(1);
    auto* closeButton = new QPushButton(tr("Fermer"), this);
    closeButton->setDefault(true);
    connect(closeButton, &QPushButton::clicked, this, [this] {
        if (m_close) {
            m_close();
        }
    });
    footer->addWidget(closeButton);
    stack->addLayout(footer);
}

// Return and Enter close the sheet even when the button does not have the focus, because the sheet
// is a plain widget and not a dialog that would press its default button. Without a callback the
// key goes on to the base class.
void StepStatsSheet::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_close) {
        m_close();
        return;
    }
    QWidget::keyPressEvent(event);
}
