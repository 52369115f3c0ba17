# Plays the power-up match of one seed twice and once with forced rollbacks;
# the three outputs (the trace of every drop, collection, use and expiry, the
# summary and the final state) must be identical, and the trace must show
# each kind of event.
#   cmake -DPROGRAM=<zentro-match> -DSEED=<n> -DLENGTH=<minutes> -P PowerUpRuns.cmake
include(${CMAKE_CURRENT_LIST_DIR}/RunMatch.cmake)

set(args --seed ${SEED} --game-length ${LENGTH} --powerups --trace)
run_match(first ${args})
run_match(second ${args})
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two power-up runs of seed ${SEED} differ:\n${first}\n----\n${second}")
endif()
foreach(event "power-up [0-4] [A-Za-z]+ dropped at \\(" "collected by team [01] player [0-4]"
              "used by team [01] player [0-4]: " "(vanished at|expired \\(team|spent \\(team)"
              "power-ups: [1-9][0-9]* drops, [1-9][0-9]* collections, [1-9][0-9]* uses, [1-9][0-9]* expiries")
  if(NOT first MATCHES "${event}")
    message(FATAL_ERROR "no '${event}' in the trace of seed ${SEED}:\n${first}")
  endif()
endforeach()

foreach(every 37 11)
  run_match(rolled ${args} --rollback-every ${every})
  if(NOT first STREQUAL rolled)
    message(FATAL_ERROR "rollbacks every ${every} frames changed the power-up match of seed ${SEED}:\n${first}\n----\n${rolled}")
  endif()
endforeach()

# Without the option there are no power-ups at all.
run_match(plain --seed ${SEED} --game-length ${LENGTH} --trace)
if(plain MATCHES "power-up")
  message(FATAL_ERROR "power-ups in a match without them:\n${plain}")
endif()
string(REGEX MATCH "power-ups: [^\n]*" summary "${first}")
message(STATUS "seed ${SEED}: ${summary}")
