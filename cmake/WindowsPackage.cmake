# The Windows downloads (`make windows`), beside the program in the build folder:
#   zavolant-<version>-win64.zip        one folder Zavolant/ to unpack anywhere and play from;
#   zavolant-<version>-win64-setup.exe  an installer made by CPack's NSIS generator from the
#                                       install rules below.
# The zip's game reads and writes files/ under the folder it runs in, as the game always has.
# The installed game finds its sounds in share\files beside it, which the zip does not have,
# and so keeps its files per player in %APPDATA%\Zavolant\files, seeded from there.
set(ZAVOLANT_WINDOWS_SHIPPED_FILES share/files)
target_compile_definitions(zavolant_platform PRIVATE ZAVOLANT_SHIPPED_FILES="${ZAVOLANT_WINDOWS_SHIPPED_FILES}")

set(ZAVOLANT_WINDOWS_NAME zavolant-${PROJECT_VERSION}-win64)
set(ZAVOLANT_ZIP ${PROJECT_BINARY_DIR}/${ZAVOLANT_WINDOWS_NAME}.zip)
set(ZAVOLANT_SETUP ${PROJECT_BINARY_DIR}/${ZAVOLANT_WINDOWS_NAME}-setup.exe)
# Windows has neither Tahoma's Japanese nor always a Gothic face: the game falls back on this one.
if(NOT EXISTS ${ZAVOLANT_JAPANESE_FONT})
  message(FATAL_ERROR "${ZAVOLANT_JAPANESE_FONT} is missing: make windows-deps installs fonts-ipafont-gothic")
