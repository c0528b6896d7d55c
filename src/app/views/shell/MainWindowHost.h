#pragma once

#include <memory>

#include <QObject>

class LockControl;
class MainModel;
class MainWindow;

/// Owns the main window: makes it on first use and brings it up, but never while a lock is up, so that
/// nothing the menus, the tray or an address asks can put it over the lock; they change the model only.
class MainWindowHost final : public QObject
{
    Q_OBJECT

public:
    MainWindowHost(MainModel& model, const LockControl& lock, QObject* parent = nullptr);
    ~MainWindowHost() override;

    /// Shows the window, creating it the first time; does nothing while a lock is up.
    void show();
    /// Hides the window when it exists; it keeps its state for the next `show`.
    void hide();

    bool isVisible() const;

    /// The window, or null before the first `show`.
    MainWindow* window() const { return m_window.get(); }

private:
    MainModel& m_model;
    const LockControl& m_lock;
    std::unique_ptr<MainWindow> m_window;
};
