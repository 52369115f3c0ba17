# The game tree: one named with --game-tree plays as the build's own; one
# without a sound stops the match at its start naming the file; the option
# needs a folder.
include(${CMAKE_CURRENT_LIST_DIR}/RunMatch.cmake)
run_match(own --seed 3 --frames 600 --trace)
run_match(named --seed 3 --frames 600 --trace --game-tree ${TREE})
if(NOT own STREQUAL named)
  message(FATAL_ERROR "the build's game tree named plays differently:\n${named}\n----\n${own}")
endif()

set(partial ${WORK}/partial-tree)
file(REMOVE_RECURSE ${partial})
file(COPY ${TREE}/Assets DESTINATION ${partial})
file(REMOVE ${partial}/Assets/Sound/Game/PowerUp/Locked.wav)
execute_process(COMMAND ${PROGRAM} --frames 10 --game-tree ${partial} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
file(REMOVE_RECURSE ${partial})
set(missing "sound \"Game/PowerUp/Locked\" did not load from ${partial}/Assets/Sound/Game/PowerUp/Locked.wav")
string(FIND "${err}" "${missing}" at)
if(NOT rc EQUAL 1 OR at EQUAL -1)
  message(FATAL_ERROR "a tree without a sound gave ${rc}: ${out}${err}")
endif()

expect_usage_errors("--game-tree")