endif()
set(ZAVOLANT_SOUNDS files/se_pan.wav files/se_seven.wav files/se_click.wav files/se_jet.wav)
list(TRANSFORM ZAVOLANT_SOUNDS PREPEND ${PROJECT_SOURCE_DIR}/)
file(GLOB ZAVOLANT_LICENSES ${PROJECT_SOURCE_DIR}/dist/licenses/*.txt)
set(ZAVOLANT_README ${PROJECT_SOURCE_DIR}/dist/windows/README.txt)
# Notepad before Windows 10 shows a text without CR LF on one line.
set(ZAVOLANT_LICENSE_TXT ${PROJECT_BINARY_DIR}/windows/LICENSE.txt)
configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${ZAVOLANT_LICENSE_TXT} NEWLINE_STYLE CRLF)

# ---- The zip, staged in windows/zip and packed with a fixed date, so the same sources give the same zip.
set(stage ${PROJECT_BINARY_DIR}/windows/zip)
set(top ${stage}/Zavolant)
add_custom_command(OUTPUT ${ZAVOLANT_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${top}/files ${top}/licenses
  COMMAND ${CMAKE_STRIP} -o ${top}/zavolant.exe $<TARGET_FILE:zavolant>
  COMMAND ${CMAKE_COMMAND} -E copy ${ZAVOLANT_SOUNDS} ${top}/files
  COMMAND ${CMAKE_COMMAND} -E copy ${ZAVOLANT_LICENSES} ${top}/licenses
  COMMAND ${CMAKE_COMMAND} -E copy ${ZAVOLANT_JAPANESE_FONT} ${ZAVOLANT_README} ${ZAVOLANT_LICENSE_TXT} ${top}
  COMMAND ${CMAKE_COMMAND} -E chdir ${stage}
          ${CMAKE_COMMAND} -E tar cf ${ZAVOLANT_ZIP} --format=zip --mtime=${ZAVOLANT_RELEASE_DATE} Zavolant
  DEPENDS zavolant ${ZAVOLANT_SOUNDS} ${ZAVOLANT_LICENSES} ${ZAVOLANT_JAPANESE_FONT} ${ZAVOLANT_README}
          ${ZAVOLANT_LICENSE_TXT}
  COMMENT "Packing ${ZAVOLANT_WINDOWS_NAME}.zip"
  VERBATIM)
add_custom_target(zavolant_zip ALL DEPENDS ${ZAVOLANT_ZIP})

# ---- The installer: what it puts into Program Files\Zavolant.
install(TARGETS zavolant RUNTIME DESTINATION .)
install(FILES ${ZAVOLANT_SOUNDS} DESTINATION ${ZAVOLANT_WINDOWS_SHIPPED_FILES})
install(FILES ${ZAVOLANT_LICENSES} DESTINATION licenses)
install(FILES ${ZAVOLANT_JAPANESE_FONT} ${ZAVOLANT_README} ${ZAVOLANT_LICENSE_TXT} DESTINATION .)

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME Zavolant)
set(CPACK_PACKAGE_VENDOR "${ZAVOLANT_DEVELOPER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME ${ZAVOLANT_WINDOWS_NAME}-setup)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_PACKAGE_INSTALL_DIRECTORY Zavolant)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Zavolant)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Zavolant: press bread to speed a flying robot to Paris")
set(CPACK_RESOURCE_FILE_LICENSE ${ZAVOLANT_LICENSE_TXT})
set(CPACK_STRIP_FILES ON)
# A Start-menu folder Zavolant with the game (its shortcut shows the program's own icon).
set(CPACK_PACKAGE_EXECUTABLES zavolant Zavolant)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_DISPLAY_NAME Zavolant)
set(CPACK_NSIS_PACKAGE_NAME Zavolant)
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/windows/zavolant.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/windows/zavolant.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME zavolant.exe)
set(CPACK_NSIS_CONTACT "${ZAVOLANT_MAINTAINER}")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MODIFY_PATH OFF)
# A 64-bit installer: Wine without its 32-bit half (Debian's wine64 alone) runs it too.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
# The installer speaks English and Japanese, as the game does: it asks which (preselecting the
# system's) unless run silently. CMake's own template, with its languages narrowed to those two,
# the question asked first, and its few English-only lines given both languages; CPack finds the
# result before CMake's (CPACK_MODULE_PATH is CMAKE_MODULE_PATH).
set(nsis_template ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in)
file(READ ${nsis_template} template)
function(zavolant_nsis_replace from to)
  string(FIND "${template}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${nsis_template} has no \"${from}\": the installer's languages need another look")
  endif()
  string(REPLACE "${from}" "${to}" changed "${template}")
  set(template "${changed}" PARENT_SCOPE)
endfunction()
string(REGEX REPLACE "  !insertmacro MUI_LANGUAGE \"[A-Za-z]+\"[^\n]*\n" "" template "${template}")
zavolant_nsis_replace("Function .onInit\n" "Function .onInit\n  !insertmacro MUI_LANGDLL_DISPLAY\n")
zavolant_nsis_replace("\"@CPACK_NSIS_PACKAGE_NAME@ is already installed. $\\n$\\nDo you want to uninstall the old version before installing the new one?\""
                      "\"$(zavolant_installed)\"")
zavolant_nsis_replace("\"Uninstall failed.\"" "\"$(zavolant_uninstall_failed)\"")
zavolant_nsis_replace("\"Install Options\" \"Choose options for installing @CPACK_NSIS_PACKAGE_NAME@\""
                      "\"$(zavolant_options)\" \"$(zavolant_options_for)\"")
zavolant_nsis_replace(";Languages\n" ";Languages\n
  !define MUI_LANGDLL_WINDOWTITLE \"Zavolant\"
  !define MUI_LANGDLL_INFO \"Please select a language. / 言語を選んでください。\"
  !insertmacro MUI_LANGUAGE \"English\"
  !insertmacro MUI_LANGUAGE \"Japanese\"
  LangString zavolant_installed \${LANG_ENGLISH} \"@CPACK_NSIS_PACKAGE_NAME@ is already installed. $\\n$\\nDo you want to uninstall the old version before installing the new one?\"
  LangString zavolant_installed \${LANG_JAPANESE} \"@CPACK_NSIS_PACKAGE_NAME@ はすでにインストールされています。$\\n$\\n新しいバージョンをインストールする前に、古いバージョンをアンインストールしますか?\"
  LangString zavolant_uninstall_failed \${LANG_ENGLISH} \"Uninstall failed.\"
  LangString zavolant_uninstall_failed \${LANG_JAPANESE} \"アンインストールできませんでした。\"
  LangString zavolant_options \${LANG_ENGLISH} \"Install Options\"
  LangString zavolant_options \${LANG_JAPANESE} \"インストール オプション\"
  LangString zavolant_options_for \${LANG_ENGLISH} \"Choose options for installing @CPACK_NSIS_PACKAGE_NAME@\"
  LangString zavolant_options_for \${LANG_JAPANESE} \"@CPACK_NSIS_PACKAGE_NAME@ のインストール オプションを選んでください。\"
")
file(WRITE ${PROJECT_BINARY_DIR}/windows/nsis/NSIS.template.in "${template}")
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_BINARY_DIR}/windows/nsis)
include(CPack)
