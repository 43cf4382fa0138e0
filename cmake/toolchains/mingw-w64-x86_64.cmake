# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix threads
# variant, for std::thread and friends), linking everything statically so that
# the programs import only Windows' own DLLs (no libstdc++, libgcc or
# libwinpthread DLLs beside them).
#   cmake --preset windows
# against the libraries that tools/deps built (DepsPrefix.cmake finds them).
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

include(${CMAKE_CURRENT_LIST_DIR}/DepsPrefix.cmake)
zavolant_use_deps_prefix(mingw64 windows-deps)

set(CMAKE_FIND_ROOT_PATH /usr/${ZAVOLANT_MINGW_TRIPLE} ${ZAVOLANT_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

get_filename_component(ZAVOLANT_TOOLCHAIN_ROOT ${CMAKE_CURRENT_LIST_DIR}/../.. ABSOLUTE)
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ZAVOLANT_TOOLCHAIN_ROOT}/tools/wine/run.sh)
endif()
