# shellcheck shell=sh
# Sourced by the Wine helpers: Debian's 64-bit Wine, run directly (Debian 12
# has no wine64 on the PATH), without the Mono and Gecko installers, quiet.
# Callers set WINEPREFIX; the user's own ~/.wine is never used. The template
# and the tests' prefix live in ZAVOLANT_WINE_CACHE (CI points it at an empty
# folder, so that every run makes them afresh).
WINE=/usr/lib/wine/wine64
WINELOADER=$WINE
WINESERVER=/usr/lib/wine/wineserver
WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree=;mshtml=}
WINEDEBUG=${WINEDEBUG:--all}
# shellcheck disable=SC2034 # read by the scripts that source this
WINE_CACHE=${ZAVOLANT_WINE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zavolant/wine}
export WINELOADER WINESERVER WINEDLLOVERRIDES WINEDEBUG
[ -x "$WINE" ] || { echo "Wine is not installed ($WINE missing): make windows-deps installs it" >&2; exit 1; }

# Every Windows has Tahoma in its fonts folder, where the game looks for it;
# Wine draws with its own copy, in its data folder (fonts-wine), but puts none
# there. Adds Wine's to prefix $1.
add_windows_fonts() {
  for name in tahoma.ttf tahomabd.ttf; do
    font=${WINE%/lib/wine/wine64}/share/wine/fonts/$name
    target=$1/drive_c/windows/Fonts/$name
    if [ -f "$font" ] && [ ! -e "$target" ]; then
      mkdir -p "${target%/*}"
      cp "$font" "$target.$$" && mv -f "$target.$$" "$target"
    fi
  done
}
