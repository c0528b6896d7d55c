/*
 * Finds the application whose window is in front by asking the X server, and falls back step by
 * step when an answer is missing. The active window gives a process id and a class; the class is
 * looked up among the desktop entries first, and the process's start-up environment is read only
 * when that finds nothing. Class lookups fill two caches that last as long as the object, so
 * entries installed later are not noticed. Without an X11 display the answer is empty, while a
 * window that matches no entry is still reported, with an empty id.
 */
#include "platform/linux/X11ForegroundApps.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <unistd.h>

// Xlib last: its macros clash with Qt's headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Null before the application object exists and when Qt runs on another platform. The connection
// belongs to Qt, so callers must not close it.
Display* x11Display()
{
    auto* x11 = qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->display();
}

/// The first 32-bit item of a window's property; nothing when it is missing.
std::optional<unsigned long> cardinal(Display* display, ::Window window, const char* name, Atom type)
{
    const Atom property = XInternAtom(display, name, False);
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(
        display, window, property, 0, 1, False, type, &actualType, &format, &count, &after, &data);
    std::optional<unsigned long> value;
    // A property of another type still returns Success but with no items, so the count has to be
    // checked too.
    if (status == Success && data != nullptr && format == 32 && count == 1) {
        // Xlib hands 32-bit items back as longs.
        value = *reinterpret_cast<unsigned long*>(static_cast<void*>(data));
    }
    // Xlib may allocate a buffer even for an answer rejected above, so it is freed whatever the
    // outcome.
    if (data != nullptr) {
        XFree(data);
    }
    return value;
}

// Two empty names do not match; otherwise an entry without a StartupWMClass would claim a window
// whose class or instance is empty.
bool sameName(const QString& a, const QString& b)
{
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

/// One variable of a process's start-up environment; empty when missing or unreadable.
QString environmentOf(qint64 pid, const QByteArray& name)
{
    QFile file(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    // The equals sign keeps GIO_LAUNCHED_DESKTOP_FILE from matching the longer
    // GIO_LAUNCHED_DESKTOP_FILE_PID.
    const QByteArray prefix = name + '=';
    for (const QByteArray& item : file.readAll().split('\0')) {
        if (item.startsWith(prefix)) {
            return QString::fromLocal8Bit(item.mid(prefix.size()));
        }
    }
    return {};
}

}  // namespace

X11ForegroundApps::X11ForegroundApps(QString ownID, DesktopEntries entries)
    : m_ownID(std::move(ownID))
    , m_entries(std::move(entries))
{}

bool X11ForegroundApps::canTell() const
{
    return x11Display() != nullptr;
}

std::optional<ForegroundApp> X11ForegroundApps::frontmost()
{
    Display* display = x11Display();
    if (display == nullptr) {
        return std::nullopt;
    }
    const std::optional<unsigned long> active =
        cardinal(display, XDefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    if (!active || *active == 0) {
        return std::nullopt;
    }
    const auto window = static_cast<::Window>(*active);
    const std::optional<unsigned long> pid = cardinal(display, window, "_NET_WM_PID", XA_CARDINAL);
    if (pid && static_cast<pid_t>(*pid) == getpid()) {
        return ForegroundApp{m_ownID, QGuiApplication::applicationDisplayName()};
    }
    QString instance;
    QString className;
    XClassHint hint{nullptr, nullptr};
    if (XGetClassHint(display, window, &hint) != 0) {
        instance = QString::fromLocal8Bit(hint.res_name);
        className = QString::fromLocal8Bit(hint.res_class);
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    std::optional<DesktopEntry> entry = entryForClass(instance, className);
    if (!entry && pid) {
        entry = entryForProcess(static_cast<qint64>(*pid));
    }
    if (entry) {
        return ForegroundApp{entry->id, entry->name.isEmpty() ? className : entry->name};
    }
    // A window that no entry claims is still an application in front, one without an id.
    return ForegroundApp{QString(), className};
}

std::optional<DesktopEntry> X11ForegroundApps::entryForClass(const QString& instance,
                                                             const QString& className)
{
    if (instance.isEmpty() && className.isEmpty()) {
        return std::nullopt;
    }
    // The separator keeps pairs apart: "ab" with "c" and "a" with "bc" would otherwise share one
    // key.
    const QString key = instance + QLatin1Char('\n') + className;
    if (const auto known = m_byClass.find(key); known != m_byClass.end()) {
        return known->second;
    }
    if (!m_all) {
        m_all = m_entries.all();
    }
    // Two passes, so that a StartupWMClass match anywhere in the list wins over an id match that
    // comes earlier.
    std::optional<DesktopEntry> found;
    for (const DesktopEntry& entry : *m_all) {
        if (sameName(entry.startupWMClass, className) || sameName(entry.startupWMClass, instance)) {
            found = entry;
            break;
        }
    }
    if (!found) {
        for (const DesktopEntry& entry : *m_all) {
            if (sameName(entry.id, className) || sameName(entry.id, instance)) {
                found = entry;
                break;
            }
        }
    }
    // A miss is stored as well, so an unknown class does not scan every entry again at the next
    // poll.
    m_byClass.emplace(key, found);
    return found;
}

std::optional<DesktopEntry> X11ForegroundApps::entryForProcess(qint64 pid) const
{
    // The launcher's mark is inherited by children; it names this process only when its pid says so.
    const QString file = environmentOf(pid, "GIO_LAUNCHED_DESKTOP_FILE");
    // If process 4242 was launched and started 4300, both carry 4242 here, and 4300 is turned
    // down.
    if (file.isEmpty() || environmentOf(pid, "GIO_LAUNCHED_DESKTOP_FILE_PID") != QString::number(pid)) {
        return std::nullopt;
    }
    QString id = QFileInfo(file).fileName();
    if (!id.endsWith(QLatin1String(".desktop"))) {
        return std::nullopt;
    }
    // Drops the eight characters of ".desktop", checked above: "org.example.desktop" becomes
    // "org.example".
    id.chop(8);
    return DesktopEntries::read(file, id);
}
