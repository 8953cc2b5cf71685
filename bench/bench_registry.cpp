// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#include "bench_registry.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace lorvane::bench {

namespace {

// Collects name and body pairs as registrars are constructed; RunBenchmarks later hands them to
// Google Benchmark, with a fixed iteration count if the command line gives one.
struct Entry {
    std::string name;
    Body body;
};

// A function-local static is built on first use, so registrars in other source files can append
// during static initialisation, whatever their order.
std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

} // namespace

Registrar::Registrar(const char* name, Body body)
{
    Entries().push_back({name, std::move(body)});
}

int RunBenchmarks(int argc, char* argv[])
{
    constexpr const char* option = "--lorvane_iterations=";
    long iterations = 0;
    int kept = 0;
    for (int i = 0; i < argc; ++i) {
        // Taken out of argv, or ReportUnrecognizedArguments would reject it below; the last one
        // given wins.
        if (i > 0 && std::strncmp(argv[i], option, std::strlen(option)) == 0)
            iterations = std::strtol(argv[i] + std::strlen(option), nullptr, 10);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    for (const Entry& e : Entries()) {
        auto* b = benchmark::RegisterBenchmark(e.name.c_str(), e.body);
        b->Unit(benchmark::kMicrosecond);
        // Zero, also what strtol gives for text without a number, leaves the count to the library.
        if (iterations > 0)
            b->Iterations(iterations);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace lorvane::bench
