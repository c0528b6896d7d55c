#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <unistd.h>

/// A wlroots compositor with no screen of its own: sway on its headless backend, in a runtime folder of its
/// own, with as many virtual outputs as asked. It refuses to run as root, so a test running as root starts it
/// as the unprivileged "nobody"; root may still connect to its sockets.
class SwayHeadless
{
public:
    static constexpr int patienceMs = 20000;

    /// The programs these tests drive: without them the tests are skipped, never passed.
    static QString missingTool()
    {
        for (const char* tool : {"sway", "swaymsg", "wtype"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
                return QString::fromLatin1(tool);
            }
        }
        return {};
    }

    /// Starts the compositor and gives it `outputs` outputs; an empty answer means it runs, anything else
    /// says what went wrong.
    QString start(int outputs)
    {
        if (!m_runtime.isValid()) {
            return QStringLiteral("no temporary folder");
        }
        const bool root = ::geteuid() == 0;
        if (root && ::chown(QFile::encodeName(m_runtime.path()).constData(), nobody, nobody) != 0) {
            return QStringLiteral("cannot hand the runtime folder to nobody");
        }
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile config(m_runtime.filePath(QStringLiteral("config")));
        if (!config.open(QIODevice::WriteOnly) || config.write("xwayland disable\n") < 0) {
            return QStringLiteral("cannot write the configuration");
        }
        config.close();
        config.setPermissions(QFile::ReadOwner | QFile::ReadOther);

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY", "SWAYSOCK"}) {
            environment.remove(QString::fromLatin1(name));
        }
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.insert(QStringLiteral("HOME"), m_runtime.path());
        environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
        environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
        environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
        m_sway.setProcessEnvironment(environment);
        m_sway.setProcessChannelMode(QProcess::MergedChannels);
        if (root) {
            m_sway.setChildProcessModifier([] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0) {
                    ::_exit(126);
                }
            });
        }
        m_sway.start(QStringLiteral("sway"), {QStringLiteral("-c"), config.fileName()});
        if (!m_sway.waitForStarted()) {
            return QStringLiteral("sway does not start: ") + m_sway.errorString();
        }
        const bool listening = QTest::qWaitFor(
            [this] {
                const QDir folder(m_runtime.path());
                m_display = folder.entryList({QStringLiteral("wayland-?")}, QDir::System).value(0);
                m_ipc = folder.entryList({QStringLiteral("sway-ipc.*.sock")}, QDir::System).value(0);
                return (!m_display.isEmpty() && !m_ipc.isEmpty()) || m_sway.state() == QProcess::NotRunning;
            },
            patienceMs);
        if (!listening || m_sway.state() == QProcess::NotRunning) {
            return QStringLiteral("sway is not listening: ") + QString::fromLocal8Bit(m_sway.readAll());
        }
        m_display = m_runtime.filePath(m_display);
        m_ipc = m_runtime.filePath(m_ipc);
        for (int made = 1; made < outputs; ++made) {
            if (!swaymsg({QStringLiteral("create_output")})) {
                return QStringLiteral("swaymsg create_output failed");
            }
        }
        return {};
    }

    ~SwayHeadless()
    {
        if (m_keyboard.state() != QProcess::NotRunning) {
            m_keyboard.kill();
            m_keyboard.waitForFinished();
        }
        if (m_sway.state() != QProcess::NotRunning) {
            m_sway.terminate();
            if (!m_sway.waitForFinished(5000)) {
                m_sway.kill();
                m_sway.waitForFinished();
            }
        }
    }

    /// The compositor's socket as an absolute path, as `WAYLAND_DISPLAY` may name it.
    QByteArray display() const { return QFile::encodeName(m_display); }

    bool swaymsg(const QStringList& arguments) { return run(QStringLiteral("swaymsg"), arguments); }

    /// Types through a virtual keyboard, as a person at the machine would: `wtype` arguments.
    bool wtype(const QStringList& arguments) { return run(QStringLiteral("wtype"), arguments); }

    /// Plugs in a virtual keyboard that stays until the compositor ends. The headless backend has no
    /// keyboard of its own, and a seat without one gives no client a keyboard, so no surface ever gets the
    /// keyboard's focus; a `wtype` alone would plug its keyboard in only for its own keys. The keyboard is
    /// `wtype` asleep: its key (a Shift, never reached) only gives it a keymap.
    bool holdKeyboard()
    {
        m_keyboard.setProcessEnvironment(clientEnvironment());
        m_keyboard.start(QStringLiteral("wtype"),
                         {QStringLiteral("-s"),
                          QString::number(10 * patienceMs),
                          QStringLiteral("-k"),
                          QStringLiteral("Shift_L")});
        return m_keyboard.waitForStarted();
    }

private:
    static constexpr uid_t nobody = 65534;

    QProcessEnvironment clientEnvironment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_display);
        environment.insert(QStringLiteral("SWAYSOCK"), m_ipc);
        return environment;
    }

    bool run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setProcessEnvironment(clientEnvironment());
        process.start(program, arguments);
        // Waited on the event loop: the lock's own client must go on answering the compositor meanwhile.
        const bool ended =
            QTest::qWaitFor([&process] { return process.state() == QProcess::NotRunning; }, patienceMs);
        return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QTemporaryDir m_runtime;
    QProcess m_sway;
    QProcess m_keyboard;
    QString m_display;
    QString m_ipc;
};
