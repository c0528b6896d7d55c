#pragma once

#include <optional>

#include <QDate>
#include <QObject>
#include <QTimeZone>
#include <QUuid>

class Clock;
class MainModel;

/// The vacation pauses of the draft as the schedule pages edit them: the two days of the pause being
/// planned (kept in the window's model), planning it with its message, and deleting one. Both layouts use
/// it.
class PauseEditing final : public QObject
{
    Q_OBJECT

public:
    /// `homeZone` is the owner's, kept current: the days of the pause are days of the home calendar.
    PauseEditing(MainModel& model, Clock& clock, const QTimeZone& homeZone, QObject* parent = nullptr);

    /// The first and last day of the pause being planned.
    QDate firstDay() const;
    QDate lastDay() const;
    void setFirstDay(QDate day);
    void setLastDay(QDate day);

    /// Checks the two days and adds the pause to the draft, or says why not; the message stays until the next
    /// request and the two days stay as they are, so that a second request adds an identical pause.
    void plan();

    /// Removes the pause `id` from the draft at once.
    void remove(const QUuid& id);

private:
    QDateTime sameTimeOn(const QDateTime& moment, QDate day) const;

    MainModel& m_model;
    Clock& m_clock;
    const QTimeZone& m_homeZone;
};
