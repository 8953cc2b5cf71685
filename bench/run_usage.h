// SPDX-FileCopyrightText: 2026 The Lorvane developers
// SPDX-License-Identifier: MIT

#pragma once
// What instruction counts cannot see: the context switches of the whole process over a
// benchmark's iterations (getrusage), and how many of its threads ran in them (/proc/self/task),
// given as the counters ctx_switches (per iteration) and threads_ran.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <dirent.h>

#include <cstdio>
#include <map>
#include <string>

namespace lorvane::bench {

class RunUsage {
public:
    RunUsage() : switches_(Switches()), tasks_(Tasks()) {}
    // Called once the iterations are over.
    void Report(benchmark::State& s) const
    {
        const long iterations = static_cast<long>(s.iterations());
        s.counters["ctx_switches"] = iterations > 0 ? static_cast<double>(Switches() - switches_) /
                                                          static_cast<double>(iterations)
                                                    : 0.0;
        // The thread that runs the benchmark, and each other that was switched in meanwhile.
        int ran = 1;
        const int self = static_cast<int>(gettid());
        for (const auto& [tid, count] : Tasks()) {
            const auto before = tasks_.find(tid);
            if (tid != self && (before == tasks_.end() || before->second != count))
                ++ran;
        }
        s.counters["threads_ran"] = ran;
    }

private:
    static long Switches()
    {
        rusage u{};
        getrusage(RUSAGE_SELF, &u);
        return u.ru_nvcsw + u.ru_nivcsw;
    }
    // Each thread's context switches so far, by its id.
    static std::map<int, long> Tasks()
    {
        std::map<int, long> out;
        DIR* dir = opendir("/proc/self/task");
        if (dir == nullptr)
            return out;
        while (const dirent* e = readdir(dir)) {
            if (e->d_name[0] == '.')
                continue;
            const std::string path = std::string("/proc/self/task/") + e->d_name + "/status";
            FILE* f = std::fopen(path.c_str(), "r");
            if (f == nullptr)
                continue;
            long total = 0;
            char line[256];
            while (std::fgets(line, sizeof line, f) != nullptr) {
                long n = 0;
                if (std::sscanf(line, "voluntary_ctxt_switches: %ld", &n) == 1 ||
                    std::sscanf(line, "nonvoluntary_ctxt_switches: %ld", &n) == 1)
                    total += n;
            }
            std::fclose(f);
            out[std::stoi(e->d_name)] = total;
        }
        closedir(dir);
        return out;
    }
    long switches_;
    std::map<int, long> tasks_;
};

} // namespace lorvane::bench
