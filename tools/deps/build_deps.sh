#!/bin/sh
# Builds the game's libraries for another system as static libraries, from
# Debian's source packages of exactly the versions the Linux build uses, into
# a cache outside the clone:
#   ${XDG_CACHE_HOME:-~/.cache}/zavolant/deps/TARGET-KEY/
# KEY follows the source versions, the compiler, and these scripts and the
# toolchain files (so every flag): a second run with nothing changed only finds
# the stamp. The prefix appears whole or not at all.
#   tools/deps/build_deps.sh TARGET            build if missing, print the prefix
#   tools/deps/build_deps.sh --prefix TARGET   print the prefix only
# TARGET is mingw64 (64-bit Windows, with GoogleTest for the tests) or
# emscripten (the web). ZAVOLANT_DEPS_JOBS sets the parallel jobs (the machine's cores by
# default); the downloads, the sources and the build trees stay in build-deps/.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
here=$root/tools/deps

print_only=no
if [ "${1:-}" = --prefix ]; then print_only=yes; shift; fi
[ $# -eq 1 ] || { echo "usage: $0 [--prefix] mingw64|emscripten" >&2; exit 2; }
target=$1

# The Linux build's packages, whose sources are built: source package,
# and the binary package whose installed version is the one to build.
libraries="libsdl2:libsdl2-dev libsdl2-ttf:libsdl2-ttf-dev freetype:libfreetype-dev
libjpeg-turbo:libjpeg62-turbo-dev"
case $target in
  mingw64)
    installer="make windows-deps"
    toolchain=$root/cmake/toolchains/mingw-w64-x86_64.cmake
    compilers="g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 nasm"
    libraries="$libraries googletest:libgtest-dev" ;;
  emscripten)
    installer="make web-deps"
    toolchain=$root/cmake/toolchains/emscripten.cmake
    compilers="emscripten clang-14 lld-14 binaryen" ;;
  *) echo "$0: unknown target '$target' (mingw64 or emscripten)" >&2; exit 2 ;;
esac
# installed PACKAGE [FIELD]: the installed package's version (or another
# field of it), or a failure when it is not installed.
installed() {
  answer=$(dpkg-query -W -f="\${db:Status-Status} \${${2:-Version}}" "$1" 2>/dev/null) || return 1
  [ "${answer%% *}" = installed ] && echo "${answer#* }"
}
# The compilers' Debian versions name them, and cost nothing to ask.
compiler_id() {
  for p in $compilers; do echo "$p $(installed "$p")" || return 1; done
}
for p in $compilers; do
  installed "$p" >/dev/null || { echo "$0: $p is not installed ($installer installs it)" >&2; exit 1; }
done

