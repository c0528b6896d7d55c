#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThreadPool>

/// Runs `work` on the shared thread pool and hands its result to `then` on the window's thread, unless
/// `owner` went in the meantime: reads of files the user chose and other slow work never hold the window.
template <typename Work, typename Then>
void runOffThread(QObject* owner, Work work, Then then)
{
    QPointer<QObject> guard(owner);
    QThreadPool::globalInstance()->start([guard, work = std::move(work), then = std::move(then)]() mutable {
        auto result = work();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, then = std::move(then), result = std::move(result)]() mutable {
                if (guard) {
                    then(std::move(result));
                }
            },
            Qt::QueuedConnection);
    });
}
