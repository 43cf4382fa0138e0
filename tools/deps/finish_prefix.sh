#!/bin/sh
# Readies a staged prefix of static libraries for its final place:
#   tools/deps/finish_prefix.sh STAGE FINAL
# - every text file that names STAGE (pkg-config files, CMake package files,
#   sdl2-config) names FINAL instead, and no file may name STAGE afterwards;
# - pkg-config files list their private libraries and requirements among the
#   public ones, as only static libraries are there to link: a plain
#   `pkg-config --libs sdl2` (or CMake's pkg_check_modules) then links fully.
set -eu
[ $# -eq 2 ] || { echo "usage: $0 STAGE FINAL" >&2; exit 2; }
stage=$1 final=$2

grep -rlI -F "$stage" "$stage" | while read -r f; do
  sed -i "s|$stage|$final|g" "$f"
done

find "$stage" -name '*.pc' | while read -r pc; do
  awk '
    /^Libs\.private:/ { libs_private = substr($0, 15); next }
    /^Requires\.private:/ { requires_private = substr($0, 19); next }
    { lines[++n] = $0 }
    END {
      for (i = 1; i <= n; i++) {
        line = lines[i]
        if (line ~ /^Libs:/ && libs_private != "") line = line " " libs_private
        if (line ~ /^Requires:/ && requires_private != "") {
          line = line (line ~ /^Requires:[[:space:]]*$/ ? "" : ",") " " requires_private
          requires_private = ""
        }
        print line
      }
      if (requires_private != "") print "Requires: " requires_private
    }' "$pc" >"$pc.tmp"
  mv "$pc.tmp" "$pc"
done

if left=$(grep -rl -F "$stage" "$stage"); then
  echo "$0: these files still name the staging folder $stage:" >&2
  echo "$left" >&2
  exit 1
fi
