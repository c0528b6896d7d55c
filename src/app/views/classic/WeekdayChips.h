#pragma once

#include <vector>

#include <QPushButton>
#include <QWidget>

/// A weekday the user switches on and off, drawn as a capsule: filled with the accent colour when on, a light
/// grey when off, at half opacity while disabled.
class DayToggle final : public QPushButton
{
    Q_OBJECT

public:
    explicit DayToggle(const QString& name, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

/// The seven weekdays of the classic editors, Monday first, 6 pixels apart. Days are numbered as the settings
/// number them (Sunday 1 … Saturday 7); switching a day on appends it to the list, switching it off removes
/// it.
class WeekdayChips final : public QWidget
{
    Q_OBJECT

public:
    explicit WeekdayChips(QWidget* parent = nullptr);

    /// Shows `days` without signalling.
    void setDays(const std::vector<int>& days);

    const std::vector<int>& days() const { return m_days; }

    /// The chip of weekday `number` (1 … 7).
    DayToggle* chip(int number) const;

signals:
    /// The user switched a chip: the new list.
    void daysChanged(const std::vector<int>& days);

private:
    std::vector<std::pair<int, DayToggle*>> m_chips;
    std::vector<int> m_days;
};
