#include "app/views/window/MainWindowHost.h"

#include <algorithm>
#include <array>
#include <utility>

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QWindow>

#include "app/viewmodels/lock/LockControl.h"
#include "platform/Preferences.h"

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
    if (m_window && (m_window->isVisible() || hasSheet() || m_afterLock != AfterLock::nothing)) {
        return;
    }
    m_window.reset();
    if (m_released) {
        m_released();
    }
}

MainWindowHost::~MainWindowHost()
{
    if (m_window && m_window->isVisible()) {
        savePlace();
    }
}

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
    reopenPlace();
}

void MainWindowHost::savePlace()
{
    if (m_preferences == nullptr || !m_window) {
        return;
    }
    const QRect frame = m_window->frameGeometry();
    const QRect inside = m_window->geometry();
    QStringList numbers;
    for (const int number : {frame.x(),
                             frame.y(),
                             frame.width(),
                             frame.height(),
                             inside.x(),
                             inside.y(),
                             inside.width(),
                             inside.height()}) {
        numbers.append(QString::number(number));
    }
    // A place that does not reach the disk only opens the next window in the default place.
    static_cast<void>(m_preferences->setValue(placeKey, numbers));
}

void MainWindowHost::reopenPlace()
{
    if (m_preferences == nullptr) {
        return;
    }
    const QStringList numbers = m_preferences->value(placeKey).toStringList();
    if (numbers.size() != 8) {
        return;
    }
    std::array<int, 8> values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        bool ok = false;
        values[i] = numbers[static_cast<qsizetype>(i)].toInt(&ok);
        if (!ok) {
            return;
        }
    }
    const QRect frame(values[0], values[1], values[2], values[3]);
    const QRect inside(values[4], values[5], values[6], values[7]);
    if (frame.isEmpty() || inside.isEmpty()) {
        return;
    }
    placeAt(frame, inside);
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
    showSheets();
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

void MainWindowHost::hideSheets()
{
    const QList<QDialog*> dialogs = m_window->findChildren<QDialog*>();
    // A dialog opened over a sheet goes first, so that no sheet is hidden under one of its own questions.
    for (auto dialog = dialogs.crbegin(); dialog != dialogs.crend(); ++dialog) {
        if ((*dialog)->isWindow() && (*dialog)->isVisible()) {
            m_hiddenSheets.prepend({*dialog, (*dialog)->frameGeometry().topLeft()});
            (*dialog)->hide();
        }
    }
}

void MainWindowHost::showSheets()
{
    for (const HiddenSheet& hidden : std::exchange(m_hiddenSheets, {})) {
        if (!hidden.sheet) {
            continue;
        }
        // Back where it stood over its window, which comes back where it stood too; a dialog not moved
        // would be centred anew on its window's inside, a title bar lower.
        hidden.sheet->move(hidden.frame);
        hidden.sheet->show();
    }
}

bool MainWindowHost::holdsSheets() const
{
    return std::any_of(m_hiddenSheets.cbegin(), m_hiddenSheets.cend(), [](const HiddenSheet& hidden) {
        return !hidden.sheet.isNull();
    });
}

bool MainWindowHost::eventFilter(QObject* watched, QEvent* event)
{
    if (m_window && watched == m_window.get() && event->type() == QEvent::Hide) {
        savePlace();
        // Minimised, the window is still shown and the window manager keeps its sheets with it.
        if (!m_window->isVisible()) {
            hideSheets();
        }
        m_release->start();
    }
    // A window the lock hid while it was minimised comes back minimised: its sheets come back once the person
    // restores it.
    if (m_window && watched == m_window.get() && event->type() == QEvent::WindowStateChange
        && m_window->isVisible() && !m_window->isMinimized()) {
        showSheets();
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
        m_askedDuringLock = true;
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
    if (after != AfterLock::shown) {
        m_askedDuringLock = false;
    }
    if (after == AfterLock::shown) {
        restorePlace();
        // Only the window the lock hid comes back; one asked for during the lock opens as usual.
        if (m_window && !std::exchange(m_askedDuringLock, false)) {
            m_window->markBackFromLock();
        }
        show();
    } else if (after == AfterLock::minimised) {
        make();
        m_window->showMinimized();
    }
}

void MainWindowHost::restorePlace()
{
    if (m_window == nullptr || m_window->windowHandle() == nullptr || !m_geometryBeforeLock.isValid()) {
        return;
    }
    placeAt(m_frameBeforeLock, m_geometryBeforeLock);
}

void MainWindowHost::placeAt(const QRect& frame, const QRect& geometry)
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.append(screen->availableGeometry());
    }
    const QRect placed = placeOnScreens(frame, areas);
    const QRect inside = geometry.translated(placed.topLeft() - frame.topLeft());
    // A hidden window is placed anew by the window manager when it shows, unless it asks for its place: a
    // geometry set on the native window, even the one it already has, is sent as the place the window asks.
    if (QWindow* handle = m_window->windowHandle()) {
        handle->setGeometry(inside);
    } else {
        m_window->setGeometry(inside);
    }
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
    return m_window && (m_window->hasSheet() || holdsSheets());
}
