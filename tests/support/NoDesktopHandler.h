#pragma once

#include <QApplication>
#include <QByteArray>
#include <QMessageBox>
#include <QTemporaryDir>

/// A desktop with no program for files and addresses, as a bare window manager has it: while it lives,
/// `PATH` holds no `xdg-open` and no browser is named in the environment.
class NoDesktopHandler
{
public:
    NoDesktopHandler()
        : m_path(qgetenv("PATH"))
        , m_browser(qgetenv("BROWSER"))
        , m_defaultBrowser(qgetenv("DEFAULT_BROWSER"))
    {
        qputenv("PATH", m_empty.path().toLocal8Bit());
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
    }

    ~NoDesktopHandler()
    {
        qputenv("PATH", m_path);
        restore("BROWSER", m_browser);
        restore("DEFAULT_BROWSER", m_defaultBrowser);
    }

    NoDesktopHandler(const NoDesktopHandler&) = delete;
    NoDesktopHandler& operator=(const NoDesktopHandler&) = delete;

    /// The message that says nothing could open a file or an address, while it is on screen.
    static QMessageBox* failure()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box != nullptr && box->objectName() == QLatin1String("desktopOpenFailure")
                && box->isVisible()) {
                return box;
            }
        }
        return nullptr;
    }

private:
    static void restore(const char* name, const QByteArray& value)
    {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }

    QTemporaryDir m_empty;
    QByteArray m_path;
    QByteArray m_browser;
    QByteArray m_defaultBrowser;
};
