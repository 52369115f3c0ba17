# Plays several matches one after another in one process and checks that the
# series prints exactly what fresh processes print for the same seeds, one
# after the other: nothing of a match may reach the next. Bad values of
# --matches give a usage error and exit code 2.
#   cmake -DPROGRAM=<zentro-match> -DSEED=<n> -DMATCHES=<n> [-DARGS=<a;b;...>] -P SeriesOfMatches.cmake
include(${CMAKE_CURRENT_LIST_DIR}/RunMatch.cmake)

run_match(series --matches ${MATCHES} --seed ${SEED} --trace ${ARGS})
string(REGEX MATCHALL "\nfinal: frame [0-9]+, PostGame, " finals "\n${series}")
list(LENGTH finals played)
if(NOT played EQUAL MATCHES)
  message(FATAL_ERROR "${MATCHES} matches asked for, ${played} played to their end:\n${series}")
endif()

set(fresh "")
math(EXPR last "${SEED} + ${MATCHES} - 1")
foreach(seed RANGE ${SEED} ${last})
  run_match(one --seed ${seed} --trace ${ARGS})
  string(APPEND fresh "${one}")
endforeach()
if(NOT series STREQUAL fresh)
  message(FATAL_ERROR "the series of seeds ${SEED} to ${last} (${ARGS}) differs from fresh processes:\n"
                      "${series}\n---- fresh processes:\n${fresh}")
endif()

expect_usage_errors("--matches" "--matches 0" "--matches 1001" "--matches two" "--matches -1")
message(STATUS "seeds ${SEED} to ${last} (${ARGS}): ${played} matches as in fresh processes")
