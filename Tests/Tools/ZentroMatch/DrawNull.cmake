# The match drawn on the null graphics device loads cleanly and plays exactly
# as the headless one: the same output (trace and summary) plain, with
# power-ups, forced to a draw, with rollbacks and as the second match of one
# process; neither run prints a line of a file that did not load or read,
# and the drawn one draws every frame.
#   cmake -DPROGRAM=<zentro-match> -DSEED=<n> -P DrawNull.cmake

# run_logged(<out> <err> args...): like run_match, keeping standard error too.
function(run_logged out_var err_var)
  execute_process(COMMAND ${PROGRAM} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "zentro-match ${ARGN} failed (${rc}): ${out}${err}")
  endif()
  if(err MATCHES "[^\n]*(load|read) failed[^\n]*")
    message(FATAL_ERROR "zentro-match ${ARGN}: ${CMAKE_MATCH_0}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
endfunction()

math(EXPR before "${SEED} - 1")
# Short matches: drawing the dressed footballers under the sanitizers is slow,
# and a minute of play passes every restart the comparison needs.
foreach(variant "plain" "--powerups" "--force-draw;--game-length;0.5" "--rollback-every;7"
        "--matches;2;--seed;${before}")
  set(args --seed ${SEED} --trace --summary)
  if(NOT variant MATCHES "--game-length")
    list(APPEND args --game-length 1)
  endif()
  if(NOT variant STREQUAL "plain")
    list(APPEND args ${variant})
  endif()
  run_logged(headless herr ${args})
  run_logged(drawn derr ${args} --draw-null)
  if(NOT headless STREQUAL drawn)
    message(FATAL_ERROR "drawing changed seed ${SEED} (${variant}):\n${headless}\n----\n${drawn}")
  endif()
  if(NOT derr MATCHES "zentro-match: ([0-9]+) frames drawn on the null device" OR CMAKE_MATCH_1 LESS 1000)
    message(FATAL_ERROR "the drawn match (${variant}) drew nothing: ${derr}")
  endif()
  if(herr MATCHES "frames drawn")
    message(FATAL_ERROR "the headless match (${variant}) drew: ${herr}")
  endif()
endforeach()
# The second match of the drawn pair is the fresh headless one of its seed.
run_logged(fresh ferr --seed ${SEED} --game-length 1 --trace --summary)
string(FIND "${drawn}" "${fresh}" at)
if(at LESS 1)
  message(FATAL_ERROR "the second drawn match is not the fresh one of seed ${SEED}:\n${drawn}\n----\n${fresh}")
endif()
message(STATUS "seed ${SEED}: drawn as headless")
