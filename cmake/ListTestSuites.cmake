# Writes the names of the GoogleTest suites of PROGRAM to OUTPUT as
# set(suites ...), for zavolant_add_test_suites. A cross-built PROGRAM runs
# through EMULATOR, whose first start may take a minute (a new Wine prefix).
execute_process(COMMAND ${EMULATOR} ${PROGRAM} --gtest_list_tests OUTPUT_VARIABLE listing RESULT_VARIABLE status
                TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listing}")
endif()
# A suite's line starts at the margin and ends its name with a dot; a typed
# suite's line goes on with a comment.
string(REGEX MATCHALL "(^|\n)[^ \n#][^ \n]*\\." lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  string(STRIP "${line}" line)
  string(REGEX REPLACE "\\.$" "" suite "${line}")
  list(APPEND suites "${suite}")
endforeach()
file(WRITE ${OUTPUT} "set(suites ${suites})\n")
