#include "app/X11ForegroundApps.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

Display* display()
{
    auto* x11 = qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 == nullptr ? nullptr : x11->display();
}

std::optional<Window> activeWindow(Display* dpy)
{
    const Atom active = XInternAtom(dpy, "_NET_ACTIVE_WINDOW", True);
    if (active == None) {
        return std::nullopt;
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(dpy,
                                          XDefaultRootWindow(dpy),
                                          active,
                                          0,
                                          1,
                                          False,
                                          AnyPropertyType,
                                          &type,
                                          &format,
                                          &count,
                                          &after,
                                          &data);
    std::optional<Window> window;
    if (status == Success && data != nullptr && format == 32 && count == 1) {
        const Window found = *reinterpret_cast<Window*>(data);
        if (found != None) {
            window = found;
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return window;
}

/// The window's class and instance names; nothing when it has no class hint.
std::optional<std::pair<QString, QString>> classOf(Display* dpy, Window window)
{
    XClassHint hint{};
    if (XGetClassHint(dpy, window, &hint) == 0) {
        return std::nullopt;
    }
    std::pair<QString, QString> names{QString::fromLocal8Bit(hint.res_class),
                                      QString::fromLocal8Bit(hint.res_name)};
    if (hint.res_class != nullptr) {
        XFree(hint.res_class);
    }
    if (hint.res_name != nullptr) {
        XFree(hint.res_name);
    }
    if (names.first.isEmpty()) {
        return std::nullopt;
    }
    return names;
}

/// The unlocalised "StartupWMClass" and "Name" of a desktop entry's main group.
std::pair<QString, QString> entryFields(const QString& path)
{
    QFile file(path);
    std::pair<QString, QString> fields;
    if (!file.open(QIODevice::ReadOnly)) {
        return fields;
    }
    bool inMain = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMain = line == QLatin1String("[Desktop Entry]");
        } else if (inMain && line.startsWith(QLatin1String("StartupWMClass="))) {
            fields.first = line.mid(15).trimmed();
        } else if (inMain && line.startsWith(QLatin1String("Name="))) {
            fields.second = line.mid(5).trimmed();
        }
    }
    return fields;
}

}  // namespace

std::optional<ForegroundApp> X11ForegroundApps::frontmost()
{
    Display* dpy = display();
    if (dpy == nullptr) {
        return std::nullopt;
    }
    const std::optional<Window> window = activeWindow(dpy);
    if (!window) {
        return std::nullopt;
    }
    const auto names = classOf(dpy, *window);
    if (!names) {
        return std::nullopt;
    }
    const QString key = names->first + QLatin1Char('\n') + names->second;
    auto known = m_known.constFind(key);
    if (known == m_known.constEnd()) {
        known = m_known.insert(key, lookUp(names->first, names->second));
    }
    return *known;
}

ForegroundApp X11ForegroundApps::lookUp(const QString& windowClass, const QString& windowInstance) const
{
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString& folder : folders) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList({QStringLiteral("*.desktop")}, QDir::Files)) {
            const QString id = file.chopped(8);
            const auto [wmClass, name] = entryFields(dir.filePath(file));
            const bool matches = wmClass.compare(windowClass, Qt::CaseInsensitive) == 0
                                 || id.compare(windowClass, Qt::CaseInsensitive) == 0
                                 || id.compare(windowInstance, Qt::CaseInsensitive) == 0;
            if (matches) {
                return ForegroundApp{id, name.isEmpty() ? windowClass : name};
            }
        }
    }
    return ForegroundApp{windowClass.toLower(), windowClass};
}
