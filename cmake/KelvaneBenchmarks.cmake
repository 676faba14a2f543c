# A smoke run of every benchmark program of the project, in bench/ or beside the code, found by the library it
# links: each benchmark once on its smallest case, with KELVANE_BENCH_SMOKE set, a run of seconds that shows it
# still works, not a timing. A benchmark with sizes, a fixed number of iterations or a least time of its own takes
# them through bench/SmokeRun.h; the others run once for a least time of nothing.
#
# Beside it, Benchmarks.<program>.WholeRun runs every case at every size to its end, as a user who measures runs it:
# minutes and gigabytes, so it carries the label whole-benchmark, which the test command leaves out
# (ctest -L whole-benchmark runs them).
#
# Both fail as kelvane_add_benchmark_test says: on an abort, and on a benchmark that reports an error. A case the
# machine cannot hold (a 3D scene the view refuses) is skipped with its reason (bench/SkippedCase.h) and fails
# nothing. A program that only shows how the entries judge, and measures nothing, sets the target property
# KELVANE_BENCHMARK_ENTRY_CHECK and gets no entries here.

# kelvane_add_benchmark_test(<test> <program> <argument>...): a CTest entry that runs a benchmark program. It fails
# when the program ends with an error status, and when any of its benchmarks reports an error (SkipWithError, which
# Google Benchmark's console reporter prints as "ERROR OCCURRED" and which leaves the status 0): a benchmark that
# finds its program's work wrong fails the run, whole or smoke.
function(kelvane_add_benchmark_test test program)
  add_test(NAME ${test} COMMAND ${program} ${ARGN})
  set_tests_properties(${test} PROPERTIES FAIL_REGULAR_EXPRESSION "ERROR OCCURRED")
endfunction()

function(kelvane_add_benchmark_smoke_runs)
  _kelvane_collect_targets(${CMAKE_SOURCE_DIR} targets)
  kelvane_test_timeout(smokeTimeout 600)
  kelvane_test_timeout(wholeTimeout 7200)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(NOT type STREQUAL "EXECUTABLE" OR NOT "benchmark::benchmark" IN_LIST libraries)
      continue()
    endif()
    get_target_property(entryCheck ${target} KELVANE_BENCHMARK_ENTRY_CHECK)
    if(entryCheck)
      continue()
    endif()
    set(test Benchmarks.${target}.SmokeRun)
    kelvane_add_benchmark_test(${test} ${target} --benchmark_min_time=0)
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "KELVANE_BENCH_SMOKE=1;QT_QPA_PLATFORM=offscreen" TIMEOUT ${smokeTimeout})
    if(KELVANE_SANITIZER_TEST_ENVIRONMENT)
      set_tests_properties(${test} PROPERTIES ENVIRONMENT_MODIFICATION "${KELVANE_SANITIZER_TEST_ENVIRONMENT}")
    endif()
    set(whole Benchmarks.${target}.WholeRun)
    kelvane_add_benchmark_test(${whole} ${target} --benchmark_min_time=0)
    set_tests_properties(${whole} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${wholeTimeout} LABELS whole-benchmark RUN_SERIAL TRUE)
  endforeach()
endfunction()
