#include "app/views/shell/MainWindowHost.h"

#include <algorithm>
#include <utility>

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "app/viewmodels/lock/LockControl.h"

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
    // A start in the tray gives back what starting used as a closed window does, unless a window comes first.
    m_release->start();
}

void MainWindowHost::setReleaseDelay(std::chrono::milliseconds delay)
{
    m_release->setInterval(delay);
}

void MainWindowHost::release()
{
    // A window hidden by a lock comes back where it stood when the lock ends: it is kept.
    if (m_window && (m_window->isVisible() || m_window->hasSheet() || m_afterLock != AfterLock::nothing)) {
        return;
    }
    m_window.reset();
    if (m_released) {
        m_released();
    }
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
    const bool onScreen = m_window->windowHandle() != nullptr && m_window->windowHandle()->isExposed();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    // An open sheet stays over its window and keeps the keyboard, also where no window manager keeps a
    // dialog over its parent: raised alone, the window would cover the sheet that blocks it. A window that
    // was hidden asks to be activated only once the window manager has mapped it, which raises it again:
    // its sheets are raised after that, when it is on screen.
    if (onScreen) {
        raiseSheets();
    } else {
        m_window->windowHandle()->installEventFilter(this);
    }
}

void MainWindowHost::raiseSheets()
{
    for (QWidget* child : m_window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow() && child->isVisible()) {
            child->raise();
            child->activateWindow();
        }
    }
}

bool MainWindowHost::eventFilter(QObject* watched, QEvent* event)
{
    if (m_window && watched == m_window.get() && event->type() == QEvent::Hide) {
        m_release->start();
    }
    auto* handle = m_window ? m_window->windowHandle() : nullptr;
    if (watched == handle && event->type() == QEvent::Expose && handle->isExposed()) {
        handle->removeEventFilter(this);
        raiseSheets();
    }
    return QObject::eventFilter(watched, event);
}

void MainWindowHost::hideForLock()
{
    if (m_window && m_window->isVisible()) {
        m_afterLock = m_window->isMinimized() ? AfterLock::minimised : AfterLock::shown;
        m_frameBeforeLock = m_window->frameGeometry();
        m_geometryBeforeLock = m_window->geometry();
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
        restorePlace();
        show();
    } else if (after == AfterLock::minimised) {
        make();
        m_window->showMinimized();
    }
}

void MainWindowHost::restorePlace()
{
    QWindow* handle = m_window ? m_window->windowHandle() : nullptr;
    if (handle == nullptr || !m_geometryBeforeLock.isValid()) {
        return;
    }
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.append(screen->availableGeometry());
    }
    const QRect frame = placeOnScreens(m_frameBeforeLock, areas);
    // A hidden window is placed anew by the window manager when it shows, unless it asks for its place: a
    // geometry set on the native window, even the one it already has, is sent as the place the window asks.
    handle->setGeometry(m_geometryBeforeLock.translated(frame.topLeft() - m_frameBeforeLock.topLeft()));
}

QRect MainWindowHost::placeOnScreens(const QRect& frame, const QList<QRect>& areas)
{
    if (areas.isEmpty()) {
        return frame;
    }
    QRect area = areas.first();
    qint64 most = 0;
    for (const QRect& candidate : areas) {
        const QRect common = candidate.intersected(frame);
        const qint64 size = static_cast<qint64>(common.width()) * common.height();
        if (size > most) {
            most = size;
            area = candidate;
        }
    }
    const int x = std::clamp(frame.x(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
    const int y = std::clamp(frame.y(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    return frame.translated(x - frame.x(), y - frame.y());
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
