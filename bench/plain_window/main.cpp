// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// The start-up floor with the program's window: the same controls, captions, fonts and places,
// each long caption squeezed by the factor the program squeezes it by, and no behaviour.

#include "plain_window.h"
#include "program_window_table.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    lorvane::bench::PlainWindow window(lorvane::bench::kProgramWindow,
                                       lorvane::bench::kProgramControls);
    window.Window().show();
    return QApplication::exec();
}
