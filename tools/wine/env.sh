# shellcheck shell=sh
# Sourced by the Wine helpers: Debian's 64-bit Wine, run directly (Debian 12
# has no wine64 on the PATH), without the Mono and Gecko installers, quiet.
# Callers set WINEPREFIX; the user's own ~/.wine is never used.
WINE=/usr/lib/wine/wine64
WINELOADER=$WINE
WINESERVER=/usr/lib/wine/wineserver
WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree=;mshtml=}
WINEDEBUG=${WINEDEBUG:--all}
export WINELOADER WINESERVER WINEDLLOVERRIDES WINEDEBUG
[ -x "$WINE" ] || { echo "Wine is not installed ($WINE missing): make windows-deps installs it" >&2; exit 1; }
