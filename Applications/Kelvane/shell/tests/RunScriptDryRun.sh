#!/usr/bin/env bash
# ./run.sh in a fresh build folder, as a new user runs it, with the build and the start replaced by a dry run:
# what it would build must include the editor and its components and no tool, test or benchmark.
set -euo pipefail
sourceFolder=$1
buildFolder=$(mktemp -d)
trap 'rm -rf "$buildFolder"' EXIT

plan=$(KELVANE_DRY_RUN=1 KELVANE_BUILD_FOLDER="$buildFolder" "$sourceFolder/run.sh")
outputs=$(grep -oE ' -o (bin|lib)/[^ ]+' <<<"$plan" | sort -u)

for wanted in 'bin/Kelvane$' 'bin/kvregsvr$' 'bin/libTorvoLomar\.so$' 'bin/libTorvoEditor\.so$' 'bin/libVq7SynChk\.so$'; do
  if ! grep -qE "$wanted" <<<"$outputs"; then
    echo "run.sh would not build ${wanted}" >&2
    exit 1
  fi
done
if unwanted=$(grep -E 'Tests$|Bench$|Fake|Testing|Vistagen|Vq7Terminal' <<<"$outputs"); then
  echo "run.sh would build tools, test or benchmark targets:" >&2
  echo "$unwanted" >&2
  exit 1
fi
grep -q 'would register' <<<"$plan"
echo "run.sh builds $(wc -l <<<"$outputs") programs and libraries, none of them a test's"
