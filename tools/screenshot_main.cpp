// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Draws a few curves in the real window, headless, and saves what the window shows.
// Usage: lorvane_screenshot OUTPUT.png (run with QT_QPA_PLATFORM=offscreen).

#include "toolkit_boundary.h"

#include <QApplication>
#include <QPixmap>

#include <iostream>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: lorvane_screenshot OUTPUT.png\n";
        return 2;
    }
    lorvane::Form1Window window;
    window.show();
    QApplication::processEvents();

    window.TXT(0)->setText("2");
    window.TXT(1)->setText("1.5");
    window.BTN(2)->click();  // focal conic
    window.OPT(3)->click();  // green
    window.BTN(11)->click(); // constant-product oval
    window.OPT(2)->click();  // blue
    window.BTN(6)->click();  // lemniscate family
    QApplication::processEvents();

    if (!window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::cerr << "cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
