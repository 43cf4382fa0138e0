#!/bin/bash
# Runs the tests of one CMake test preset. On a terminal ctest keeps its
# progress on one line; into a log (CI) only failing tests, with their output,
# and the summary are written.
# usage: tools/run_tests.sh PRESET
set -uo pipefail
cd "$(dirname "$0")/.."
if [ -t 1 ]; then
    exec ctest --preset "$1" --progress
fi
ctest --preset "$1" | grep -Ev '^ +Start +[0-9]+: |^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed +[0-9.]+ sec$'
