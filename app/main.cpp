// lorvane: one window, no command line, no files; it ends when the window closes.

#include "toolkit_boundary.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName("io.github.lorvane.Lorvane");
    QApplication::setWindowIcon(QIcon::fromTheme("io.github.lorvane.Lorvane"));
    lorvane::Form1Window window;
    window.show();
    return QApplication::exec();
}
