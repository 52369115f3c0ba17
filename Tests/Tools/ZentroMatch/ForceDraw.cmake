# A match forced to a draw goes to a penalty shoot-out played by scripted
# people: two runs of one seed print the same kicks, result board and winner;
# scripted people alone still play a match to its end; bad values of the
# options give a usage error and exit code 2.
#   cmake -DPROGRAM=<zentro-match> -DSEED=<n> -P ForceDraw.cmake
include(${CMAKE_CURRENT_LIST_DIR}/RunMatch.cmake)

set(args --force-draw --seed ${SEED} --game-length 0.5 --trace)
run_match(first ${args})
run_match(second ${args})
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two shoot-outs of seed ${SEED} differ:\n${first}\n----\n${second}")
endif()
foreach(pattern ": ExtraTimeFullTime 0-0" ": Penalties 0-0" "penalty 1, team [01] player 1 against player 1: "
                "penalty 10[, ]" "result board( \\(sudden death\\))?: team 0 \\[( [ox.])+ \\] team 1 \\[( [ox.])+ \\]"
                "shoot-out: [0-9]+ kicks, eState_Celebration, winner team [01], "
                "final: frame [0-9]+, PostGame, score ")
  if(NOT first MATCHES "${pattern}")
    message(FATAL_ERROR "no '${pattern}' in:\n${first}")
  endif()
endforeach()
# The winner leads by the kicks alone: the result line's score is the final one.
string(REGEX MATCH "winner team ([01]), ([0-9]+)-([0-9]+)" m "${first}")
if((CMAKE_MATCH_1 EQUAL 0 AND NOT CMAKE_MATCH_2 GREATER CMAKE_MATCH_3) OR
   (CMAKE_MATCH_1 EQUAL 1 AND NOT CMAKE_MATCH_3 GREATER CMAKE_MATCH_2))
  message(FATAL_ERROR "the winner does not lead: ${m}")
endif()

# The shoot-out is part of the state record: forced rollbacks change nothing.
run_match(rolled ${args} --rollback-every 37)
string(REGEX REPLACE "^zentro-match: [^\n]*\n" "" rolled "${rolled}")
if(NOT first STREQUAL rolled)
  message(FATAL_ERROR "forced rollbacks changed the shoot-out of seed ${SEED}:\n${first}\n----\n${rolled}")
endif()

run_match(people --humans 2 --seed ${SEED} --game-length 0.5 --trace)
if(NOT people MATCHES "final: frame [0-9]+, PostGame, ")
  message(FATAL_ERROR "a match with scripted people did not end:\n${people}")
endif()
if(people MATCHES "result board")
  message(FATAL_ERROR "a match that was not drawn printed a shoot-out:\n${people}")
endif()

expect_usage_errors("--humans" "--humans 0" "--humans 5" "--humans two" "--force-draw --humans -1")
message(STATUS "seed ${SEED}: ${m}")
