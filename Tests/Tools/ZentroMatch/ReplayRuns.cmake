# A match saved as a replay plays back to the same trace, summary and final
# state digest (also when the recording run was rolled back every 37
# frames); a replay that cannot be read is refused with exit code 2.
#   cmake -DPROGRAM=<zentro-match> -DSEED=<n> -DWORK=<folder> -P ReplayRuns.cmake
include(${CMAKE_CURRENT_LIST_DIR}/RunMatch.cmake)

file(MAKE_DIRECTORY ${WORK})
foreach(variant plain rolled)
  set(args --seed ${SEED} --trace --summary)
  if(variant STREQUAL "rolled")
    list(APPEND args --rollback-every 37)
  endif()
  set(file ${WORK}/replay-${SEED}-${variant}.rpl)
  file(REMOVE ${file})
  run_match(live ${args} --save-replay ${file})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "no replay written to ${file}")
  endif()
  run_match(played --trace --summary --play-replay ${file})
  if(NOT played STREQUAL live)
    message(FATAL_ERROR "the replay of seed ${SEED} (${variant}) plays differently:\n${live}\n----\n${played}")
  endif()
  if(variant STREQUAL "plain")
    set(plain "${live}")
  elseif(NOT live STREQUAL plain)
    message(FATAL_ERROR "forced rollbacks changed the recorded match of seed ${SEED}")
  endif()
endforeach()

# Not there, or not a replay.
file(WRITE ${WORK}/not-a-replay.rpl "hello")
foreach(bad ${WORK}/missing.rpl ${WORK}/not-a-replay.rpl)
  execute_process(COMMAND ${PROGRAM} --play-replay ${bad} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "could not be read")
    message(FATAL_ERROR "--play-replay ${bad} gave ${rc}: ${out}${err}")
  endif()
endforeach()
expect_usage_errors("--save-replay" "--play-replay" "--save-replay a.rpl --play-replay b.rpl"
                    "--play-replay a.rpl --matches 2")
