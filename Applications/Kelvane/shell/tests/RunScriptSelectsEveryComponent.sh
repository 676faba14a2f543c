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

# A program folder that lacks a component of the build's list is refused, naming it.
partial=$(mktemp -d)
trap 'rm -rf "$partial"' EXIT
mkdir "$partial/bin"
while IFS= read -r library; do
  case "$(basename "$library")" in
    libTorvoColorChangeConfig.so) ;;
    *) ln -s "$library" "$partial/bin/" ;;
  esac
done <<<"$first"
if refusal=$(requireEveryComponent "$partial/bin" "$buildFolder/registered-components.txt" \
  "$(componentLibraries "$partial/bin")" 2>&1); then
  echo "a program folder without libTorvoColorChangeConfig.so was accepted" >&2
  exit 1
fi
grep -q libTorvoColorChangeConfig.so <<<"$refusal"
