# People played from input files through the game controller: the mover
# (team 0, player 2) walks, runs and sprints in the eight directions, turns
# by the mouse, takes the loose ball, passes to a team-mate who gets it,
# slides at an opponent on a tap of Action3 and puts a foot in on holding it;
# his team-mate (player 3) plays the kick-off's ball away for him. Two runs
# and forced rollbacks play the same.
#   cmake -DPROGRAM=<zentro-match> -DMOVER=<file> -DAWAY=<file> -DKICKER_HOME=<file> -DKICKER_AWAY=<file>
#         -P HumanPlay.cmake
include(${CMAKE_CURRENT_LIST_DIR}/RunMatch.cmake)
set(args --seed 1 --game-length 2 --trace --humans 4 --input 0.2=${MOVER} --input 0.3=${AWAY})
run_match_repeatably(first "with people" ${args})

# expect(<what> <regex>): the trace must hold a match of the regex.
function(expect what regex)
  expect_match("${first}" "${what}" "${regex}")
endfunction()
# A line of the trace that is not about the ball's holder.
set(other "frame [0-9]+: [^b\n][^\n]*\n")
foreach(gait RunToTargetPos RunForwardRightToTargetPos SideJogRightToTargetPos JogBackwardRightToTargetPos
             JogBackwardsToTargetPos JogBackwardLeftToTargetPos SideJogLeftToTargetPos RunForwardLeftToTargetPos
             SprintToTargetPos SprintForwardRightToTargetPos SprintForwardLeftToTargetPos)
  expect("${gait} of the mover" "frame [0-9]+: 0\\.2 ${gait}\n")
endforeach()
expect("turn by the mouse while standing"
       "0\\.2 TargetPosReached\n(frame [0-9]+: 0\\.2 faces [^\n]*\n)(frame [0-9]+: 0\\.2 faces [^\n]*\n)+")
expect("dribble of the loose ball" "ball loose\n(${other})*frame [0-9]+: ball with 0\\.2\n")
expect("pass received by the team-mate"
       "0\\.2 kicks \\(type 0\\) for 4, [a-z ]+\n(${other}|frame [0-9]+: ball loose\n)*frame [0-9]+: ball with 0\\.4\n")
expect("slide tackle" "0\\.2 action [^\n]*SlideTackle")
expect("foot-in tackle" "0\\.2 action [^\n]*FootInTackle")

# The shoot-out of a match forced to a draw, its people's kickers played from
# input files: each aims by the mouse, and the shoot-out kicks by his kick
# bar (a shot) when his run-up reaches the ball.
set(args --seed 2 --game-length 0.5 --force-draw --trace --input 0.4=${KICKER_HOME} --input 1.4=${KICKER_AWAY})
run_match_repeatably(shootout "of the shoot-out with people" ${args})
foreach(kicker 0.4 1.4)
  string(REPLACE "." "\\." k "${kicker}")
  if(NOT shootout MATCHES "Penalties[^\n]*\n(frame [^\n]*\n)*frame [0-9]+: ${k} aims [^\n]*\n(frame [^\n]*\n)*frame [0-9]+: ${k} kicks \\(type 3\\)")
    message(FATAL_ERROR "the shoot-out kicker ${kicker} neither aimed nor shot:\n${shootout}")
  endif()
endforeach()
