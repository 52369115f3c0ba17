# run_match(<out> args...): runs zentro-match (PROGRAM) and keeps what it
# printed on standard output; any failure ends the script with both streams.
function(run_match out_var)
  execute_process(COMMAND ${PROGRAM} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "zentro-match ${ARGN} failed (${rc}): ${out}${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# run_match_twice(<out> <what> args...): two runs must print the same; out is
# what they printed.
function(run_match_twice out_var what)
  run_match(first ${ARGN})
  run_match(second ${ARGN})
  if(NOT first STREQUAL second)
    message(FATAL_ERROR "two runs ${what} differ:\n${first}\n----\n${second}")
  endif()
  set(${out_var} "${first}" PARENT_SCOPE)
endfunction()

# run_match_repeatably(<out> <what> args...): two runs and one with forced
# rollbacks every 37 frames must print the same; out is what they printed.
function(run_match_repeatably out_var what)
  run_match_twice(first "${what}" ${ARGN})
  run_match(rolled ${ARGN} --rollback-every 37)
  if(NOT first STREQUAL rolled)
    message(FATAL_ERROR "forced rollbacks changed the match ${what}:\n${first}\n----\n${rolled}")
  endif()
  set(${out_var} "${first}" PARENT_SCOPE)
endfunction()

# expect_usage_errors(<command line>...): each command line (options apart by
# spaces) must be refused with the usage text and exit code 2.
function(expect_usage_errors)
  foreach(line IN LISTS ARGN)
    separate_arguments(args UNIX_COMMAND "${line}")
    execute_process(COMMAND ${PROGRAM} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 2 OR NOT err MATCHES "usage: zentro-match")
      message(FATAL_ERROR "'${line}' gave ${rc}: ${err}")
    endif()
  endforeach()
endfunction()

# compare_with_expected(<text> <file> <what>): the text must be the stored
# output; with UPDATE_EXPECTED it becomes the stored output.
function(compare_with_expected text file what)
  if(UPDATE_EXPECTED)
    file(WRITE ${file} "${text}")
    message(STATUS "wrote ${file}")
  elseif(NOT EXISTS ${file})
    message(FATAL_ERROR "no stored output ${file}; run with -DUPDATE_EXPECTED=ON to make it")
  else()
    file(READ ${file} expected)
    if(NOT text STREQUAL expected)
      message(FATAL_ERROR "${what} plays differently from ${file}:\n${text}\n----\n${expected}")
    endif()
  endif()
endfunction()

# expect_match(<text> <what> <regex>): the text (a match's output) must hold
# a match of the regex; else the run fails naming what it lacks.
function(expect_match text what regex)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "the match shows no ${what}:\n${text}")
  endif()
endfunction()
