# Building for the web with Debian's emscripten, against the libraries that
# tools/deps built (never emscripten's ports, which download):
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/emscripten.cmake \
#         -DZAVOLANT_DEPS_PREFIX=$(tools/deps/build_deps.sh emscripten) ...
# Debian's emscripten 3.1.6 predates the node on this machine: node must run
# without its own fetch (else the compiled checks' .wasm does not load and
# every CMake run-check returns garbage), and emcc's JavaScript optimiser
# needs Debian's node modules.
set(ZAVOLANT_NODE_MODULES /usr/share/nodejs)
set(ENV{NODE_PATH} ${ZAVOLANT_NODE_MODULES})
find_program(ZAVOLANT_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${ZAVOLANT_NODE};--no-experimental-fetch")

if(DEFINED ENV{EMSCRIPTEN})
  set(ZAVOLANT_EMSCRIPTEN_ROOT $ENV{EMSCRIPTEN})
else()
  set(ZAVOLANT_EMSCRIPTEN_ROOT /usr/share/emscripten)
endif()
include(${ZAVOLANT_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# Links run emcc's optimiser in node, outside this configure step's environment.
foreach(lang C CXX)
  set(CMAKE_${lang}_LINKER_LAUNCHER env NODE_PATH=${ZAVOLANT_NODE_MODULES})
endforeach()

if(NOT ZAVOLANT_DEPS_PREFIX AND DEFINED ENV{ZAVOLANT_DEPS_PREFIX})
  set(ZAVOLANT_DEPS_PREFIX $ENV{ZAVOLANT_DEPS_PREFIX})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZAVOLANT_DEPS_PREFIX)
if(ZAVOLANT_DEPS_PREFIX)
  # Searched before emscripten's sysroot, whose SDL2 package is the port stub.
  list(PREPEND CMAKE_FIND_ROOT_PATH ${ZAVOLANT_DEPS_PREFIX})
  set(SDL2_DIR ${ZAVOLANT_DEPS_PREFIX}/lib/cmake/SDL2)
  set(ENV{PKG_CONFIG_LIBDIR} ${ZAVOLANT_DEPS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()
