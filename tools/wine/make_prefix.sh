#!/bin/sh
# Makes a private Wine prefix at DEST in about a second: a template made once
# per Wine version by wineboot (about 20 s) and kept in the cache, then copied
# with its 600 MB of system programs and DLLs hard-linked (Wine only reads
# them) and everything else copied.
#   tools/wine/make_prefix.sh DEST    DEST must not exist yet
# shellcheck source-path=SCRIPTDIR
set -eu
[ $# -eq 1 ] || { echo "usage: $0 DEST" >&2; exit 2; }
dest=$1
[ ! -e "$dest" ] || { echo "$0: $dest exists already" >&2; exit 1; }
. "$(dirname "$0")/env.sh"

cache=${XDG_CACHE_HOME:-$HOME/.cache}/zavolant/wine
version=$("$WINE" --version | tr -cs 'A-Za-z0-9.' '-' | sed 's/-$//')
template=$cache/template-$version
if [ ! -f "$template/zavolant-template.stamp" ]; then
  mkdir -p "$cache"
  exec 9>"$cache/template.lock"
  flock 9
  if [ ! -f "$template/zavolant-template.stamp" ]; then
    rm -rf "$template" "$template.partial"
    echo "making the Wine prefix template $template (once, about 20 s)" >&2
    # No display: the template must not depend on one.
    if ! env -u DISPLAY WINEPREFIX="$template.partial" "$WINE" wineboot --init \
      >"$cache/wineboot.log" 2>&1; then
      cat "$cache/wineboot.log" >&2
      echo "$0: wineboot failed" >&2
      exit 1
    fi
    WINEPREFIX="$template.partial" "$WINESERVER" -w
    touch "$template.partial/zavolant-template.stamp"
    mv -T "$template.partial" "$template"
  fi
  exec 9>&-
fi

mkdir -p "$(dirname "$dest")"
partial=$dest.partial.$$
trap 'rm -rf "$partial"' EXIT
cp -al "$template" "$partial"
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
