# A match with headless input at the local slot and at a peer's: two runs
# print the same, forced rollbacks change nothing, the output is the stored
# one (so both builds play the same), the input reaches the state record (the
# final state differs from the same match without it), and a bad input line
# stops the run naming its file and line.
#   cmake -DPROGRAM=<zentro-match> -DINPUT=<file> -DEXPECTED=<file> [-DUPDATE_EXPECTED=ON] -P InputRuns.cmake
include(${CMAKE_CURRENT_LIST_DIR}/RunMatch.cmake)
set(args --seed 1 --game-length 0.5 --trace --input 0.4=${INPUT} --input 1.2=${INPUT})
run_match_repeatably(first "with input" ${args})
run_match(without --seed 1 --game-length 0.5 --trace)
string(REGEX MATCH "state crc [0-9a-f]+" a "${first}")
string(REGEX MATCH "state crc [0-9a-f]+" b "${without}")
if(a STREQUAL b)
  message(FATAL_ERROR "the input left no trace in the state record (${a})")
endif()
compare_with_expected("${first}" ${EXPECTED} "the match with input")
set(bad ${CMAKE_CURRENT_BINARY_DIR}/bad-input.txt)
if(NOT CMAKE_CURRENT_BINARY_DIR)
  set(bad ${EXPECTED}.bad-input)
endif()
file(WRITE ${bad} "1 key 17 down\n2 mouse 3\n")
execute_process(COMMAND ${PROGRAM} --input 1.0=${bad} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE ${bad})
if(NOT rc EQUAL 2 OR NOT err MATCHES "bad-input[^:]*:2: bad mouse movement")
  message(FATAL_ERROR "a bad input line gave ${rc}: ${err}")
endif()
foreach(badarg "--input" "--input;2.0=x" "--input;0.5=x" "--input;0.1")
  execute_process(COMMAND ${PROGRAM} ${badarg} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "usage: zentro-match")
    message(FATAL_ERROR "'${badarg}' gave ${rc}: ${err}")
  endif()
endforeach()
string(REGEX MATCH "final: [^\n]*" f "${first}")
message(STATUS "${f}")
