# The training course played from input files: without the certificate the
# user goes through the eight lessons and is granted it once; holding it, he
# goes through the nine. Each course prints the same twice and the stored
# output (so both builds play it the same); the course refuses rollbacks.
#   cmake -DPROGRAM=<zentro-match> -DINPUT_DIR=<dir> -DEXPECTED_DIR=<dir> [-DUPDATE_EXPECTED=ON] -P BootCampRuns.cmake
include(${CMAKE_CURRENT_LIST_DIR}/RunMatch.cmake)

function(count_lines out_var text regex)
  string(REGEX MATCHALL "${regex}" found "${text}")
  list(LENGTH found n)
  set(${out_var} ${n} PARENT_SCOPE)
endfunction()

function(check_course text what lessons certificates)
  foreach(i RANGE 1 ${lessons})
    expect_match("${text}" "start of lesson ${i} ${what}" "frame [0-9]+: lesson ${i} start: ")
    expect_match("${text}" "end of lesson ${i} ${what}" "frame [0-9]+: lesson ${i} end: ")
  endforeach()
  math(EXPR next "${lessons} + 1")
  if(text MATCHES "lesson ${next} start")
    message(FATAL_ERROR "the course ${what} has more than ${lessons} lessons:\n${text}")
  endif()
  count_lines(n "${text}" "frame [0-9]+: got certificate")
  if(NOT n EQUAL certificates)
    message(FATAL_ERROR "the course ${what} granted the certificate ${n} times, not ${certificates}:\n${text}")
  endif()
  expect_match("${text}" "training goal ${what}" "frame [0-9]+: training goal")
endfunction()

run_match_twice(plain "of the course without the certificate" --boot-camp --trace --input 0.4=${INPUT_DIR}/bootcamp-course.txt)
check_course("${plain}" "without the certificate" 8 1)
compare_with_expected("${plain}" ${EXPECTED_DIR}/bootcamp-course.txt "the course without the certificate")

run_match_twice(holder "of the course with the certificate" --boot-camp --certificate --trace
           --input 0.4=${INPUT_DIR}/bootcamp-certificate.txt)
check_course("${holder}" "with the certificate" 9 0)
compare_with_expected("${holder}" ${EXPECTED_DIR}/bootcamp-certificate.txt "the course with the certificate")

expect_usage_errors("--boot-camp --rollback-every 3" "--certificate" "--boot-camp --matches 2"
                    "--boot-camp --play-replay x.rpl")
execute_process(COMMAND ${PROGRAM} --boot-camp --rollback-every 3 RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT err MATCHES "no --rollback-every")
  message(FATAL_ERROR "--boot-camp with --rollback-every was refused without saying why: ${err}")
endif()
