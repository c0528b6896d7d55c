#pragma once

#include <QWidget>

#include "app/viewmodels/shared/WeekMarks.h"

class AccessibilityPrefs;
class QVariantAnimation;

/// A small gauge of the current streak against its next milestone: a pale circle, an arc in the accent
/// colour (the palette's highlight) from the top, clockwise, and the streak over "sur" and the goal.
class StreakRing final : public QWidget
{
    Q_OBJECT

public:
    StreakRing(int streak, int goal, QWidget* parent = nullptr);

    /// A change of the streak moves the arc with a spring while the ring is on screen, unless the user
    /// asked for reduced motion; a change of the goal alone moves it at once.
    void set(int streak, int goal);

    /// Where reduced motion is read; null: motion allowed.
    void setMotionPrefs(const AccessibilityPrefs* prefs) { m_prefs = prefs; }

    /// The share of the circle the arc covers on screen now.
    double shownProgress() const { return m_shown; }

    bool animating() const;

    int streak() const { return m_streak; }

    int goal() const { return m_goal; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_streak = 0;
    int m_goal = 0;
    double m_shown = 0;
    const AccessibilityPrefs* m_prefs = nullptr;
    QVariantAnimation* m_spring = nullptr;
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
