// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

// Benchmarks on real widgets need one QApplication, headless unless told otherwise.

#include "bench_registry.h"

#include <QApplication>
#include <QByteArray>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication app(argc, argv);
    return lorvane::bench::RunBenchmarks(argc, argv);
}
