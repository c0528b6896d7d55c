#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

/// The floor of the lock benchmarks: one bare frameless full-screen window per screen, shown as the lock
/// shows its windows, until each is exposed. The seconds it took; none when they never were within ten
/// seconds.
inline std::optional<double> bareLockWindowsShown()
{
    QElapsedTimer shown;
    shown.start();
    std::vector<std::unique_ptr<QWidget>> windows;
    for (QScreen* screen : QGuiApplication::screens()) {
        auto window = std::make_unique<QWidget>(
            nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        window->winId();
        window->setScreen(screen);
        window->setGeometry(screen->geometry());
        window->showFullScreen();
        windows.push_back(std::move(window));
    }
    const auto exposed = [&windows] {
        for (const auto& window : windows) {
            if (!window->windowHandle()->isExposed()) {
                return false;
            }
        }
        return true;
    };
    while (!exposed()) {
        if (shown.elapsed() > 10000) {
            return std::nullopt;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    const double seconds = static_cast<double>(shown.nsecsElapsed()) / 1e9;
    windows.clear();
    QCoreApplication::processEvents();
    return seconds;
}
