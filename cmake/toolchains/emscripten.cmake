# Building for the web with Debian's emscripten, against the libraries that
# tools/deps built (DepsPrefix.cmake finds them; never emscripten's ports,
# which download):
#   cmake --preset web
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

include(${CMAKE_CURRENT_LIST_DIR}/DepsPrefix.cmake)
zavolant_use_deps_prefix(emscripten web-deps)
# Searched before emscripten's sysroot, whose SDL2 package is the port stub.
list(PREPEND CMAKE_FIND_ROOT_PATH ${ZAVOLANT_DEPS_PREFIX})
