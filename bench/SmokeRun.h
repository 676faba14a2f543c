#pragma once
// CI runs every benchmark once on its smallest case, with KELVANE_BENCH_SMOKE set, so that one that aborts or
// throws fails the tests: a run of seconds that shows each still works, not a timing. The benchmarks take their
// sizes and iteration counts through here.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace kelvane_bench {

inline bool IsSmokeRun()
{
    static const bool smoke = std::getenv("KELVANE_BENCH_SMOKE") != nullptr;
    return smoke;
}

// The size of a benchmark with one case: size in a timing, smokeSize in the smoke run.
inline int CaseSize(int size, int smokeSize)
{
    return IsSmokeRun() ? smokeSize : size;
}

// The sizes, smallest first, a benchmark runs on: all of them in a timing; in the smoke run the smallest, or
// smokeSize where even that takes long.
inline void Sizes(benchmark::internal::Benchmark* benchmark, std::initializer_list<std::int64_t> sizes,
                  std::int64_t smokeSize = 0)
{
    if (IsSmokeRun()) {
        benchmark->Arg(smokeSize > 0 ? smokeSize : *sizes.begin());
        return;
    }
    for (const std::int64_t size : sizes)
        benchmark->Arg(size);
}

// A benchmark's fixed number of iterations: one in the smoke run.
inline std::int64_t Iterations(std::int64_t iterations)
{
    return IsSmokeRun() ? 1 : iterations;
}

// A benchmark's own least running time in seconds: the least there is in the smoke run, which runs once.
inline double MinTime(double seconds)
{
    return IsSmokeRun() ? 1e-9 : seconds;
}

} // namespace kelvane_bench
