#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# With --sanitize: the same in build-asan, under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"

buildFolder=build
configureOptions=()
case "${1:-}" in
  "") ;;
  --sanitize)
    buildFolder=build-asan
    configureOptions=(-DKELVANE_SANITIZE=ON)
    # Also read by the programs the build runs (kvregsvr registers each component).
    export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1
    export UBSAN_OPTIONS=print_stacktrace=1
    export LSAN_OPTIONS="suppressions=$PWD/cmake/lsan-suppressions.txt:print_suppressions=0"
    ;;
  *)
    echo "usage: $0 [--sanitize]" >&2
    exit 2
    ;;
esac

./setup.sh
cmake -S . -B "$buildFolder" -G Ninja "${configureOptions[@]}"
cmake --build "$buildFolder"
cd "$buildFolder"
ctest --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --timeout 600
