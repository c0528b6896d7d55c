#include <cstdio>

#include <QApplication>
#include <QFile>

#include <gmock/gmock.h>
#include <time.h>

#include "XConnection.h"

// The X11 tests need a real X server: the one start-xorg recorded in $ZELMAR_X11_STATE, else $DISPLAY. With
// neither they fail, so a machine that cannot start the server never passes them by skipping.
int main(int argc, char** argv)
{
    qputenv("TZ", "Pacific/Chatham");
    tzset();

    // The same suite also runs once on Qt's offscreen platform, for what the windows do with no X server.
    const bool offscreen = qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QStringLiteral("offscreen"));
    const QString statePath = qEnvironmentVariable("ZELMAR_X11_STATE");
    if (!offscreen && !statePath.isEmpty()) {
        QFile state(statePath);
        if (!state.open(QIODevice::ReadOnly)) {
            std::fprintf(
                stderr, "No X server: %s is missing (did start-xorg fail?)\n", qPrintable(statePath));
            return 1;
        }
        while (!state.atEnd()) {
            const QByteArray line = state.readLine().trimmed();
            if (line.startsWith("DISPLAY=")) {
                qputenv("DISPLAY", line.mid(8));
            }
        }
    }
    if (!offscreen && qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "No X server: neither ZELMAR_X11_STATE nor DISPLAY is set\n");
        return 1;
    }
    if (!offscreen) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        // Qt gives up at once when the server takes no client: wait until it does.
        Display* probe = openXConnection();
        if (probe == nullptr) {
            std::fprintf(stderr, "No X server: %s takes no connection\n", qgetenv("DISPLAY").constData());
            return 1;
        }
        XCloseDisplay(probe);
    }

    QApplication app(argc, argv);
    if (!offscreen && QGuiApplication::platformName() != QStringLiteral("xcb")) {
        std::fprintf(stderr, "No X server: Qt runs on %s\n", qPrintable(QGuiApplication::platformName()));
        return 1;
    }
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
