#include "platform/Clock.h"

Timer* Clock::singleShot(std::chrono::milliseconds delay, QObject* context, std::function<void()> action)
{
    // Owned by the context: destroying the context destroys the timer, so the action cannot run on a dead
    // object.
    Timer* timer = makeTimer(context).release();
    QObject::connect(timer, &Timer::fired, context, [timer, action = std::move(action)] {
        timer->deleteLater();
        action();
    });
    timer->start(delay, Timer::Mode::once);
    return timer;
}
