/*
 * Draws a streak gauge and a strip of day marks, both painted by hand from values worked out by
 * the WeekMarks code. The ring keeps two states apart: the streak and goal it was given, whose
 * texts change at once, and the share of the circle now on screen, which may lag behind while the
 * animation runs. Each animation step writes that share and asks for a repaint, so painting just
 * reads it. The strip holds no day data itself; it rebuilds one self-painting cell per day
 * whenever it gets a new list.
 */
#include "app/views/shared/StreakRing.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>

#include "app/views/kit/PageKit.h"
#include "platform/AccessibilityPrefs.h"

namespace {

constexpr int ringSide = 84;
constexpr int markSide = 26;
const QColor orange(255, 149, 0);

// Takes the text colour from the widget's own palette at each call, so secondary ink follows a
// theme change at the next repaint.
QColor ringSecondary(const QWidget& widget, qreal alpha)
{
    QColor color = widget.palette().color(QPalette::WindowText);
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

/// One day of the strip: its letter over its mark.
class DayCell final : public QWidget
{
public:
    DayCell(WeekMarks::Day day, QWidget* parent)
        : QWidget(parent)
        , m_day(std::move(day))
    {
        setToolTip(m_day.help);
        setAccessibleName(m_day.spoken);
        setMinimumSize(markSide + 4, markSide + 22);
    }

    QSize sizeHint() const override { return {markSide + 10, markSide + 24}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont letterFont = font();
        letterFont.setPixelSize(11);
        letterFont.setBold(m_day.today);
        painter.setFont(letterFont);
        painter.setPen(m_day.today ? palette().color(QPalette::WindowText) : ringSecondary(*this, 0.75));
        const QRectF letter(0, 0, width(), 14);
        painter.drawText(letter, Qt::AlignCenter, m_day.letter);

        // The mark is centred across the cell and starts below the 14-pixel letter line: it spans
        // 20 to 46, which fits the minimum height of 48.
        const QRectF mark((width() - markSide) / 2.0, 20, markSide, markSide);
        using WeekMarks::Mark;
        const QColor accent = palette().color(QPalette::Highlight);
        painter.setPen(Qt::NoPen);
        // A missed day falls through to the same grey disc as a day with no mark; the cross
        // painted below is what tells them apart.
        painter.setBrush(m_day.mark == Mark::done        ? accent
                         : m_day.mark == Mark::emergency ? orange
                                                         : ringSecondary(*this, 0.15));
        painter.drawEllipse(mark);
        // Leaves a 12-pixel square for the symbol: 26 minus 7 on each side.
        const QRectF symbol = mark.adjusted(7, 7, -7, -7);
        if (m_day.mark == Mark::done) {
            PageKit::paintSymbol(painter, QStringLiteral("checkmark"), symbol, Qt::white);
        } else if (m_day.mark == Mark::emergency) {
            PageKit::paintSymbol(painter, QStringLiteral("lock.open"), symbol, Qt::white);
        } else if (m_day.mark == Mark::missed) {
            PageKit::paintSymbol(
                painter, QStringLiteral("xmark"), symbol.adjusted(1, 1, -1, -1), ringSecondary(*this, 0.75));
        }
        if (m_day.today) {
            painter.setBrush(Qt::NoBrush);
            // A pen is centred on its path, so the 0.75 inset, half of 1.5, keeps the ring's
            // stroke inside the disc.
            painter.setPen(QPen(ringSecondary(*this, 0.4), 1.5));
            painter.drawEllipse(mark.adjusted(0.75, 0.75, -0.75, -0.75));
        }
    }

private:
    WeekMarks::Day m_day;
};

}  // namespace

StreakRing::StreakRing(int streak, int goal, QWidget* parent)
    : QWidget(parent)
    , m_streak(streak)
    , m_goal(goal)
    , m_shown(WeekMarks::ringProgress(streak, goal))
    , m_spring(new QVariantAnimation(this))
{
    setFixedSize(ringSide, ringSide);
    // A critically damped spring of about 0.6 s: it settles without overshoot.
    m_spring->setDuration(600);
    m_spring->setEasingCurve(QEasingCurve::OutCubic);
    // This handler is what moves the arc: it overwrites m_shown at each step and schedules a
    // repaint.
    connect(m_spring, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_shown = value.toDouble();
        update();
    });
    set(streak, goal);
}

