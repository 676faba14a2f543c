# A smoke run of every benchmark program of the project, in bench/ or beside the code, found by the library it
# links: each benchmark once on its smallest case, with KELVANE_BENCH_SMOKE set, a run of seconds that shows it
# still works, not a timing. A benchmark that ends in an error (SkipWithError) fails it as well. A benchmark with
# sizes, a fixed number of iterations or a least time of its own takes them through bench/SmokeRun.h; the others
# run once for a least time of nothing.
#
# Beside it, Benchmarks.<program>.WholeRun runs every case at every size to its end, as a user who measures runs it:
# minutes and gigabytes, so it carries the label whole-benchmark, which the test command leaves out
# (ctest -L whole-benchmark runs them). It fails when the program aborts; a case the machine cannot hold (a 3D scene
# the view refuses) is reported as skipped with its reason and fails nothing.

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
    set(test Benchmarks.${target}.SmokeRun)
    add_test(NAME ${test} COMMAND ${target} --benchmark_min_time=0)
    set_tests_properties(${test} PROPERTIES
      ENVIRONMENT "KELVANE_BENCH_SMOKE=1;QT_QPA_PLATFORM=offscreen" TIMEOUT ${smokeTimeout}
      FAIL_REGULAR_EXPRESSION "ERROR OCCURRED")
    if(KELVANE_SANITIZER_TEST_ENVIRONMENT)
      set_tests_properties(${test} PROPERTIES ENVIRONMENT_MODIFICATION "${KELVANE_SANITIZER_TEST_ENVIRONMENT}")
    endif()
    set(whole Benchmarks.${target}.WholeRun)
    add_test(NAME ${whole} COMMAND ${target} --benchmark_min_time=0)
    set_tests_properties(${whole} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT ${wholeTimeout} LABELS whole-benchmark RUN_SERIAL TRUE)
  endforeach()
endfunction()
