#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs each over its seeds in fuzz/corpus/<target> for the
# given seconds (default 3; a campaign runs longer, e.g. `fuzz/run.sh 600`). The seeds in the tree stay as they
# are: each run mutates a copy. (The tests replay the seeds themselves in the ordinary build.) Findings are
# written to build-fuzz/findings; any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-3}
findings=$PWD/build-fuzz/findings

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DKELVANE_FUZZ=ON >/dev/null
cmake --build build-fuzz --target KelvaneFuzzTargets

# The targets load components with thread-local data; the runtime's __tls_get_addr interception misreads some of
# those blocks and the leak check at exit then dies scanning them, as in the sanitizer build of the tests.
export ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0
# Leaks inside Coin's reader and Qt's offscreen platform plugin, which no target can mend, are passed over by name
# (fuzz/LeakSuppressions.supp).
export LSAN_OPTIONS=suppressions=$PWD/fuzz/LeakSuppressions.supp
export UBSAN_OPTIONS=print_stacktrace=1
mkdir -p "$findings"
failed=()
for seeds in fuzz/corpus/*/; do
  target=$(basename "$seeds")
  work=$(mktemp -d)
  cp -R "$seeds". "$work"
  echo "fuzz: $target for ${seconds}s"
  # A fixed seed makes a short run repeat the same inputs, so CI fails only on a change, not on luck.
  if ! build-fuzz/bin/"fuzz_$target" -seed=1 -max_total_time="$seconds" -close_fd_mask=1 \
      -artifact_prefix="$findings/$target-" "$work" >"$findings/$target.log" 2>&1; then
    failed+=("$target")
    tail -n 40 "$findings/$target.log"
  fi
  rm -rf "$work"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (inputs in $findings)" >&2
  exit 1
fi
