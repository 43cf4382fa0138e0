# What a layer may link, checked as configuring reads it: for each target
# given, what it links, all the way down, and configuring fails naming
# through which target a forbidden one came. Call them once the target's
# links are given.
#
# The layers above the platform (the toolkit, the game and the toolkit's
# tests) link no platform library: none of SDL, FreeType, libjpeg, fontconfig
# or X11, nor the platform's targets that use them.
#   zavolant_require_no_platform_libraries(zavolant_ui)
# Base and media link no system's sources at all, not even its files: what
# they declare of a system, a program links (src/platform's
# zavolant_system_files) or the program's wiring hands in.
#   zavolant_require_no_system_sources(zavolant_base)
#
# The platform's libraries by name, lower case, for these checks and for the
# toolkit's test program as built (tools/check_no_platform_library.sh).
set(ZAVOLANT_PLATFORM_LIBRARIES "sdl|freetype|jpeg|fontconfig|x11")

# Fails when a target that `target` links, all the way down, has a lower-case
# name matching `forbidden`; `why` ends the message.
function(zavolant_require_links_not_matching target forbidden why)
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      # A static library's private links reach its users as $<LINK_ONLY:...>.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      string(TOLOWER "${link}" name)
      if(name MATCHES "${forbidden}")
        message(FATAL_ERROR "${target} links the platform's ${link} (through ${current}): ${why}")
      endif()
      list(APPEND pending ${link})
    endforeach()
  endwhile()
endfunction()

function(zavolant_require_no_platform_libraries)
  foreach(target IN LISTS ARGN)
    zavolant_require_links_not_matching(${target}
      "${ZAVOLANT_PLATFORM_LIBRARIES}|^zavolant_(platform|pictures|sounds)$"
      "the layers above the platform declare what they need of it, and the program's wiring (src/app) hands it in")
  endforeach()
endfunction()

function(zavolant_require_no_system_sources)
  foreach(target IN LISTS ARGN)
    zavolant_require_links_not_matching(${target}
      "${ZAVOLANT_PLATFORM_LIBRARIES}|^zavolant_(platform|pictures|sounds|files|system_files)$|target_objects:"
      "base and media declare what they need of a system; a program links it (zavolant_system_files) or the program's wiring (src/app) hands it in")
  endforeach()
endfunction()
