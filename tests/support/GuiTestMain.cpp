#include <QGuiApplication>

#include <gmock/gmock.h>
#include <time.h>

int main(int argc, char** argv)
{
    // A zone with a 45-minute offset and its own DST dates makes any accidental use of local time show up.
    qputenv("TZ", "Pacific/Chatham");
    tzset();
    qputenv("QT_QPA_PLATFORM", "offscreen");

    // Fonts, colours and images need the GUI application object.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
