# A shoot-out whose people play from input files: each takes his keeper when
# his team keeps goal against the other's person and gives him back after
# the kick; meanwhile the keeper plays his user's file and dives for the shot
# on his button. Two runs and forced rollbacks play the same.
#   cmake -DPROGRAM=<zentro-match> -DHOME=<file> -DAWAY=<file> -P ShootoutKeepers.cmake
include(${CMAKE_CURRENT_LIST_DIR}/RunMatch.cmake)
set(args --seed 4 --game-length 0.5 --force-draw --trace --input 0.4=${HOME} --input 1.4=${AWAY})
run_match_repeatably(out "of the shoot-out with people" ${args})

set(line "frame [^\n]*\n")
# Penalty 7: team 1's person keeps goal; penalty 8: team 0's. While he keeps,
# the trace follows his keeper; after the kick, his own slot again.
expect_match("${out}" "keeper of team 1 played by its person"
       "penalty 6, [^\n]*\n(${line})*frame [0-9]+: 1\\.0 faces [^\n]*\n(${line})*frame [0-9]+: penalty 7, team 0 player 4 against player 4: ")
expect_match("${out}" "keeper of team 0 played by its person"
       "penalty 7, [^\n]*\n(${line})*frame [0-9]+: 0\\.0 faces [^\n]*\n(${line})*frame [0-9]+: penalty 8, team 1 player 4 against player 4: ")
expect_match("${out}" "return of team 1's person to his slot after penalty 7"
       "penalty 7, [^\n]*\nframe [0-9]+: (0\\.4 [^\n]*\nframe [0-9]+: )?1\\.4 WalkToTargetPos")
foreach(kick 7 8)
  math(EXPR before "${kick} - 1")
  if(kick EQUAL 7)
    set(keeper "1\\.0")
  else()
    set(keeper "0\\.0")
  endif()
  expect_match("${out}" "dive of the keeper played by a person in penalty ${kick}"
    "penalty ${before}, [^\n]*\n(${line})*frame [0-9]+: ${keeper} action Keeper/[A-Za-z]+/Dive/[^\n]*\n(${line})*frame [0-9]+: penalty ${kick}, ")
endforeach()
