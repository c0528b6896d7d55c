#pragma once

#include <QWidget>

#include "app/viewmodels/WeekMarks.h"

/// A small gauge of the current streak against its next milestone: a pale circle, an arc in the accent
/// colour (the palette's highlight) from the top, clockwise, and the streak over "sur" and the goal.
class StreakRing final : public QWidget
{
    Q_OBJECT

public:
    StreakRing(int streak, int goal, QWidget* parent = nullptr);

    void set(int streak, int goal);

    int streak() const { return m_streak; }

    int goal() const { return m_goal; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_streak = 0;
    int m_goal = 0;
};

/// A run of ritual days, one round mark per day under its weekday's initial: done in the accent colour, an
/// emergency pass in orange, missed with a cross, nothing in grey; today ringed, its letter bold. Each day is
/// a widget of its own with its hover and spoken texts.
class WeekStrip final : public QWidget
{
    Q_OBJECT

public:
    explicit WeekStrip(QWidget* parent = nullptr);

    void setDays(const std::vector<WeekMarks::Day>& days);

    /// The day widgets, left to right.
    std::vector<QWidget*> cells() const;
};
