# The projected points of a frame: printed once, for the ball, each present
# player and both goals (and the drawn stadium's crowd sections and adverts), the same
# drawn and headless and on every run; the local
# user's player stands in the middle of the shoulder camera's view; the frame
# is the match's and changes nothing else it prints.
#   cmake -DPROGRAM=<zentro-match> -P ScreenPoints.cmake
include(${CMAKE_CURRENT_LIST_DIR}/RunMatch.cmake)
set(args --seed 3 --game-length 0.5 --trace)
run_match_twice(points "with the screen points" ${args} --screen-points 1000)
run_match(drawn ${args} --screen-points 1000 --draw-null)
# Only the drawn match has a stadium model and its crowd sections.
string(REGEX MATCHALL "frame 1000: screen crowd [0-3] [^\n]*" crowd "${drawn}")
list(LENGTH crowd nc)
if(NOT nc EQUAL 4 OR points MATCHES "screen crowd")
  message(FATAL_ERROR "the crowd sections' points are not the drawn match's four:\n${points}\n----\n${drawn}")
endif()
# And its advertising: one face of each of the generated stadium's four
# boards looks towards the pitch, and the pitch advert lies on the centre spot.
string(REGEX MATCHALL "frame 1000: screen board [1-4]\\.1 [^\n]*" boards "${drawn}")
list(LENGTH boards nboards)
if(NOT nboards EQUAL 4 OR NOT drawn MATCHES "frame 1000: screen pitch advert " OR points MATCHES "advert|board")
  message(FATAL_ERROR "the adverts' points are not the drawn match's four faces and its pitch:\n${drawn}")
endif()
string(REGEX REPLACE "frame 1000: screen (crowd|board|pitch advert) [^\n]*\n" "" drawn "${drawn}")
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
string(REGEX MATCHALL "frame 1000: screen goal [01] [^\n]*" goals "${points}")
list(LENGTH ball nb)
list(LENGTH players np)
list(LENGTH goals ng)
if(NOT nb EQUAL 1 OR NOT np EQUAL 10 OR NOT ng EQUAL 2)
  message(FATAL_ERROR "frame 1000 printed ${nb} ball, ${np} player and ${ng} goal lines:\n${points}")
endif()
# The local user plays team 0's player 4: the shoulder camera hangs behind him.
if(NOT points MATCHES "frame 1000: screen 0\\.4 feet (5[01][0-9])\\.[0-9] ([0-9]+)\\.[0-9] torso")
  message(FATAL_ERROR "the local user's player is not in the middle of the view:\n${points}")
endif()
execute_process(COMMAND ${PROGRAM} --screen-points -1 RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--screen-points takes a frame number")
  message(FATAL_ERROR "a bad frame gave ${rc}: ${err}")
endif()
