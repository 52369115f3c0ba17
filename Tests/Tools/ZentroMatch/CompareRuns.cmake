# Plays the match of one seed twice and compares the outputs, then once with
# forced rollbacks and compares the final state's CRC; bad options must give a
# usage error and exit code 2.
#   cmake -DPROGRAM=<zentro-match> -DSEED=<n> -DLENGTH=<minutes> -P CompareRuns.cmake
function(run_match out_var)
  execute_process(COMMAND ${PROGRAM} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "zentro-match ${ARGN} failed (${rc}): ${out}${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

function(final_crc out_var text)
  string(REGEX MATCH "state crc ([0-9a-f]+)" m "${text}")
  if(NOT m)
    message(FATAL_ERROR "no final line in: ${text}")
  endif()
  set(${out_var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

run_match(first --seed ${SEED} --game-length ${LENGTH} --trace)
run_match(second --seed ${SEED} --game-length ${LENGTH} --trace)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs of seed ${SEED} differ:\n${first}\n----\n${second}")
endif()
foreach(phase FirstHalf HalfTime SecondHalf FullTime PostGame)
  if(NOT first MATCHES ": ${phase} [0-9]+-[0-9]+")
    message(FATAL_ERROR "the match did not pass ${phase}:\n${first}")
  endif()
endforeach()

run_match(rolled --seed ${SEED} --game-length ${LENGTH} --rollback-every 37)
final_crc(a "${first}")
final_crc(b "${rolled}")
if(NOT a STREQUAL b)
  message(FATAL_ERROR "forced rollbacks changed the final state: ${a} != ${b}")
endif()

foreach(bad "--seed;x" "--seed" "--game-length;0" "--game-length;31" "--frames;0" "--rollback-every;-3" "--bogus"
            "--seed;12abc" "--game-length;nan")
  execute_process(COMMAND ${PROGRAM} ${bad} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "usage: zentro-match")
    message(FATAL_ERROR "'${bad}' gave ${rc}: ${err}")
  endif()
endforeach()
message(STATUS "seed ${SEED}: ${a}")
