#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QDateTime>
#include <QObject>

/// A timer made by a `Clock`: one-shot or repeating, stopped when destroyed. It fires on the thread that made
/// it.
class Timer : public QObject
{
    Q_OBJECT

public:
    enum class Mode
    {
        once,
        repeating,
    };

    ~Timer() override = default;

    /// (Re)starts the timer: a running timer is stopped first, so `start` never doubles a timer.
    virtual void start(std::chrono::milliseconds interval, Mode mode) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void fired();

protected:
    explicit Timer(QObject* parent)
        : QObject(parent)
    {}
};

/// The only source of the time of day and of timers. Rules receive the moment from their caller; owners read
/// it here so that tests can run whole sessions on a hand-moved clock.
class Clock
{
public:
    virtual ~Clock() = default;

    /// The wall-clock moment, in UTC. It jumps when the user or the network sets the clock.
    virtual QDateTime now() const = 0;

    /// Time since an arbitrary start that the wall clock does not move, sleep included (CLOCK_BOOTTIME on
    /// Linux): comparing it with `now()` tells a clock set back from time that really passed.
    virtual std::chrono::milliseconds sinceBoot() const = 0;

    /// A new stopped timer owned by `parent` (or by the caller when `parent` is null).
    virtual std::unique_ptr<Timer> makeTimer(QObject* parent = nullptr) = 0;

    /// Runs `action` once after `delay`, unless `context` is destroyed first: a delayed action never outlives
    /// the object it works on. Returns the timer so that the caller may stop it; it deletes itself after
    /// firing.
    Timer* singleShot(std::chrono::milliseconds delay, QObject* context, std::function<void()> action);

protected:
    Clock() = default;
    Clock(const Clock&) = default;
    Clock& operator=(const Clock&) = default;
};
