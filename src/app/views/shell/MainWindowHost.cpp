#include "app/views/shell/MainWindowHost.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/shell/LockControl.h"
#include "app/views/shell/MainWindow.h"

MainWindowHost::MainWindowHost(MainModel& model, const LockControl& lock, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_lock(lock)
{}

MainWindowHost::~MainWindowHost() = default;

void MainWindowHost::show()
{
    if (m_lock.isLocked()) {
        return;
    }
    if (!m_window) {
        m_window = std::make_unique<MainWindow>(m_model);
        const QScreen* screen = QGuiApplication::primaryScreen();
        m_window->resize(MainWindow::initialSize(screen ? screen->availableSize() : QSize()));
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void MainWindowHost::hide()
{
    if (m_window) {
        m_window->hide();
    }
}

bool MainWindowHost::isVisible() const
{
    return m_window && m_window->isVisible();
}
