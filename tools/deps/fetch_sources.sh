#!/bin/sh
# Unpacks Debian source packages of exact versions, with Debian's patches
# applied, fetching them through a private apt configuration when they are not
# downloaded yet. The machine's apt sources, lists and caches stay untouched:
# the private configuration reads deb-src twins of the machine's sources.
#   tools/deps/fetch_sources.sh WORK DEST PACKAGE=VERSION...
# WORK keeps the apt configuration (WORK/apt) and the downloads
# (WORK/sources); each package is unpacked afresh into DEST/PACKAGE.
set -eu
[ $# -ge 3 ] || { echo "usage: $0 WORK DEST PACKAGE=VERSION..." >&2; exit 2; }
mkdir -p "$1" "$2"
work=$(cd "$1" && pwd) dest=$(cd "$2" && pwd)  # apt reads relative folders under /etc/apt
shift 2
apt_dir=$work/apt
# Both targets' builds may fetch at once into the same WORK: one at a time.
exec 7>"$work/fetch.lock"
flock 7
downloads=$work/sources
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" \
  "$downloads"

# deb-src twins of every enabled source of the machine, in both formats.
write_sources() {
  rm -f "$apt_dir"/sources.list.d/*
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'tolower($1) == "types:" { t = 0; for (i = 2; i <= NF; i++) if ($i == "deb") t = 1;
                                   print (t ? "Types: deb-src" : $0); next } { print }' \
      "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
  done
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >>"$apt_dir/sources.list.d/machine-src.list"
  done
}

private_apt() {
  apt-get -q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
    -o Dir::State::Lists="$apt_dir/lists" -o Dir::Cache="$apt_dir/cache" \
    -o APT::Sandbox::User="$(id -un)" "$@"
}

indexed() {
  for f in "$apt_dir"/lists/*_Sources*; do [ -e "$f" ] && return 0; done
  return 1
}

updated=no
update_lists() {
  [ $updated = yes ] && return 0
  write_sources
  echo "  reading Debian's source index (private apt lists in $apt_dir)"
  private_apt update >"$apt_dir/update.log" 2>&1 || {
    tail -n 20 "$apt_dir/update.log" >&2
    echo "$0: apt-get update through the private configuration failed" >&2
    exit 1
  }
  updated=yes
}

# The .dsc names every file of the package with its checksum, and dpkg-source
# checks them while unpacking: a missing or damaged download fails here.
unpack() { # package version
  dsc=$downloads/${1}_$(echo "$2" | sed 's/^[0-9]*://').dsc
  [ -f "$dsc" ] || return 1
  rm -rf "${dest:?}/$1"
  (cd "$downloads" && dpkg-source -x "$dsc" "$dest/$1") >"$dest/$1.unpack.log" 2>&1 || return 1
  rm -f "$dest/$1"_*.orig*  # links to the downloads that dpkg-source leaves beside
}

for spec in "$@"; do
  package=${spec%%=*} version=${spec#*=}
  if ! unpack "$package" "$version"; then
    indexed || update_lists
    echo "  downloading the source of $package $version"
    if ! (cd "$downloads" && private_apt source --download-only "$package=$version") \
      >"$apt_dir/source-$package.log" 2>&1; then
      # An old index may not know the version yet.
      update_lists
      (cd "$downloads" && private_apt source --download-only "$package=$version") \
        >"$apt_dir/source-$package.log" 2>&1 || {
        tail -n 20 "$apt_dir/source-$package.log" >&2
        echo "$0: Debian's archive has no source $package $version" >&2
        exit 1
      }
    fi
    unpack "$package" "$version" || {
      tail -n 20 "$dest/$package.unpack.log" >&2
      echo "$0: could not unpack $package $version" >&2
      exit 1
    }
  fi
done