bool StreakRing::animating() const
{
    return m_spring->state() == QAbstractAnimation::Running;
}

// Texts and the painted number change at once; only the arc can be animated. The constructor also
// ends here with an unchanged streak, so a new ring starts at its target without moving.
void StreakRing::set(int streak, int goal)
{
    const bool streakChanged = streak != m_streak;
    m_streak = streak;
    m_goal = goal;
    const QString text = WeekMarks::ringText(streak, goal);
    setToolTip(text);
    setAccessibleName(text);
    const double target = WeekMarks::ringProgress(streak, goal);
    const bool still = m_prefs != nullptr && m_prefs->reduceMotion();
    if (streakChanged && isVisible() && !still) {
        // Starting from the share now on screen lets a second change during a run carry on from
        // there instead of jumping. It is read before the animation is touched, because the
        // handler above writes m_shown.
        const double from = m_shown;
        m_spring->stop();
        m_spring->setStartValue(from);
        m_spring->setEndValue(target);
        // A repeated call with the same target leaves a running animation alone, while a new
        // target that is not to be animated stops it and snaps. One is added to both sides because
        // qFuzzyCompare is a relative test and does not work next to zero.
        m_spring->start();
    } else if (!animating() || !qFuzzyCompare(m_spring->endValue().toDouble() + 1, target + 1)) {
        m_spring->stop();
        m_shown = target;
    }
    update();
}

QSize StreakRing::sizeHint() const
{
    return {ringSide, ringSide};
}

void StreakRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of 4 is half the 8-pixel pen, so the stroke just reaches the widget's edge.
    const QRectF circle = QRectF(rect()).adjusted(4, 4, -4, -4);
    QPen track(ringSecondary(*this, 0.18), 8, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(track);
    painter.drawEllipse(circle);
    const double progress = m_shown;
    // Zero progress draws no arc at all. At 0.25 the span is 0.25 * 360 * 16 = 1440 units, a
    // quarter turn, negated to run clockwise from the top.
    if (progress > 0) {
        QPen arc(palette().color(QPalette::Highlight), 8, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
        painter.setPen(arc);
        // Qt counts angles anticlockwise from three o'clock, in sixteenths of a degree.
        painter.drawArc(circle, 90 * 16, -qRound(progress * 360 * 16));
    }
    QFont number = font();
    number.setPixelSize(26);
    number.setBold(true);
    painter.setFont(number);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRectF(0, 14, width(), 32), Qt::AlignCenter, QString::number(m_streak));
    QFont caption = font();
    caption.setPixelSize(11);
    painter.setFont(caption);
    painter.setPen(ringSecondary(*this, 0.75));
    painter.drawText(QRectF(0, 48, width(), 16), Qt::AlignCenter, tr("sur %1").arg(m_goal));
}

WeekStrip::WeekStrip(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(0);
}

// Replaces the whole strip, so pointers obtained earlier from cells() are invalid afterwards. An
// empty list leaves an empty strip.
void WeekStrip::setDays(const std::vector<WeekMarks::Day>& days)
{
    // cells() returns its own list, so the loop is not disturbed when deleting a widget also takes
    // it out of the layout.
    for (QWidget* cell : cells()) {
        delete cell;
    }
    for (const WeekMarks::Day& day : days) {
        layout()->addWidget(new DayCell(day, this));
    }
}

std::vector<QWidget*> WeekStrip::cells() const
{
    std::vector<QWidget*> list;
    for (int i = 0; i < layout()->count(); ++i) {
        if (QWidget* cell = layout()->itemAt(i)->widget()) {
            list.push_back(cell);
        }
    }
    return list;
}
