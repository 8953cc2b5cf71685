// lorvane: one window, no command line, no files; it ends when the window closes.

#include "toolkit_boundary.h"

#include <QApplication>
#include <QIcon>

#include <array>

int main(int argc, char* argv[])
{
    // No argument reaches Qt, which would take -geometry, -stylesheet, -platformpluginpath and
    // the like from them: the program has no command line. Qt keeps a reference to both.
    static std::array<char, 8> fallbackName{"lorvane"};
    int qtArgc = 1;
    std::array<char*, 2> qtArgv{argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName.data(),
                                nullptr};
    QApplication app(qtArgc, qtArgv.data());
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName("io.github.lorvane.Lorvane");
    QApplication::setWindowIcon(QIcon::fromTheme("io.github.lorvane.Lorvane"));
    lorvane::Form1Window window;
    window.show();
    return QApplication::exec();
}
