# A shoot-out whose people play from input files: each takes his keeper when
# his team keeps goal against the other's person and gives him back after
# the kick; the keeper plays his user's file meanwhile. Two runs and forced
# rollbacks play the same.
#   cmake -DPROGRAM=<zentro-match> -DHOME=<file> -DAWAY=<file> -P ShootoutKeepers.cmake
include(${CMAKE_CURRENT_LIST_DIR}/RunMatch.cmake)
set(args --seed 2 --game-length 0.5 --force-draw --trace --input 0.4=${HOME} --input 1.4=${AWAY})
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
