#include "app/views/shell/MainWindowHost.h"

#include <QGuiApplication>
#include <QScreen>

#include "app/shell/LockControl.h"

MainWindowHost::MainWindowHost(
    MainModel& model, const LockControl& lock, Store& store, MainFrame::Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_lock(lock)
    , m_store(store)
    , m_hooks(std::move(hooks))
{}

MainWindowHost::~MainWindowHost() = default;

void MainWindowHost::show()
{
    if (m_lock.isLocked()) {
        return;
    }
    if (!m_window) {
        m_window = std::make_unique<MainFrame>(m_model, m_store, m_hooks);
        if (m_menus) {
            m_window->installMenus(m_menus());
        }
        const QScreen* screen = QGuiApplication::primaryScreen();
        m_window->resize(MainFrame::initialSize(screen ? screen->availableSize() : QSize()));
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

bool MainWindowHost::hasSheet() const
{
    return m_window && m_window->hasSheet();
}
