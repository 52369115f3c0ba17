# Plays the match of one seed twice and compares the outputs (trace and
# summary); checks that it
# passed every phase, that goals were followed by kick-offs and that corners,
# throw-ins and goal kicks were taken; plays it again with forced rollbacks,
# which must print exactly the same; compares the output with the stored one
# (so the release and sanitizer builds, and every machine, play the same
# match); bad options must give a usage error and exit code 2.
#   cmake -DPROGRAM=<zentro-match> -DSEED=<n> -DLENGTH=<minutes> -DEXPECTED=<file>
#         [-DRESTARTS=<kinds>] [-DUPDATE_EXPECTED=ON] -P CompareRuns.cmake
# A change that is meant to change the match rewrites the stored output with
# UPDATE_EXPECTED=ON.
include(${CMAKE_CURRENT_LIST_DIR}/RunMatch.cmake)

function(final_crc out_var text)
  string(REGEX MATCH "state crc ([0-9a-f]+)" m "${text}")
  if(NOT m)
    message(FATAL_ERROR "no final line in: ${text}")
  endif()
  set(${out_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

run_match(first --seed ${SEED} --game-length ${LENGTH} --trace --summary)
run_match(second --seed ${SEED} --game-length ${LENGTH} --trace --summary)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs of seed ${SEED} differ:\n${first}\n----\n${second}")
endif()
foreach(phase FirstHalf HalfTime SecondHalf FullTime PostGame)
  if(NOT first MATCHES ": ${phase} [0-9]+-[0-9]+")
    message(FATAL_ERROR "the match did not pass ${phase}:\n${first}")
  endif()
endforeach()
# The restart kinds the seed's match plays, comma-separated (all four unless
# told).
if(NOT DEFINED RESTARTS)
  set(RESTARTS "kick-off,corner,throw-in,goal kick")
endif()
string(REPLACE "," ";" RESTARTS "${RESTARTS}")
foreach(restart IN LISTS RESTARTS)
  if(NOT first MATCHES ": ${restart} to team [01], taker [0-4], at \\(-?[0-9]+\\.[0-9], -?[0-9]+\\.[0-9]\\)\n"
     OR NOT first MATCHES ": ${restart} taken by team [01] player [0-4]\n")
    message(FATAL_ERROR "no ${restart} was given and taken:\n${first}")
  endif()
endforeach()
# Every goal is followed by the kick-off of the side that conceded it, own
# goals included.
string(REGEX MATCHALL "goal for team [01][^\n]*\nframe [0-9]+: [^\n]*" goals "${first}")
if(NOT goals)
  message(FATAL_ERROR "seed ${SEED} scores no goal:\n${first}")
endif()
foreach(g IN LISTS goals)
  if(NOT g MATCHES "goal for team ([01])[^\n]*\nframe [0-9]+: kick-off to team ([01]),"
     OR CMAKE_MATCH_1 STREQUAL CMAKE_MATCH_2)
    message(FATAL_ERROR "a goal not followed by the other side's kick-off: ${g}")
  endif()
endforeach()

# Goals name their scorers; the play has passes to a receiver and shots; the
# closing figures give each team's goals as the final score does.
foreach(pattern "goal for team [01], [0-9]+-[0-9]+(, scorer [01]\\.[0-4]| \\(own goal\\), scorer [01]\\.[0-4])\n"
                "kicks \\(type [0-9]+\\) for [0-4], [a-z ]+\n" "kicks \\(type (3|13)\\) shot, [a-z ]+\n")
  if(NOT first MATCHES "${pattern}")
    message(FATAL_ERROR "no '${pattern}' in the trace of seed ${SEED}:\n${first}")
  endif()
endforeach()
string(REGEX MATCH "final: frame [0-9]+, [A-Za-z]+, score ([0-9]+)-([0-9]+)" m "${first}")
set(home ${CMAKE_MATCH_1})
set(away ${CMAKE_MATCH_2})
if(NOT first MATCHES "team 0 figures: goals ${home}, shots [0-9]+, passes received [0-9]+, possession [0-9]+\\.[0-9]%\nteam 1 figures: goals ${away}, shots [0-9]+, passes received [0-9]+, possession [0-9]+\\.[0-9]%\n")
  message(FATAL_ERROR "the closing figures of seed ${SEED} do not give the score ${home}-${away}:\n${first}")
endif()

run_match(rolled --seed ${SEED} --game-length ${LENGTH} --trace --summary --rollback-every 37)
if(NOT first STREQUAL rolled)
  final_crc(a "${first}")
  final_crc(b "${rolled}")
  message(FATAL_ERROR "forced rollbacks changed the match (crc ${a} != ${b}):\n${first}\n----\n${rolled}")
endif()

compare_with_expected("${first}" ${EXPECTED} "seed ${SEED}")

expect_usage_errors("--seed x" "--seed" "--game-length 0" "--game-length 31" "--frames 0" "--rollback-every -3"
                    "--bogus" "--seed 12abc" "--game-length nan" "--out-of-sync-frames 0"
                    "--out-of-sync-frames 1801" "--weather 5" "--weather -1" "--time-of-day 4" "--time-of-day x")
final_crc(a "${first}")
message(STATUS "seed ${SEED}: ${a}")
