// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// The benchmarks register here rather than with BENCHMARK, so that the runner can give them all
// a fixed iteration count (--lorvane_iterations=N, for the instruction counts) where Google
// Benchmark would otherwise choose it by time.

#include <benchmark/benchmark.h>

#include <functional>

namespace lorvane::bench {

using Body = std::function<void(benchmark::State&)>;

struct Registrar {
    Registrar(const char* name, Body body);
};

// Initialises Google Benchmark with the arguments it knows and runs what is registered.
int RunBenchmarks(int argc, char* argv[]);

} // namespace lorvane::bench

#define LORVANE_BENCH_CAT2(a, b) a##b
#define LORVANE_BENCH_CAT(a, b) LORVANE_BENCH_CAT2(a, b)
// LORVANE_BENCHMARK("name", callable taking benchmark::State&)
#define LORVANE_BENCHMARK(name, ...)                                                               \
    static const ::lorvane::bench::Registrar LORVANE_BENCH_CAT(lorvaneBench,                       \
                                                               __COUNTER__)(name, __VA_ARGS__)
