#include <QApplication>
#include <QStyleFactory>

#include <gmock/gmock.h>
#include <time.h>

#include "app/views/kit/AppStyle.h"

int main(int argc, char** argv)
{
    // A zone with a 45-minute offset and its own DST dates makes any accidental use of local time show up.
    qputenv("TZ", "Pacific/Chatham");
    tzset();
    qputenv("QT_QPA_PLATFORM", "offscreen");

    // Widgets need the widget application object; the style is fixed so that screenshots do not vary by
    // desktop.
    QApplication app(argc, argv);
    QApplication::setStyle(new AppStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
