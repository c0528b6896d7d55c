// The smallest Qt Widgets program that shows a window: the reference the application's memory and CPU use
// are measured against.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Zelmar"));
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
