# The layers above the platform link no platform library. For each target
# given, what it links, all the way down, names none of SDL, FreeType,
# libjpeg, fontconfig or X11, nor the platform's targets that use them:
# otherwise configuring fails and says through which target it came. It reads
# the links as they stand: call it once the target's links are given.
#   zavolant_require_no_platform_libraries(zavolant_ui)
# The platform's libraries by name, lower case, for this check and for the
# toolkit's test program as built (tools/check_no_platform_library.sh).
set(ZAVOLANT_PLATFORM_LIBRARIES "sdl|freetype|jpeg|fontconfig|x11")

function(zavolant_require_no_platform_libraries)
  foreach(target IN LISTS ARGN)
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
        if(name MATCHES "${ZAVOLANT_PLATFORM_LIBRARIES}" OR name MATCHES "^zavolant_(platform|pictures|sounds)$")
          message(FATAL_ERROR "${target} links the platform's ${link} (through ${current}): "
                              "the layers above the platform declare what they need of it, and the program's "
                              "wiring (src/app) hands it in")
        endif()
        list(APPEND pending ${link})
      endforeach()
    endwhile()
  endforeach()
endfunction()
