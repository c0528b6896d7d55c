#pragma once

#include <functional>
#include <set>
#include <vector>

#include <QColor>
#include <QLocale>
#include <QWidget>

#include "app/theme/StepPalette.h"
#include "core/model/Step.h"
#include "core/records/StepStats.h"

/// A step's year as a heat map: one column per week, Monday at the top, coloured when done, crossed when
/// missed. Painted in a single pass over the days.
class YearGridView final : public QWidget
{
    Q_OBJECT

public:
    YearGridView(std::vector<StepStats::Week> weeks,
                 std::set<QString> done,
                 QColor color,
                 QString today,
                 qreal cell,
                 qreal gap,
                 bool hideMissed,
                 QLocale locale,
                 QWidget* parent = nullptr);

    QSize sizeHint() const override;

    /// The day key under `point`; empty where no day is shown.
    QString dayAt(const QPointF& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    static constexpr qreal labelWidth = 28;
    static constexpr qreal monthRow = 12;
    static constexpr qreal rowSpacing = 4;

    std::vector<StepStats::Week> m_weeks;
    std::set<QString> m_done;
    QColor m_color;
    QString m_today;
    qreal m_cell;
    qreal m_gap;
    bool m_hideMissed;
    QLocale m_locale;
};

/// One step's figures: current and best streak, total days, and its last 53 weeks.
class StepStatsSheet final : public QWidget
{
    Q_OBJECT

public:
    StepStatsSheet(const Step& step,
                   const QStringList& days,
                   const QString& today,
                   const StepPalette& palette,
                   QLocale locale,
                   std::function<void()> close,
                   QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_close;
};
