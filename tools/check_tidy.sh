#!/bin/bash
# Runs clang-tidy with the project's .clang-tidy over every source of src/,
# tests/ and bench/ that a configured build compiles, on all cores. Prints
# only the findings; fails on any.
# usage: tools/check_tidy.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

sources=$(python3 - "$root" "$build/compile_commands.json" <<'PY'
import json, re, sys
root, database = sys.argv[1], sys.argv[2]
mine = re.compile(re.escape(root) + r"/(src|tests|bench)/")
print("\n".join(e["file"] for e in json.load(open(database)) if mine.match(e["file"])))
PY
)

# clang-tidy counts what it suppressed in system headers: only the findings
# matter. A warning flag that only GCC knows is no finding either.
set +e
printf '%s\n' "$sources" |
    xargs -d '\n' -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet --extra-arg=-Wno-unknown-warning-option 2>&1 |
    grep -Ev '^[0-9]+ (warnings?|errors?)( and [0-9]+ errors?)? (generated|treated as errors)\.$'
status=${PIPESTATUS[1]}
set -e
if [ "$status" -ne 0 ]; then
    echo "clang-tidy: findings above (checks in .clang-tidy)" >&2
    exit 1
fi
echo "clang-tidy: $(printf '%s\n' "$sources" | wc -l) sources clean"
