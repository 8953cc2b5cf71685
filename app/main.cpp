// lorvane: one window, no command line, no files; it ends when the window closes.

#include "toolkit_boundary.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    lorvane::Form1Window window;
    window.show();
    return QApplication::exec();
}
