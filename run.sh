#!/usr/bin/env bash
# Sets up and builds the editor and its components (no tests, no benchmarks), registers the components and the
# main program in the user's registry store, and starts the main program on the painting example.
# KELVANE_DRY_RUN=1 configures, then only lists the build's commands and what would be registered and started.
set -euo pipefail
cd "$(dirname "$0")"

buildFolder=${KELVANE_BUILD_FOLDER:-build}
dryRun=${KELVANE_DRY_RUN:-}

./setup.sh
cmake -S . -B "$buildFolder" -G Ninja
if [ -n "$dryRun" ]; then
  ninja -C "$buildFolder" -t commands KelvaneSuite
  echo "run: would register the components of $buildFolder/bin and start $buildFolder/bin/Kelvane examples/painting/DOOR.PRG"
  exit 0
fi
cmake --build "$buildFolder" --target KelvaneSuite

# The component libraries of the program folder: those that export their registration. Libraries built only
# for the tests stay out of the user's store.
components=()
for library in "$buildFolder"/bin/lib*.so; do
  case "$(basename "$library")" in
    *Test*) continue ;;
  esac
  if nm -D --defined-only "$library" 2>/dev/null | grep -qw DllRegisterServer; then
    components+=("$library")
  fi
done
"$buildFolder"/bin/kvregsvr "${components[@]}"
"$buildFolder"/bin/Kelvane -RegServer

exec "$buildFolder"/bin/Kelvane examples/painting/DOOR.PRG
