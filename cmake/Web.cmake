# The web page (make web): the game as zavolant.js and zavolant.wasm, the page
# index.html with its icon, and one data file, zavolant.data, that puts the
# shipped sounds and the fonts (cut to the characters that the game shows)
# where a package installs them, in emscripten's file system; for phones, the
# manifest and icons that make the page an app, and the service worker sw.js
# that plays it offline; all of it in the site folder, build-web/site.
find_program(ZAVOLANT_PYFTSUBSET pyftsubset REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(web_data ${PROJECT_BINARY_DIR}/web-data)
set(web_files ${web_data}/${ZAVOLANT_INSTALL_DATADIR})
target_compile_definitions(zavolant_platform PRIVATE
  ZAVOLANT_WEB_EXECUTABLE="/${ZAVOLANT_INSTALL_GAMESDIR}/zavolant"
  ZAVOLANT_WEB_FONTS="/${ZAVOLANT_INSTALL_DATADIR}/fonts")

file(GLOB_RECURSE game_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
set(characters ${PROJECT_BINARY_DIR}/web-characters.txt)
add_custom_command(OUTPUT ${characters}
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/tools/web/font_characters.py ${characters}
          ${PROJECT_SOURCE_DIR}/src
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/web/font_characters.py ${game_sources}
  COMMENT "Collecting the characters that the game shows")

# Every table is kept (Tahoma's embedded bitmaps among them), so that the
# characters kept are drawn exactly as from the whole fonts.
set(web_fonts)
foreach(font ${ZAVOLANT_FONTS})
  get_filename_component(name ${font} NAME)
  set(cut ${web_files}/fonts/${name})
  add_custom_command(OUTPUT ${cut}
    COMMAND ${ZAVOLANT_PYFTSUBSET} ${font} --text-file=${characters} --output-file=${cut}
            --drop-tables= --passthrough-tables --notdef-outline
    DEPENDS ${font} ${characters}
    COMMENT "Cutting ${name} to the game's characters")
  list(APPEND web_fonts ${cut})
endforeach()

set(web_sounds)
file(GLOB shipped_sounds CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/files/*.wav)
foreach(sound ${shipped_sounds})
  get_filename_component(name ${sound} NAME)
  add_custom_command(OUTPUT ${web_files}/files/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${sound} ${web_files}/files/${name}
    DEPENDS ${sound})
  list(APPEND web_sounds ${web_files}/files/${name})
endforeach()

# The site (build-web/site), only what is deployed: the page, its service
# worker and its manifests (one a language), and the game's files (the later
# pictures among them, cmake/EmbedAssets.cmake), its icons (rendered by
# tools/render_assets.sh into dist/web) and its favicon, under names that
# carry their content's hash, each text file and big file also compressed;
# the title picture that the page shows while the game loads is in the page
# itself, which paints it with its first paint. Written again after the
# link, or after any file of the site changed.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/favicon.png
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/dist/icons/32x32.png ${PROJECT_BINARY_DIR}/favicon.png
  DEPENDS ${PROJECT_SOURCE_DIR}/dist/icons/32x32.png)
set(web_source ${PROJECT_SOURCE_DIR}/src/platform/web)
set(web_manifests ${web_source}/manifest.webmanifest ${web_source}/manifest.en.webmanifest)
set(web_site_templates ${web_source}/index.html ${web_source}/sw.js ${web_manifests} ${web_source}/fill.js)
set(web_site_hashed
  ${PROJECT_BINARY_DIR}/zavolant.js ${PROJECT_BINARY_DIR}/zavolant.wasm ${PROJECT_BINARY_DIR}/zavolant.data
  ${ZAVOLANT_LATER_PICTURES} ${PROJECT_BINARY_DIR}/favicon.png
  ${PROJECT_SOURCE_DIR}/dist/web/icon-192.png
  ${PROJECT_SOURCE_DIR}/dist/web/icon-512.png
  ${PROJECT_SOURCE_DIR}/dist/web/icon-maskable-512.png
  ${PROJECT_SOURCE_DIR}/dist/web/apple-touch-icon.png)
set(build_site ${PROJECT_SOURCE_DIR}/tools/web/build_site.py)
set(web_site_stamp ${PROJECT_BINARY_DIR}/site.stamp)
add_custom_command(OUTPUT ${web_site_stamp}
  COMMAND Python3::Interpreter ${build_site} ${PROJECT_BINARY_DIR}/site --page ${web_source}/index.html
          --worker ${web_source}/sw.js --manifest ${web_manifests} --inline ${web_source}/fill.js
          --data ${PROJECT_SOURCE_DIR}/assets/TITLE.jpg
          --hashed ${web_site_hashed}
  COMMAND ${CMAKE_COMMAND} -E touch ${web_site_stamp}
  DEPENDS ${web_site_templates} ${build_site} ${PROJECT_BINARY_DIR}/favicon.png ${PROJECT_SOURCE_DIR}/assets/TITLE.jpg
          zavolant zavolant_later_pictures
          ${ZAVOLANT_LATER_PICTURES}
  COMMENT "Writing the site of this build")
add_custom_target(zavolant_site ALL DEPENDS ${web_site_stamp})
add_custom_target(zavolant_web_data DEPENDS ${web_fonts} ${web_sounds})
add_dependencies(zavolant zavolant_web_data)

# What an SDL built outside emscripten's ports needs once sound opens; from a
# file, as the shell would take the dollars for its own.
set(library_functions ${PROJECT_BINARY_DIR}/web-library-functions.json)
file(WRITE ${library_functions} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# The loop waits for the page's events in the middle of its rounds
# (Asyncify), as it waits for the system's on the desktops. Only the functions
# that can be on the stack while it waits are made to pause and resume: the
# loop's, the error box's nested loop's, and those between the loop and a
# handler whose failure opens the box (a timer's tick, the mouse, the form's
# creation), and those that let the page run between the long steps of
# starting. The rest of the program runs as it was compiled. A wildcard
# stands for a namespace in front of a name and for the lambdas inside.
set(asyncify_only ${PROJECT_BINARY_DIR}/web-asyncify-only.json)
file(WRITE ${asyncify_only} "[\"main\", \"*Application::*\", \"*MessageLoop::*\", \"*FormView::*\",
  \"*MouseRouter::*\", \"*Form::dispatch*\", \"*TimerQueue::fire_due*\", \"*SystemEventWait::*\",
  \"*wait_for_events*\", \"*let_system_run*\", \"*enter_player_folder*\", \"*prepare_player_folder*\"]\n")
# The script that keeps /files in the browser's storage runs before the game.
set(stored_files ${PROJECT_SOURCE_DIR}/src/platform/web/StoredFiles.js)
set_target_properties(zavolant PROPERTIES SUFFIX .js LINK_DEPENDS "${web_fonts};${web_sounds};${stored_files}")
target_link_options(zavolant PRIVATE
  -sASYNCIFY -sASYNCIFY_ONLY=@${asyncify_only} -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH -sENVIRONMENT=web
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_functions}
  "SHELL:-s EXPORTED_RUNTIME_METHODS=[\"FS\",\"ENV\"]" "SHELL:--pre-js ${stored_files}"
  # The game's records merge, which the storage script calls, and the memory it is handed in.
  "SHELL:-s EXPORTED_FUNCTIONS=[\"_main\",\"_malloc\",\"_free\",\"_zavolant_merge_records\"]"
  "SHELL:--preload-file ${web_data}/${CMAKE_INSTALL_DATADIR}@/${CMAKE_INSTALL_DATADIR}")
