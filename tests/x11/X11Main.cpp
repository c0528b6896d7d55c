#include <cstdio>

#include <QApplication>
#include <QFile>

#include <gmock/gmock.h>
#include <time.h>

// These tests need a real X server: the one start-xorg recorded in $ZELMAR_X11_STATE, else $DISPLAY. With
// neither they fail, so a machine that cannot start the server never passes them by skipping.
int main(int argc, char** argv)
{
    qputenv("TZ", "Pacific/Chatham");
    tzset();

    const QString statePath = qEnvironmentVariable("ZELMAR_X11_STATE");
    if (!statePath.isEmpty()) {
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
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "No X server: neither ZELMAR_X11_STATE nor DISPLAY is set\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        std::fprintf(stderr, "No X server: Qt runs on %s\n", qPrintable(QGuiApplication::platformName()));
        return 1;
    }
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
