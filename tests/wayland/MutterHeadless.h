#pragma once

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

/// GNOME's compositor with no screen of its own: mutter on its headless backend with two virtual monitors and
/// XWayland, on a session bus of its own, in a throw-away home whose GSettings are a keyfile the test writes
/// before the start. Keys come from mutter's remote-desktop interface, as from a keyboard at the machine.
class MutterHeadless
{
public:
    static constexpr int patienceMs = 30000;

    /// The programs these tests need: without them the tests are skipped, never passed.
    static QString missingTool()
    {
        for (const char* tool : {"mutter", "Xwayland", "dbus-daemon", "gsettings"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                return QString::fromLatin1(tool);
            }
        }
        return {};
    }

    /// The session's GSettings, in the keyfile format ("[org/gnome/mutter/wayland]" groups, GVariant values);
    /// to be written before `start`.
    bool writeSettings(const QByteArray& keyfile)
    {
        const QString folder = m_home.filePath(QStringLiteral("config/glib-2.0/settings"));
        QFile file(folder + QStringLiteral("/keyfile"));
        return QDir().mkpath(folder) && file.open(QIODevice::WriteOnly)
               && file.write(keyfile) == keyfile.size();
    }

    /// Starts the bus and the compositor; an empty answer means both run, anything else says what went wrong.
    QString start()
    {
        if (!m_home.isValid() || !QDir().mkpath(runtimePath())
            || !QFile::setPermissions(runtimePath(),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
            return QStringLiteral("no temporary folder");
        }
        m_bus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_bus.start(
            QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        if (!QTest::qWaitFor([this] { return m_bus.canReadLine() || m_bus.state() == QProcess::NotRunning; },
                             patienceMs)
            || !m_bus.canReadLine()) {
            return QStringLiteral("the session bus does not start");
        }
        m_busAddress = QString::fromUtf8(m_bus.readLine().trimmed());

        // The command mutter runs in its session says where its displays are, then lives as long as mutter.
        const QString tellDisplays =
            QStringLiteral("printf 'displays %s %s %s\\n' \"$DISPLAY\" \"$WAYLAND_DISPLAY\" \"$XAUTHORITY\"; "
                           "exec tail -f /dev/null --pid=$PPID >/dev/null 2>&1");
        m_mutter.setProcessEnvironment(baseEnvironment());
        m_mutter.setProcessChannelMode(QProcess::MergedChannels);
        m_mutter.start(QStringLiteral("mutter"),
                       {QStringLiteral("--headless"),
                        QStringLiteral("--wayland"),
                        QStringLiteral("--virtual-monitor"),
                        QStringLiteral("1280x720"),
                        QStringLiteral("--virtual-monitor"),
                        QStringLiteral("1024x768"),
                        QStringLiteral("--"),
                        QStringLiteral("sh"),
                        QStringLiteral("-c"),
                        tellDisplays});
        QByteArray said;
        const bool told = QTest::qWaitFor(
            [this, &said] {
                while (m_mutter.canReadLine()) {
                    const QByteArray line = m_mutter.readLine();
                    said += line;
                    const QList<QByteArray> parts = line.trimmed().split(' ');
                    if (parts.size() == 4 && parts[0] == "displays") {
                        m_display = QString::fromLocal8Bit(parts[1]);
                        m_waylandDisplay = QString::fromLocal8Bit(parts[2]);
                        m_xauthority = QString::fromLocal8Bit(parts[3]);
                        return true;
                    }
                }
                return m_mutter.state() == QProcess::NotRunning;
            },
            patienceMs);
        if (!told || m_display.isEmpty()) {
            return QStringLiteral("mutter does not start: ")
                   + QString::fromLocal8Bit(said + m_mutter.readAll());
        }
        return {};
    }

    ~MutterHeadless()
    {
        m_keyboard.reset();
        if (!m_connection.isEmpty()) {
            QDBusConnection::disconnectFromBus(m_connection);
        }
        for (QProcess* process : {&m_mutter, &m_bus}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(10000)) {
                    process->kill();
                    process->waitForFinished();
                }
            }
        }
    }

    /// The environment of a program in this session, as GNOME gives it (X programs go through XWayland).
    QProcessEnvironment sessionEnvironment() const
    {
        QProcessEnvironment environment = baseEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_display);
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
        environment.insert(QStringLiteral("XAUTHORITY"), m_xauthority);
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
        environment.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        return environment;
    }

    QString display() const { return m_display; }

    QString xauthority() const { return m_xauthority; }

    QString homePath() const { return m_home.path(); }

    /// Presses and lets go of `keysym`, or only presses or only lets go of it.
    bool key(unsigned keysym, bool press = true, bool release = true)
    {
        if (!m_keyboard && !openKeyboard()) {
            return false;
        }
        for (const bool pressed : {true, false}) {
            if ((pressed && !press) || (!pressed && !release)) {
                continue;
            }
            const QDBusMessage answer =
                m_keyboard->call(QStringLiteral("NotifyKeyboardKeysym"), keysym, pressed);
            if (answer.type() == QDBusMessage::ErrorMessage) {
                m_failure = answer.errorMessage();
                return false;
            }
        }
        return true;
    }

    /// Types plain ASCII letters, digits and spaces.
    bool type(const QString& text)
    {
        for (const QChar character : text) {
            if (!key(character.unicode())) {
                return false;
            }
        }
        return true;
    }

    /// What the last refused key or session said.
    QString failure() const { return m_failure; }

    /// What mutter said since it started, for a failing test to show.
    QString log() { return QString::fromLocal8Bit(m_mutter.readAll()); }

private:
    QString runtimePath() const { return m_home.filePath(QStringLiteral("runtime")); }

    QProcessEnvironment baseEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY",
                                 "WAYLAND_DISPLAY",
                                 "XAUTHORITY",
                                 "XDG_CURRENT_DESKTOP",
                                 "XDG_SESSION_TYPE",
                                 "SESSION_MANAGER"}) {
            environment.remove(QString::fromLatin1(name));
        }
        environment.insert(QStringLiteral("HOME"), m_home.filePath(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimePath());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_busAddress);
        return environment;
    }

    /// A remote-desktop session of mutter's; its keys are taken only from the connection that made it.
    bool openKeyboard()
    {
        m_connection = QUuid::createUuid().toString(QUuid::WithoutBraces);
        QDBusConnection bus = QDBusConnection::connectToBus(m_busAddress, m_connection);
        const QString service = QStringLiteral("org.gnome.Mutter.RemoteDesktop");
        QDBusInterface desktop(service, QStringLiteral("/org/gnome/Mutter/RemoteDesktop"), service, bus);
        const QDBusReply<QDBusObjectPath> session = desktop.call(QStringLiteral("CreateSession"));
        if (!session.isValid()) {
            m_failure = session.error().message();
            return false;
        }
        m_keyboard = std::make_unique<QDBusInterface>(
            service, session.value().path(), service + QStringLiteral(".Session"), bus);
        const QDBusMessage started = m_keyboard->call(QStringLiteral("Start"));
        if (started.type() == QDBusMessage::ErrorMessage) {
            m_failure = started.errorMessage();
            m_keyboard.reset();
            return false;
        }
        return true;
    }

    QTemporaryDir m_home;
    QProcess m_bus;
    QProcess m_mutter;
    QString m_busAddress;
    QString m_display;
    QString m_waylandDisplay;
    QString m_xauthority;
    QString m_connection;
    std::unique_ptr<QDBusInterface> m_keyboard;
    QString m_failure;
};
