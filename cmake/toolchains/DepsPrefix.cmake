# What both toolchain files do with the libraries that tools/deps built:
#   zavolant_use_deps_prefix(TARGET MAKE-TARGET)
# TARGET is build_deps.sh's (mingw64 or emscripten), MAKE-TARGET the make
# target that builds them. The prefix is -DZAVOLANT_DEPS_PREFIX, else
# $ZAVOLANT_DEPS_PREFIX, else the one that build_deps.sh names for the sources
# installed now, which must be built already: so the windows and web presets
# need nothing but the toolchain file.
set(ZAVOLANT_DEPS_TOOLS ${CMAKE_CURRENT_LIST_DIR}/../../tools/deps)
macro(zavolant_use_deps_prefix target make_target)
  if(NOT ZAVOLANT_DEPS_PREFIX AND DEFINED ENV{ZAVOLANT_DEPS_PREFIX})
    set(ZAVOLANT_DEPS_PREFIX $ENV{ZAVOLANT_DEPS_PREFIX})
  endif()
  if(NOT ZAVOLANT_DEPS_PREFIX)
    execute_process(COMMAND ${ZAVOLANT_DEPS_TOOLS}/build_deps.sh --prefix ${target}
                    OUTPUT_VARIABLE ZAVOLANT_DEPS_PREFIX OUTPUT_STRIP_TRAILING_WHITESPACE
                    ERROR_VARIABLE zavolant_deps_error RESULT_VARIABLE zavolant_deps_failed)
    if(zavolant_deps_failed)
      message(FATAL_ERROR "no prefix for the ${target} libraries: ${zavolant_deps_error}")
    endif()
    if(NOT EXISTS ${ZAVOLANT_DEPS_PREFIX}/zavolant-deps.stamp)
      message(FATAL_ERROR "the ${target} libraries are not built yet: `make ${make_target}` builds them")
    endif()
  endif()
  # try_compile projects read the toolchain file again and need the prefix too.
  list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZAVOLANT_DEPS_PREFIX)
  # pkg-config sees only the prefix's libraries, never the machine's; they are
  # static, so it lists what they need in turn.
  set(ENV{PKG_CONFIG_LIBDIR} ${ZAVOLANT_DEPS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
  set(PKG_CONFIG_ARGN --static)
  set(SDL2_DIR ${ZAVOLANT_DEPS_PREFIX}/lib/cmake/SDL2)
endmacro()
