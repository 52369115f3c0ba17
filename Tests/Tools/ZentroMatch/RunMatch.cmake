# run_match(<out> args...): runs zentro-match (PROGRAM) and keeps what it
# printed on standard output; any failure ends the script with both streams.
function(run_match out_var)
  execute_process(COMMAND ${PROGRAM} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "zentro-match ${ARGN} failed (${rc}): ${out}${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()
