# The projected points of a frame: printed once, for the ball and each
# present player, the same drawn and headless and on every run; the local
# user's player stands in the middle of the shoulder camera's view; the frame
# is the match's and changes nothing else it prints.
#   cmake -DPROGRAM=<zentro-match> -P ScreenPoints.cmake
include(${CMAKE_CURRENT_LIST_DIR}/RunMatch.cmake)
set(args --seed 3 --game-length 0.5 --trace)
run_match_twice(points "with the screen points" ${args} --screen-points 1000)
run_match(drawn ${args} --screen-points 1000 --draw-null)
if(NOT points STREQUAL drawn)
  message(FATAL_ERROR "the drawn match shows other points:\n${points}\n----\n${drawn}")
endif()
run_match(plain ${args})
string(REGEX REPLACE "frame 1000: screen [^\n]*\n" "" rest "${points}")
if(NOT rest STREQUAL plain)
  message(FATAL_ERROR "the screen points changed the rest of the output")
endif()
string(REGEX MATCHALL "frame 1000: screen ball [^\n]*" ball "${points}")
string(REGEX MATCHALL "frame 1000: screen [01]\\.[0-4] feet [^\n]*" players "${points}")
list(LENGTH ball nb)
list(LENGTH players np)
if(NOT nb EQUAL 1 OR NOT np EQUAL 10)
  message(FATAL_ERROR "frame 1000 printed ${nb} ball and ${np} player lines:\n${points}")
endif()
# The local user plays team 0's player 4: the shoulder camera hangs behind him.
if(NOT points MATCHES "frame 1000: screen 0\\.4 feet (5[01][0-9])\\.[0-9] ([0-9]+)\\.[0-9] torso")
  message(FATAL_ERROR "the local user's player is not in the middle of the view:\n${points}")
endif()
execute_process(COMMAND ${PROGRAM} --screen-points -1 RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--screen-points takes a frame number")
  message(FATAL_ERROR "a bad frame gave ${rc}: ${err}")
endif()
