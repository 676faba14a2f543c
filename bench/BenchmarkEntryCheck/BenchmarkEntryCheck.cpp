// Measures nothing: the two outcomes of a benchmark that its CTest entries tell apart, run through the same
// kelvane_add_benchmark_test as every benchmark's smoke and whole runs. A case that finds its work wrong reports an
// error, which must fail its entry although the program ends with status 0; a case refused as the benchmarks
// refuse a size the machine cannot hold is skipped with its reason and must pass.

#include "bench/SkippedCase.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FindsItsWorkWrong(benchmark::State& state)
{
    for (auto _ : state) {
        state.SkipWithError("the work gave a wrong result");
        break;
    }
}

void BM_RefusesItsSize(benchmark::State& state)
{
    for (auto _ : state)
        kelvane_bench::SkipCase(state, "the machine cannot hold this size");
}

} // namespace

BENCHMARK(BM_FindsItsWorkWrong)->Iterations(1);
BENCHMARK(BM_RefusesItsSize)->Iterations(1);
BENCHMARK_MAIN();
