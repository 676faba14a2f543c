#!/usr/bin/env bash
# ./run.sh's choice of the libraries to register, made again and again over the built program folder: it must
# name every component the build registers each time, however the processes it starts happen to be scheduled.
set -euo pipefail
sourceFolder=$1
buildFolder=$2
# shellcheck source=../../../../run.sh
source "$sourceFolder/run.sh"

first=$(componentLibraries "$buildFolder/bin")
requireEveryComponent "$buildFolder/bin" "$buildFolder/registered-components.txt" "$first"
for run in $(seq 2 30); do
  selected=$(componentLibraries "$buildFolder/bin")
  if [ "$selected" != "$first" ]; then
    echo "run $run selected other libraries:" >&2
    diff <(echo "$first") <(echo "$selected") >&2 || true
    exit 1
  fi
done
