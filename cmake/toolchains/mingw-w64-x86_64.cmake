# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix threads
# variant, for std::thread and friends), linking everything statically so that
# the programs import only Windows' own DLLs (no libstdc++, libgcc or
# libwinpthread DLLs beside them).
#   cmake -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
#         -DZAVOLANT_DEPS_PREFIX=$(tools/deps/build_deps.sh mingw64) ...
# ZAVOLANT_DEPS_PREFIX is the prefix of the libraries that tools/deps built.
# Programs run under Wine (tools/wine/run.sh), which CTest and
# gtest_discover_tests use as the emulator.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZAVOLANT_MINGW_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${ZAVOLANT_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZAVOLANT_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZAVOLANT_MINGW_TRIPLE}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")

if(NOT ZAVOLANT_DEPS_PREFIX AND DEFINED ENV{ZAVOLANT_DEPS_PREFIX})
  set(ZAVOLANT_DEPS_PREFIX $ENV{ZAVOLANT_DEPS_PREFIX})
endif()
# try_compile projects read this file again and need the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZAVOLANT_DEPS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${ZAVOLANT_MINGW_TRIPLE} ${ZAVOLANT_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(ZAVOLANT_DEPS_PREFIX)
  # pkg-config sees only the prefix's static libraries, never the machine's.
  set(ENV{PKG_CONFIG_LIBDIR} ${ZAVOLANT_DEPS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
  set(SDL2_DIR ${ZAVOLANT_DEPS_PREFIX}/lib/cmake/SDL2)
endif()

get_filename_component(ZAVOLANT_TOOLCHAIN_ROOT ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZAVOLANT_TOOLCHAIN_ROOT}/tools/wine/run.sh)
endif()
