# Installs the game as a desktop application (`cmake --install`, DESTDIR
# honoured). The installed game is relocatable: it finds its shipped files
# relative to its own executable.
include(GNUInstallDirs)

# Debian keeps a game's command in <prefix>/games and its data in <prefix>/share/games.
set(ZAVOLANT_INSTALL_GAMESDIR games CACHE STRING "Folder of the game command, relative to the prefix")
set(ZAVOLANT_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/zavolant CACHE STRING
    "Folder of the game's shipped files, relative to the prefix")
foreach(dir ZAVOLANT_INSTALL_GAMESDIR ZAVOLANT_INSTALL_DATADIR CMAKE_INSTALL_DATADIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} must be relative to the prefix, so that the installed game can be moved")
  endif()
endforeach()

file(RELATIVE_PATH shipped_from_command /${ZAVOLANT_INSTALL_GAMESDIR} /${ZAVOLANT_INSTALL_DATADIR}/files)
target_compile_definitions(zavolant_platform PRIVATE ZAVOLANT_SHIPPED_FILES="${shipped_from_command}")

set(dist ${PROJECT_SOURCE_DIR}/dist)
set(dist_out ${PROJECT_BINARY_DIR}/dist)
execute_process(COMMAND date -u -R -d "${ZAVOLANT_RELEASE_DATE} 12:00" OUTPUT_VARIABLE ZAVOLANT_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
configure_file(${dist}/zavolant.desktop.in ${dist_out}/${ZAVOLANT_APP_ID}.desktop @ONLY)
configure_file(${dist}/zavolant.metainfo.xml.in ${dist_out}/${ZAVOLANT_APP_ID}.metainfo.xml @ONLY)
configure_file(${dist}/zavolant.6.in ${dist_out}/zavolant.6 @ONLY)
configure_file(${dist}/changelog.in ${dist_out}/changelog @ONLY)

# Debian wants manual pages and changelogs compressed, and reproducibly (-n).
foreach(text zavolant.6 changelog)
  add_custom_command(OUTPUT ${dist_out}/${text}.gz
                     COMMAND gzip -9 -n -f -k ${dist_out}/${text}
                     DEPENDS ${dist_out}/${text})
endforeach()
add_custom_target(zavolant_dist ALL DEPENDS ${dist_out}/zavolant.6.gz ${dist_out}/changelog.gz)

install(TARGETS zavolant RUNTIME DESTINATION ${ZAVOLANT_INSTALL_GAMESDIR})
# Stripped as Debian strips: without the compilers' notes either.
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment --remove-section=.note
                          \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZAVOLANT_INSTALL_GAMESDIR}/zavolant\"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()")
install(FILES files/se_pan.wav files/se_seven.wav files/se_click.wav files/se_jet.wav
        DESTINATION ${ZAVOLANT_INSTALL_DATADIR}/files)
install(FILES ${dist_out}/${ZAVOLANT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${dist_out}/${ZAVOLANT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256)
  install(FILES ${dist}/icons/${size}x${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${ZAVOLANT_APP_ID}.png)
endforeach()
install(FILES assets/src/ICON.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ZAVOLANT_APP_ID}.svg)
install(FILES ${dist_out}/zavolant.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES dist/copyright ${dist_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
