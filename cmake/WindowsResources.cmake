# The Windows program's resources: the icon (every size of dist/icons in one
# .ico), the manifest and the version information, from the version, the
# developer and the release date set once in CMakeLists.txt.
#   zavolant_windows_resources(<target>)
# The manifest makes the program per-monitor DPI aware: the game picks its
# whole-number scale from each monitor's DPI itself, and Windows must not
# stretch the window on top of that. It sets no UTF-8 code page: the game calls
# Windows' UTF-16 functions for every path, so a narrow call that slipped in
# fails with a Japanese folder on every Windows alike, not only on older ones.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(zavolant_windows_resources target)
  set(out ${PROJECT_BINARY_DIR}/windows)
  set(icons)
  foreach(size 16 32 48 64 128 256)
    list(APPEND icons ${PROJECT_SOURCE_DIR}/dist/icons/${size}x${size}.png)
  endforeach()
  set(ZAVOLANT_ICO ${out}/zavolant.ico)
  add_custom_command(OUTPUT ${ZAVOLANT_ICO}
                     COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/make_ico.py ${ZAVOLANT_ICO} ${icons}
                     DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_ico.py ${icons})

  # Windows numbers versions in four parts.
  set(ZAVOLANT_WINDOWS_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
  string(REPLACE . , ZAVOLANT_WINDOWS_VERSION_COMMAS ${ZAVOLANT_WINDOWS_VERSION})
  string(SUBSTRING ${ZAVOLANT_RELEASE_DATE} 0 4 ZAVOLANT_RELEASE_YEAR)
  set(ZAVOLANT_MANIFEST ${out}/zavolant.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/dist/windows/zavolant.manifest.in ${ZAVOLANT_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/dist/windows/zavolant.rc.in ${out}/zavolant.rc @ONLY)
  target_sources(${target} PRIVATE ${out}/zavolant.rc)
  set_source_files_properties(${out}/zavolant.rc PROPERTIES OBJECT_DEPENDS "${ZAVOLANT_ICO};${ZAVOLANT_MANIFEST}")
endfunction()
