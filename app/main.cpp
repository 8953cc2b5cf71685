// lorvane: one window, no command line, no files; it ends when the window closes.

#include "toolkit_boundary.h"
#include "window_icon.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName("io.github.lorvane.Lorvane");
    // The X11 window class, the menu entry's StartupWMClass, whatever the executable is called.
    QCoreApplication::setApplicationName("lorvane");
    QApplication::setWindowIcon(lorvane::ProgramIcon());
    lorvane::Form1Window window;
    window.show();
    return QApplication::exec();
}
