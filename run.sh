#!/usr/bin/env bash
# Sets up and builds as ./test.sh does, registers the suite's components and the main program in the user's
# registry store, and starts the main program on the painting example.
set -euo pipefail
cd "$(dirname "$0")"

./setup.sh
cmake -S . -B build -G Ninja
cmake --build build

# The component libraries of the program folder: those that export their registration. Libraries built only
# for the tests stay out of the user's store.
components=()
for library in build/bin/lib*.so; do
  case "$(basename "$library")" in
    *Test*) continue ;;
  esac
  if nm -D --defined-only "$library" 2>/dev/null | grep -qw DllRegisterServer; then
    components+=("$library")
  fi
done
build/bin/kvregsvr "${components[@]}"
build/bin/Kelvane -RegServer

exec build/bin/Kelvane examples/painting/DOOR.PRG
