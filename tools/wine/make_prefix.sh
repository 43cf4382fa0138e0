#!/bin/sh
# Makes a private Wine prefix at DEST in about a second: a template made once
# per Wine version by wineboot (about 20 s) and kept in the cache, then copied
# with its 600 MB of system programs and DLLs hard-linked (Wine only reads
# them) and everything else copied.
#   tools/wine/make_prefix.sh DEST
# DEST appears whole or not at all. Callers may race for the same DEST: one
# makes it, the others wait for it and use it.
# shellcheck source-path=SCRIPTDIR
set -eu
[ $# -eq 1 ] || { echo "usage: $0 DEST" >&2; exit 2; }
dest=$1
. "$(dirname "$0")/env.sh"

cache=$WINE_CACHE
version=$("$WINE" --version | tr -cs 'A-Za-z0-9.' '-' | sed 's/-$//')
template=$cache/template-$version
mkdir -p "$cache" "$(dirname "$dest")"

# This process holds each lock for as long as its work lasts: Wine's own
# processes get neither fd, so none of them keeps a lock after a maker dies,
# and none can release one by closing it.
exec 8>"$dest.lock"
flock 8
if [ -d "$dest" ]; then echo "$dest"; exit 0; fi

if [ ! -f "$template/zavolant-template.stamp" ]; then
  exec 9>"$cache/template.lock"
  flock 9
  if [ ! -f "$template/zavolant-template.stamp" ]; then
    # A maker killed midway may have left Wine running in its half-made
    # template: it is ended, and waited for. A program of it that was still
    # starting meanwhile starts a server of its own afterwards, which the
    # prefix's server knows nothing of: whatever runs with that prefix is ended.
    end_wine_in() {
      WINEPREFIX=$1 "$WINESERVER" -k 8>&- 9>&- 2>/dev/null || true
      WINEPREFIX=$1 "$WINESERVER" -w 8>&- 9>&- 2>/dev/null || true
      for _ in 1 2 3 4 5; do
        pids=$(grep -lzxF "WINEPREFIX=$1" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3) || true
        [ -n "$pids" ] || return 0
        # shellcheck disable=SC2086 # one word a process
        kill -KILL $pids 2>/dev/null || true
        sleep 0.2
      done
    }
    for old in "$template".partial*; do [ ! -d "$old" ] || end_wine_in "$old"; done
    rm -rf "$template"
    echo "making the Wine prefix template $template (once, about 20 s)" >&2
    # Wine finds a prefix's server by the folder's inode: the old folders stay
    # until the new template is whole, so that no folder made meanwhile takes
    # the inode of one whose server a killed maker's Wine may still start. A
    # wineboot that fails all the same gets one more try, in a folder of its own.
    for attempt in 1 2; do
      building=$template.partial.$$.$attempt
      rm -rf "$building"
      # No display: the template must not depend on one.
      if env -u DISPLAY WINEPREFIX="$building" "$WINE" wineboot --init \
        >"$cache/wineboot.log" 2>&1 8>&- 9>&-; then
        break
      fi
      end_wine_in "$building"
      if [ $attempt = 2 ]; then
        cat "$cache/wineboot.log" >&2
        echo "$0: wineboot failed" >&2
        exit 1
      fi
    done
    WINEPREFIX="$building" "$WINESERVER" -w 8>&- 9>&-
    touch "$building/zavolant-template.stamp"
    mv -T "$building" "$template"
    for old in "$template".partial*; do
      [ -d "$old" ] || continue
      end_wine_in "$old"
      rm -rf "$old"
    done
  fi
  exec 9>&-
fi

echo "making the Wine prefix $dest" >&2
partial=$dest.partial.$$
rm -rf "$dest".partial.*  # what a killed maker left
trap 'rm -rf "$partial"' EXIT
# Hard links need one file system: where DEST is on another (a /tmp of its own), a whole copy.
cp -al "$template" "$partial" 2>/dev/null || { rm -rf "$partial"; cp -a "$template" "$partial"; }
# Only the programs and libraries stay shared; anything Wine may rewrite in
# place (registry, ini files, manifests, the user folders) is a copy of its own.
find "$partial" -type f ! -iname '*.dll' ! -iname '*.exe' ! -iname '*.sys' ! -iname '*.drv' \
  ! -iname '*.nls' ! -iname '*.ocx' ! -iname '*.cpl' ! -iname '*.acm' ! -iname '*.tlb' \
  ! -iname '*.ds' -exec sh -c 'from=$1 to=$2; shift 2
    for f; do cp -p --remove-destination "$from${f#"$to"}" "$f" || exit 1; done' sh \
  "$template" "$partial" {} +
add_windows_fonts "$partial"
rm "$partial/zavolant-template.stamp"
mv -T "$partial" "$dest"
trap - EXIT
echo "$dest"
