#!/bin/sh
# Fails when a C++ source differs from what clang-format (.clang-format) makes
# of it; `clang-format -i FILE` mends one.
set -eu
cd "$(dirname "$0")/.."
sources=$(find src tests bench -name '*.cpp' -o -name '*.h' | sort)
echo "$sources" | xargs clang-format --dry-run --Werror
echo "clang-format: $(echo "$sources" | wc -l) sources clean"
