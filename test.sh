#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# Warnings fail the build. With --sanitize: the same in build-asan, under AddressSanitizer and
# UndefinedBehaviorSanitizer, where warnings are left as warnings (the sanitizers' instrumentation brings
# its own).
set -euo pipefail
cd "$(dirname "$0")"

buildFolder=build
configureOptions=()
case "${1:-}" in
  "") configureOptions=(-DKELVANE_WARNINGS_AS_ERRORS=ON) ;;
  --sanitize)
    buildFolder=build-asan
    configureOptions=(-DKELVANE_SANITIZE=ON)
    # Also read by the programs the build runs (kvregsvr registers each component).
    # intercept_tls_get_addr=0: see cmake/KelvaneSanitizers.cmake.
    export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:intercept_tls_get_addr=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export LSAN_OPTIONS="suppressions=$PWD/cmake/lsan-suppressions.txt:print_suppressions=0"
    ;;
  *)
    echo "usage: $0 [--sanitize]" >&2
    exit 2
    ;;
esac

# The compiler cache keys paths relative to this checkout and leaves the working folder out, so that a build in
# one clone (a developer's) fills the cache for another (CI's, which clones elsewhere). It takes a source's
# headers from the compiler's own list of them rather than running the preprocessor once more for each source
# it has not seen.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1

./setup.sh
cmake -S . -B "$buildFolder" -G Ninja "${configureOptions[@]}"
cmake --build "$buildFolder"
(cd "$buildFolder" && ctest --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --timeout 600 -LE whole-benchmark)
