# A match of one seed prints exactly the same (trace and summary: statistics,
# goals and scorers, tracking, earnings) over two runs and with a late message
# every 3, 7 and 37 frames, plain, with power-ups and forced to a draw: what a
# rollback re-simulates is never counted twice.
#   cmake -DPROGRAM=<zentro-match> -DSEED=<n> -P RollbackMatrix.cmake
include(${CMAKE_CURRENT_LIST_DIR}/RunMatch.cmake)

foreach(variant "plain" "--powerups" "--force-draw;--game-length;0.5")
  set(args --seed ${SEED} --trace --summary)
  if(NOT variant STREQUAL "plain")
    list(APPEND args ${variant})
  endif()
  run_match(first ${args})
  if(NOT first MATCHES "player 1 4: goals [0-9]+" OR NOT first MATCHES "tracking record: [0-9]+ game frames")
    message(FATAL_ERROR "no summary in:\n${first}")
  endif()
  run_match(second ${args})
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "two runs of seed ${SEED} (${variant}) differ:\n${first}\n----\n${second}")
  endif()
  foreach(every 3 7 37)
    run_match(rolled ${args} --rollback-every ${every})
    if(NOT first STREQUAL rolled)
      message(FATAL_ERROR "rollbacks every ${every} frames changed seed ${SEED} (${variant}):\n${first}\n----\n${rolled}")
    endif()
  endforeach()
endforeach()
message(STATUS "seed ${SEED}: the same in every run")
