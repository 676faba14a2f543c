#!/usr/bin/env bash
# Sets up and builds the editor and its components (no tests, no benchmarks), registers the components and the
# main program in the user's registry store, and starts the main program on the painting example.
# KELVANE_DRY_RUN=1 configures, then only lists the build's commands and what would be registered and started.
# Sourced, it only defines its functions (a test runs the component selection).
set -euo pipefail

# The component libraries of a program folder: those that export their registration. Libraries built only
# for the tests stay out of the user's store. One nm reads every library, and its list is kept whole before it
# is searched: a reader that stopped at the first match would end nm early, and under pipefail a library would
# count as none.
componentLibraries() {
  local folder=$1 library libraries=() symbols
  for library in "$folder"/lib*.so; do
    case "$(basename "$library")" in
      *Test*) continue ;;
    esac
    libraries+=("$library")
  done
  if ! symbols=$(nm -D --defined-only -A "${libraries[@]}"); then
    echo "run: cannot read the symbols of the libraries in $folder" >&2
    return 1
  fi
  awk '/ DllRegisterServer$/ { print substr($0, 1, index($0, ":") - 1) }' <<<"$symbols"
}

# Ends the run when a component the build registers (the build folder's list of their file names) is not among
# the selected libraries: the user would meet its windows empty and its commands failing much later.
requireEveryComponent() {
  local folder=$1 list=$2 selected=$3 name missing=()
  while IFS= read -r name; do
    if ! grep -qxF "$folder/$name" <<<"$selected"; then
      missing+=("$name")
    fi
  done <"$list"
  if [ ${#missing[@]} -gt 0 ]; then
    echo "run: these components were not found for registration in $folder: ${missing[*]}" >&2
    return 1
  fi
}

main() {
  cd "$(dirname "$0")"
  local buildFolder=${KELVANE_BUILD_FOLDER:-build}
  local dryRun=${KELVANE_DRY_RUN:-}

  ./setup.sh
  cmake -S . -B "$buildFolder" -G Ninja
  if [ -n "$dryRun" ]; then
    ninja -C "$buildFolder" -t commands KelvaneSuite
    echo "run: would register the components of $buildFolder/bin and start $buildFolder/bin/Kelvane examples/painting/DOOR.PRG"
    exit 0
  fi
  cmake --build "$buildFolder" --target KelvaneSuite

  local selected
  selected=$(componentLibraries "$buildFolder/bin")
  requireEveryComponent "$buildFolder/bin" "$buildFolder/registered-components.txt" "$selected"
  local components
  mapfile -t components <<<"$selected"
  "$buildFolder"/bin/kvregsvr "${components[@]}"
  "$buildFolder"/bin/Kelvane -RegServer

  exec "$buildFolder"/bin/Kelvane examples/painting/DOOR.PRG
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  main "$@"
fi
