// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// Waiting, with events delivered, until a condition holds or a bound in milliseconds has passed,
// then checking it as QVERIFY and QCOMPARE do. In place of QTRY_*: Qt 6.8's narrow the bound's
// milliseconds to int inside the macro, which -Wconversion reports in every file using them.

#include <QTest>

#define LORVANE_TRY_VERIFY2(expr, message, ms)                                                     \
    do {                                                                                           \
        static_cast<void>(QTest::qWaitFor([&] { return static_cast<bool>(expr); }, ms));           \
        QVERIFY2(expr, message);                                                                   \
    } while (false)

#define LORVANE_TRY_VERIFY(expr, ms)                                                               \
    do {                                                                                           \
        static_cast<void>(QTest::qWaitFor([&] { return static_cast<bool>(expr); }, ms));           \
        QVERIFY(expr);                                                                             \
    } while (false)

#define LORVANE_TRY_COMPARE(actual, expected, ms)                                                  \
    do {                                                                                           \
        static_cast<void>(QTest::qWaitFor([&] { return (actual) == (expected); }, ms));            \
        QCOMPARE(actual, expected);                                                                \
    } while (false)
