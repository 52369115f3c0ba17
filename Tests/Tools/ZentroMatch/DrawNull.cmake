# The match drawn on the null graphics device loads cleanly and plays exactly
# as the headless one: the same output (trace and summary) plain, with
# power-ups, forced to a draw, with rollbacks and as the second match of one
# process; neither run prints a line of a file that did not load or read,
# and the drawn one draws every frame.
#   cmake -DPROGRAM=<zentro-match> -DSEED=<n> [-DVARIANT=<name>] -P DrawNull.cmake
# VARIANT (plain, powerups, force-draw, rollbacks or second) takes one pair
# of runs, so ctest can run the pairs side by side; without it all run.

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
set(variants plain powerups force-draw rollbacks second)
set(variant_plain "plain")
set(variant_powerups "--powerups")
set(variant_force-draw "--force-draw;--game-length;0.5")
set(variant_rollbacks "--rollback-every;7")
set(variant_second "--matches;2;--seed;${before}")
if(DEFINED VARIANT)
  list(FIND variants "${VARIANT}" known)
  if(known LESS 0)
    message(FATAL_ERROR "VARIANT must be one of ${variants}, not '${VARIANT}'")
  endif()
  set(variants ${VARIANT})
endif()
foreach(name IN LISTS variants)
  set(variant "${variant_${name}}")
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
  # The second match of the drawn pair is the fresh headless one of its seed.
  if(name STREQUAL "second")
    run_logged(fresh ferr --seed ${SEED} --game-length 1 --trace --summary)
    string(FIND "${drawn}" "${fresh}" at)
    if(at LESS 1)
      message(FATAL_ERROR "the second drawn match is not the fresh one of seed ${SEED}:\n${drawn}\n----\n${fresh}")
    endif()
  endif()
endforeach()
message(STATUS "seed ${SEED} (${variants}): drawn as headless")
