/*
 * Draws weekday toggles as capsules and keeps a list of chosen day numbers in step with them. A
 * change of a chip's state runs the handler connected in the constructor, which edits `m_days` and
 * then emits `daysChanged`. `setDays` goes the other way: it replaces the list and moves the chips
 * with their signals blocked, so loading a value is not reported as a change. The list keeps the
 * order of switching, not that of the week.
 */
#include "app/views/classic/WeekdayChips.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>

#include "app/theme/FilmContrast.h"
#include "core/text/DayLabels.h"

namespace {

constexpr int dayToggleInset = 4;
constexpr int dayToggleMinimumWidth = 30;
constexpr int dayToggleHeight = 22;

}  // namespace

DayToggle::DayToggle(const QString& name, QWidget* parent)
    : QPushButton(name, parent)
{
    setCheckable(true);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(name);
}

// Measured in the heavier weight of a checked chip, so switching it does not change the width it
// asks for. A name 20 pixels wide gives 28 and is raised to 30; one of 40 gives 48.
QSize DayToggle::sizeHint() const
{
    QFont bold = font();
    bold.setWeight(QFont::DemiBold);
    const int width = QFontMetrics(bold).horizontalAdvance(text()) + 2 * dayToggleInset;
    return {std::max(dayToggleMinimumWidth, width),
            std::max(dayToggleHeight, QFontMetrics(bold).height() + 6)};
}

QSize DayToggle::minimumSizeHint() const
{
    return sizeHint();
}

void DayToggle::paintEvent(QPaintEvent* event)
{
    static_cast<void>(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Colours come from the active group even when disabled; only the opacity above marks that
    // state.
    QColor off = palette().color(QPalette::Active, QPalette::Text);
    off.setAlphaF(0.15);
    QPainterPath shape;
    shape.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    // The accent is deepened where needed so that the day's name reads on it.
    const QColor on = FilmContrast::readableOn(palette().color(QPalette::Active, QPalette::Highlight),
                                               palette().color(QPalette::Active, QPalette::HighlightedText));
    painter.fillPath(shape, isChecked() ? on : off);
    if (hasFocus()) {
        QPen ring(palette().color(QPalette::Active, QPalette::Highlight), 1.5);
        painter.setPen(ring);
        painter.drawPath(shape);
    }
    QFont label = font();
    label.setWeight(isChecked() ? QFont::DemiBold : QFont::Normal);
    painter.setFont(label);
    painter.setPen(isChecked() ? palette().color(QPalette::Active, QPalette::HighlightedText)
                               : palette().color(QPalette::Active, QPalette::Text));
    painter.drawText(rect(), Qt::AlignCenter, text());
}

WeekdayChips::WeekdayChips(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (const DayLabels::Weekday& day : DayLabels::weekdays()) {
        auto* chip = new DayToggle(day.name, this);
        const int number = day.number;
        m_chips.emplace_back(number, chip);
        row->addWidget(chip);
        connect(chip, &DayToggle::toggled, this, [this, number](bool on) {
            // Erasing first keeps a number in the list at most once. With 2 and 4 chosen,
            // switching on 3 gives 2, 4, 3.
            std::erase(m_days, number);
            if (on) {
                m_days.push_back(number);
            }
            emit daysChanged(m_days);
        });
    }
    row->addStretch(1);
}

void WeekdayChips::setDays(const std::vector<int>& days)
{
    m_days = days;
    for (const auto& [number, chip] : m_chips) {
        // Unblocked, `setChecked` would run the handler, which reorders `m_days` and emits once
        // per changed chip.
        const QSignalBlocker quiet(chip);
        chip->setChecked(std::find(days.begin(), days.end(), number) != days.end());
    }
}

// Returns null for a number that no chip carries.
DayToggle* WeekdayChips::chip(int number) const
{
    const auto found = std::find_if(
        m_chips.begin(), m_chips.end(), [number](const auto& entry) { return entry.first == number; });
    return found == m_chips.end() ? nullptr : found->second;
}
