# One CTest entry per GoogleTest suite of a test program, instead of one per
# test: each entry runs the program once with a filter on its suite, so that a
# few dozen processes start instead of hundreds (each of them costly under the
# sanitizers). The suites are listed anew after each build of the program.
#   zavolant_add_test_suites(TARGET WORKING_DIRECTORY dir ENVIRONMENT "A=1;B=2")
function(zavolant_add_test_suites target)
  cmake_parse_arguments(arg "" "WORKING_DIRECTORY" "ENVIRONMENT" ${ARGN})
  set(listed ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${target}> -D OUTPUT=${listed}
            "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
            -P ${PROJECT_SOURCE_DIR}/cmake/ListTestSuites.cmake
    BYPRODUCTS ${listed} VERBATIM)
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake CONTENT "\
if(EXISTS \"${listed}\")
  include(\"${listed}\")
  foreach(suite IN LISTS suites)
    add_test(\"\${suite}\" ${CMAKE_CROSSCOMPILING_EMULATOR} \"$<TARGET_FILE:${target}>\" \"--gtest_filter=\${suite}.*\" --gtest_brief=1)
    set_tests_properties(\"\${suite}\" PROPERTIES WORKING_DIRECTORY \"${arg_WORKING_DIRECTORY}\"
                         ENVIRONMENT \"${arg_ENVIRONMENT}\")
  endforeach()
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${target}_tests.cmake)
endfunction()
