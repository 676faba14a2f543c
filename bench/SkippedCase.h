#pragma once
// A case a benchmark does not measure because the program or the machine refuses it (a 3D scene the view will not
// build in the memory it may have) is skipped, not failed: its label reads "skipped: " and the reason in the
// program's own words, and its counter "skipped" is 1, so a whole run reports it and passes. SkipWithError is
// kept for a benchmark that finds the work wrong, and fails the run (cmake/KelvaneBenchmarks.cmake).
//
// Google Benchmark 1.7 stops a case early only through its error: a skipped case runs its iterations out without
// the work (the case's loop goes on to its next iteration, a case of a fixed single iteration ends there) and
// reports no figures of its own.

#include <benchmark/benchmark.h>

#include <string>

namespace kelvane_bench {

inline void SkipCase(benchmark::State& state, const std::string& reason)
{
    state.SetLabel("skipped: " + reason);
    state.counters["skipped"] = 1;
}

} // namespace kelvane_bench
