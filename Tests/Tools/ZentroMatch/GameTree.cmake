# The game tree: one named with --game-tree plays as the build's own; one
# without a file the match loads, or with a bad one, stops the match at its
# start naming the file; the option needs a folder.
include(${CMAKE_CURRENT_LIST_DIR}/RunMatch.cmake)
run_match(own --seed 3 --frames 600 --trace)
run_match(named --seed 3 --frames 600 --trace --game-tree ${TREE})
if(NOT own STREQUAL named)
  message(FATAL_ERROR "the build's game tree named plays differently:\n${named}\n----\n${own}")
endif()

# A tree missing a file, or with a bad one, of what every match loads (the
# simulation's skeleton and clips, the sounds) stops the match at its start,
# naming the file.
set(partial ${WORK}/partial-tree)
set(cases
  "remove|Sound/Game/PowerUp/Locked.wav|sound \"Game/PowerUp/Locked\""
  "remove|Anim/Game/Football/Keeper/HoldingBall/Kick/DropKickForward.anm|clip \"Game/Football/Keeper/HoldingBall/Kick/DropKickForward\""
  "remove|Anim/Game/Player/NoBall/Jog/JogCycle.anm|clip \"Game/Player/NoBall/Jog/JogCycle\""
  "spoil|Skel/Game/Football.skl|skeleton \"Game/Football\""
  "spoil|Anim/Game/Football/Player/WithBall/Stand/StandCycle.anm|clip \"Game/Football/Player/WithBall/Stand/StandCycle\"")
foreach(c IN LISTS cases)
  string(REPLACE "|" ";" c "${c}")
  list(GET c 0 how)
  list(GET c 1 file)
  list(GET c 2 what)
  file(REMOVE_RECURSE ${partial})
  file(COPY ${TREE}/Assets DESTINATION ${partial})
  if(how STREQUAL "remove")
    file(REMOVE ${partial}/Assets/${file})
  else()
    file(WRITE ${partial}/Assets/${file} "1 2\n")
  endif()
  execute_process(COMMAND ${PROGRAM} --frames 10 --game-tree ${partial} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  file(REMOVE_RECURSE ${partial})
  string(FIND "${err}" "${what} did not load from ${partial}/Assets/${file}" at)
  if(NOT rc EQUAL 1 OR at EQUAL -1)
    message(FATAL_ERROR "a tree with ${how} ${file} gave ${rc}: ${out}${err}")
  endif()
endforeach()

# A player clip altered so that it still loads: the match ends at its start
# with the checksum report.
file(REMOVE_RECURSE ${partial})
file(COPY ${TREE}/Assets DESTINATION ${partial})
set(clip ${partial}/Assets/Anim/Game/Player/NoBall/Walk/WalkCycle.anm)
file(READ ${clip} text)
string(FIND "${text}" "91.5000" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the walk cycle's first key is not where it was:\n${text}")
endif()
string(SUBSTRING "${text}" 0 ${at} head)
math(EXPR rest "${at} + 7")
string(SUBSTRING "${text}" ${rest} -1 tail)
file(WRITE ${clip} "${head}91.5001${tail}")
execute_process(COMMAND ${PROGRAM} --seed 3 --trace --game-tree ${partial} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
file(REMOVE_RECURSE ${partial})
string(FIND "${err}" "Modified animation assets detected!" reported)
if(reported EQUAL -1 OR NOT out MATCHES "final: frame [0-9], PreGame")
  message(FATAL_ERROR "an altered clip did not end the match at its start (${rc}): ${out}${err}")
endif()

expect_usage_errors("--game-tree")
