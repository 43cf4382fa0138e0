#!/bin/sh
# Runs a Windows program under Debian's Wine in a private prefix:
#   tools/wine/run.sh PROGRAM.exe [ARGS...]
# The prefix is $WINEPREFIX when set, else one shared by the tests in the cache
# (made by make_prefix.sh on first use). The program's exit status is this
# script's; its standard error reaches the terminal even for a GUI program.
# CTest and gtest_discover_tests run cross-built programs through it (the
# mingw toolchain file names it as the emulator).
# shellcheck source-path=SCRIPTDIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
if [ -z "${WINEPREFIX:-}" ]; then
  WINEPREFIX=$WINE_CACHE/tests
  # Tests run in parallel: the first one makes the prefix, the others wait for it.
  [ -d "$WINEPREFIX" ] || "$here/make_prefix.sh" "$WINEPREFIX" >/dev/null
fi
export WINEPREFIX
add_windows_fonts "$WINEPREFIX"
# A server that outlives each program by half a minute, with the prefix's
# services started here, away from the caller's output: the next program then
# starts in a fifth of a second instead of three, and no service holds the
# caller's pipes open after the program ends. Parallel callers boot it once.
(
  flock 8
  # The server and the services must not inherit the lock either.
  if "$WINESERVER" -p30 </dev/null >/dev/null 2>&1 8>&-; then  # a new server
    "$WINE" wineboot </dev/null >/dev/null 2>&1 8>&- || true
  fi
) 8>"$WINEPREFIX.boot.lock"
exec "$WINE" "$@"
