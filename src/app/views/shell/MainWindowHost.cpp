#include "app/views/shell/MainWindowHost.h"

#include <utility>

#include <QEvent>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QScreen>
#include <QTimer>

#include <malloc.h>

#include "app/shell/LockControl.h"

MainWindowHost::MainWindowHost(
    MainModel& model, const LockControl& lock, Store& store, MainFrame::Hooks hooks, QObject* parent)
    : QObject(parent)
    , m_model(model)
    , m_lock(lock)
    , m_store(store)
    , m_hooks(std::move(hooks))
    , m_release(new QTimer(this))
{
    using namespace std::chrono_literals;
    m_release->setSingleShot(true);
    m_release->setInterval(30s);
    connect(m_release, &QTimer::timeout, this, &MainWindowHost::release);
}

void MainWindowHost::setReleaseDelay(std::chrono::milliseconds delay)
{
    m_release->setInterval(delay);
}

bool MainWindowHost::eventFilter(QObject* watched, QEvent* event)
{
    if (m_window && watched == m_window.get() && event->type() == QEvent::Hide) {
        m_release->start();
    }
    return QObject::eventFilter(watched, event);
}

void MainWindowHost::release()
{
    if (!m_window || m_window->isVisible() || m_window->hasSheet()) {
        return;
    }
    m_window.reset();
    // The pictures drawn for the window's symbols and styles are drawn again when it next shows.
    QPixmapCache::clear();
    // What the pages held goes back to the system, not only to the allocator's free lists.
    malloc_trim(0);
}

MainWindowHost::~MainWindowHost() = default;

void MainWindowHost::make()
{
    m_release->stop();
    if (m_window) {
        return;
    }
    m_window = std::make_unique<MainFrame>(m_model, m_store, m_hooks);
    m_window->installEventFilter(this);
    if (m_menus) {
        m_window->installMenus(m_menus());
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    m_window->resize(MainFrame::initialSize(screen ? screen->availableSize() : QSize()));
}

void MainWindowHost::show()
{
    if (m_lock.isLocked()) {
        return;
    }
    make();
    // A minimised window keeps its state through `show()`: the state is cleared, or the tray, the panel and
    // a second start would leave it in the task bar.
    m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    // An open sheet stays over its window and keeps the keyboard, also where no window manager keeps a
    // dialog over its parent: raised alone, the window would cover the sheet that blocks it.
    for (QWidget* child : m_window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && child->isVisible()) {
            child->raise();
            child->activateWindow();
        }
    }
}

void MainWindowHost::hideForLock()
{
    if (m_window && m_window->isVisible()) {
        m_afterLock = m_window->isMinimized() ? AfterLock::minimised : AfterLock::shown;
    }
    hide();
}

void MainWindowHost::showAfterLock()
{
    if (m_lock.isLocked()) {
        m_afterLock = AfterLock::shown;
    } else {
        show();
    }
}

void MainWindowHost::lockChanged()
{
    if (m_lock.isLocked()) {
        hideForLock();
        return;
    }
    const AfterLock after = std::exchange(m_afterLock, AfterLock::nothing);
    if (after == AfterLock::shown) {
        show();
    } else if (after == AfterLock::minimised) {
        make();
        m_window->showMinimized();
    }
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