specs=
for pair in $libraries; do
  binary=${pair#*:}
  version=$(installed "$binary" source:Version) || {
    echo "$0: $binary is not installed: its version is the one to build ($installer installs it)" >&2
    exit 1
  }
  specs="$specs ${pair%%:*}=$version"
done

key=$( {
  echo "$target$specs"
  compiler_id
  cmake --version | sed -n 1p
  cat "$here"/*.sh "$toolchain" "$root/cmake/toolchains/DepsPrefix.cmake"
} | sha256sum | cut -c 1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/zavolant/deps
prefix=$cache/$target-$key
stamp=$prefix/zavolant-deps.stamp

if [ $print_only = yes ] || [ -f "$stamp" ]; then echo "$prefix"; exit 0; fi

# Every core unless asked for fewer: a newcomer's first make test waits for these.
jobs=${ZAVOLANT_DEPS_JOBS:-$(nproc)}
case $jobs in
  '' | 0 | *[!0-9]*) echo "$0: ZAVOLANT_DEPS_JOBS must be a number of jobs, not '$jobs'" >&2; exit 2 ;;
esac

mkdir -p "$cache"
# One build per target at a time, across clones; a second caller waits and
# then finds the stamp.
exec 9>"$cache/$target.lock"
if ! flock -n 9; then
  echo "waiting for another build of the $target libraries" >&2
  flock 9
fi
if [ -f "$stamp" ]; then echo "$prefix"; exit 0; fi

work=$root/build-deps
tree=$work/$target
stage=$cache/.$target-$key.partial
rm -rf "$tree" "$cache/.$target-"*.partial  # what an interrupted run left
mkdir -p "$tree/logs"
started=$(date +%s)

fail() { # step log
  echo "$0: $1 failed for $target; the last lines of $2:" >&2
  tail -n 30 "$2" >&2
  exit 1
}

echo "building the $target libraries into $prefix" >&2
# shellcheck disable=SC2086 # one word per package
"$here/fetch_sources.sh" "$work" "$tree/src" $specs >&2

# cmake_build NAME SOURCE-SUBDIR CMAKE-ARGS...: configure, build and install
# one library into the staging prefix, quietly unless it fails. Ninja, as its
# configure checks cost a third less than with make.
cmake_build() {
  name=$1 source=$tree/src/$2
  shift 2
  log=$tree/logs/$name.log
  t0=$(date +%s)
  cmake -G Ninja -S "$source" -B "$tree/build/$name" -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DZAVOLANT_DEPS_PREFIX="$stage" \
    -DCMAKE_INSTALL_PREFIX="$stage" -DCMAKE_PREFIX_PATH="$stage" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DBUILD_SHARED_LIBS=OFF "$@" >"$log" 2>&1 ||
    fail "configuring $name" "$log"
  t1=$(date +%s)
  nice cmake --build "$tree/build/$name" -j "$jobs" >>"$log" 2>&1 || fail "compiling $name" "$log"
  cmake --install "$tree/build/$name" >>"$log" 2>&1 || fail "installing $name" "$log"
  if grep -E '^-- (Installing|Up-to-date): ' "$log" | grep -v -F -e "-- Installing: $stage/" \
    -e "-- Up-to-date: $stage/" >&2; then
    fail "keeping $name's installation inside $stage" "$log"
  fi
  echo "  $name: configured in $((t1 - t0)) s, built in $(($(date +%s) - t1)) s" >&2
}

# SDL2: only what the game calls (video with a window surface, events, audio,
# timers, threads, files, shared objects for the system's own DLLs, the
# player's preferred languages); no renderer, no OpenGL or Vulkan, no joystick,
# haptic, HID, sensor, power or URL opening. The dummy video and the dummy and
# disk audio drivers stay for the tests. tools/deps/README.md sums up what is left out.
sdl_off="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
-DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF
-DSDL_POWER=OFF -DSDL_MISC=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF
-DSDL_VULKAN=OFF -DSDL_OFFSCREEN=OFF -DSDL_CCACHE=OFF"
case $target in
  mingw64)
    # DirectX brings only Direct3D, DirectInput, XInput and DirectSound:
    # the sound goes through WASAPI (or winmm where WASAPI fails). Without the
    # C library, as SDL's own Windows builds: SDL uses Windows' calls and its
    # own routines, and its configure skips some 130 checks.
    sdl_system="-DSDL_DIRECTX=OFF -DSDL_XINPUT=OFF -DSDL_RENDER_D3D=OFF -DSDL_WASAPI=ON -DSDL_LIBC=OFF"
    jpeg_simd=ON ;;
  emscripten)
    # The browser's thread-less build: SDL's timers run on the page's timeouts.
    # Each configure check links through emcc, seconds apiece: the answers are
    # those of the configuration SDL itself ships for emscripten (what it
    # defines is there, anything else of SDL's configuration template is not).
    config=$tree/src/libsdl2/include
    sdl_system="-DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_ATOMIC=OFF -DSDL_LOADSO=OFF -DSDL_CPUINFO=OFF
$(sed -n 's/^#cmakedefine \(HAVE_[A-Z0-9_]*\).*/\1/p' "$config/SDL_config.h.cmake" | sort -u |
      while read -r have; do
        if grep -q "^#define $have  *1" "$config/SDL_config_emscripten.h"; then echo "-D$have=1"; else echo "-D$have="; fi
      done)"
    jpeg_simd=OFF ;;
esac

# shellcheck disable=SC2086 # option lists
cmake_build SDL2 libsdl2 $sdl_off $sdl_system
cmake_build libjpeg-turbo libjpeg-turbo -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
  -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DWITH_SIMD="$jpeg_simd" -DREQUIRE_SIMD="$jpeg_simd"
# FreeType reads the game's TrueType fonts only: no compressed or PNG glyphs.
# The page, downloaded at each first visit, registers no other font driver:
# the linker then leaves out the PostScript, CFF, bitmap font and SDF code
# (some 170 KB of the program).
if [ "$target" = emscripten ]; then
  cat >"$tree/src/freetype/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
MODULES
fi
cmake_build FreeType freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_build SDL2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# SDL2_ttf writes its pkg-config file only when shared: the same file, for the
# static library that needs FreeType.
ttf=$tree/src/libsdl2-ttf
ttf_version=$(sed -n 's/^set(\(MAJOR\|MINOR\|MICRO\)_VERSION \([0-9]*\))$/\2/p' "$ttf/CMakeLists.txt" | paste -sd .)
ttf_needs=$(sed -n 's/^set(SDL_REQUIRED_VERSION \([0-9.]*\))$/\1/p' "$ttf/CMakeLists.txt")
# shellcheck disable=SC2016 # the pkg-config file's own variables
sed -e "s|@prefix@|$stage|" -e 's|@exec_prefix@|${prefix}|' -e 's|@libdir@|${exec_prefix}/lib|' \
  -e 's|@includedir@|${prefix}/include|' -e "s|@VERSION@|$ttf_version|" -e "s|@SDL_VERSION@|$ttf_needs|" \
  -e 's|@PC_REQUIRES@|freetype2|' -e 's|@PC_LIBS@||' "$ttf/SDL2_ttf.pc.in" >"$stage/lib/pkgconfig/SDL2_ttf.pc"
if [ "$target" = mingw64 ]; then
  cmake_build GoogleTest googletest -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=ON
fi

expected="lib/libSDL2.a lib/libSDL2_ttf.a lib/libfreetype.a lib/libjpeg.a lib/pkgconfig/sdl2.pc
lib/pkgconfig/SDL2_ttf.pc lib/pkgconfig/freetype2.pc lib/pkgconfig/libjpeg.pc lib/cmake/SDL2/SDL2Config.cmake
lib/cmake/SDL2_ttf/SDL2_ttfConfig.cmake lib/cmake/freetype/freetype-config.cmake
lib/cmake/libjpeg-turbo/libjpeg-turboConfig.cmake"
[ "$target" != mingw64 ] || expected="$expected lib/libSDL2main.a lib/libgtest.a lib/libgmock.a
lib/cmake/GTest/GTestConfig.cmake"
for f in $expected; do
  [ -f "$stage/$f" ] || { echo "$0: the $target build installed no $f" >&2; exit 1; }
done
# The pkg-config files name the staging folder (libjpeg's in every path): they
# name the final one instead. Their private libraries stay private: the
# toolchain files ask pkg-config for a static link (PKG_CONFIG_ARGN).
grep -rlI -F "$stage" "$stage" | while read -r f; do sed -i "s|$stage|$prefix|g" "$f"; done
if left=$(grep -rl -F "$stage" "$stage"); then
  echo "$0: these files still name the staging folder $stage:" >&2
  echo "$left" >&2
  exit 1
fi
{
  echo "target: $target"
  echo "sources:$specs"
  echo "compilers: $(compiler_id | paste -sd ',' | sed 's/,/, /g')"
  echo "built: $(date -u +%Y-%m-%dT%H:%M:%SZ) in $(($(date +%s) - started)) s"
} >"$stage/zavolant-deps.stamp"
rm -rf "$prefix"  # a prefix without its stamp is not whole
mv -T "$stage" "$prefix"
echo "the $target libraries are ready in $(($(date +%s) - started)) s" >&2
echo "$prefix"
