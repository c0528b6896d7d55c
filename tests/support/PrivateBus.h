#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

/// A D-Bus daemon of the test's own, with nothing on it but the stand-in services the test puts there.
///
/// Stand-ins run on a thread of their own, so that a backend may make blocking calls from the test's
/// thread and still be answered. Each service gets its own connection, as a separate program would.
class PrivateBus
{
public:
    PrivateBus()
    {
        m_services.start();
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty() || !m_folder.isValid()) {
            return;
        }
        // A bus of our own rules: no service may be started on demand, whatever the machine has installed.
        const QString config = m_folder.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            return;
        }
        file.write(QStringLiteral(
                       "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\" "
                       "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                       "<busconfig><type>session</type><listen>unix:dir=%1</listen>"
                       "<auth>EXTERNAL</auth><policy context=\"default\">"
                       "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                       "<allow own=\"*\"/></policy></busconfig>\n")
                       .arg(m_folder.path())
                       .toUtf8());
        file.close();
        m_daemon.start(daemon,
                       {QStringLiteral("--config-file=") + config,
                        QStringLiteral("--nofork"),
                        QStringLiteral("--nopidfile"),
                        QStringLiteral("--print-address=1")});
        if (!m_daemon.waitForStarted() || !m_daemon.waitForReadyRead(10000)) {
            return;
        }
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
    }

    ~PrivateBus()
    {
        // When a connection closes, Qt's D-Bus thread detaches it from every object still exported or
        // hooked on it; an object deleted at that moment on another thread is touched after its end. So the
        // stand-ins go first, on their own thread and while their connections are open (each deletion waits
        // until the D-Bus thread has forgotten the object); only then are the connections closed.
        for (const auto& [connection, path] : m_exported) {
            QDBusConnection(connection).unregisterObject(path);
        }
        for (std::unique_ptr<QObject>& standIn : m_standIns) {
            standIn.release()->deleteLater();
        }
        // A finishing thread deletes what was left to it.
        m_services.quit();
        m_services.wait();
        for (const QString& name : m_connections) {
            QDBusConnection::disconnectFromBus(name);
        }
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }

    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool isRunning() const { return !m_address.isEmpty(); }

    /// A new connection to the bus, as a client program has. Qt shares connections by name within the
    /// process, so the name is made this bus's own: two buses in one test never share a connection.
    QDBusConnection connect(const QString& name) { return open(m_address + u' ' + name); }

    /// Puts `standIn` on the bus under `service` at `path`, with its public slots, signals and properties,
    /// on the one connection that owns `service`; returns the stand-in, or null when the bus refused it.
    template <typename T>
    T* serve(std::unique_ptr<T> standIn, const QString& service, const QString& path)
    {
        T* object = standIn.get();
        const QString name = connectionName(service);
        const bool known = std::find(m_connections.begin(), m_connections.end(), name) != m_connections.end();
        QDBusConnection bus = open(name);
        // Exporting gives the object a helper child, made on this thread: the move to the service thread
        // comes after, so that it takes the child along.
        const bool exported =
            bus.registerObject(path,
                               object,
                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals
                                   | QDBusConnection::ExportAllProperties);
        object->moveToThread(&m_services);
        const bool ok = exported && (known || bus.registerService(service));
        m_standIns.push_back(std::move(standIn));
        m_exported.emplace_back(name, path);
        return ok ? object : nullptr;
    }

    /// Sends a signal from the connection that owns `service`, as that service would.
    bool emitSignal(const QString& service,
                    const QString& path,
                    const QString& interface,
                    const QString& name,
                    const QVariantList& arguments)
    {
        QDBusMessage message = QDBusMessage::createSignal(path, interface, name);
        message.setArguments(arguments);
        return QDBusConnection(connectionName(service)).send(message);
    }

    /// Sends `PropertiesChanged` for `interface` at `path`.
    bool emitPropertiesChanged(const QString& service,
                               const QString& path,
                               const QString& interface,
                               const QVariantMap& changed)
    {
        return emitSignal(service,
                          path,
                          QStringLiteral("org.freedesktop.DBus.Properties"),
                          QStringLiteral("PropertiesChanged"),
                          {interface, changed, QStringList()});
    }

private:
    /// The connection of that name to this bus, opened on first use.
    QDBusConnection open(const QString& name)
    {
        if (std::find(m_connections.begin(), m_connections.end(), name) == m_connections.end()) {
            m_connections.push_back(name);
        }
        return QDBusConnection::connectToBus(m_address, name);
    }

    QString connectionName(const QString& service) const
    {
        return m_address + QStringLiteral(" stand-in ") + service;
    }

    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
    QThread m_services;
    std::vector<QString> m_connections;
    std::vector<std::pair<QString, QString>> m_exported;
    std::vector<std::unique_ptr<QObject>> m_standIns;
};

#define ZELMAR_REQUIRE_BUS(bus)                                                                              \
    if (!(bus).isRunning()) {                                                                                \
        GTEST_SKIP() << "dbus-daemon is not available";                                                      \
    }
