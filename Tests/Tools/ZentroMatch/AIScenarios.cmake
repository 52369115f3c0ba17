# The AI scenarios stepped through by an input file: each title printed in
# the list's order as its scenario starts, then the closing line, the same
# on two runs; a file that stops early ends unfinished (exit 1), and forced
# rollbacks are refused with the usage text (exit 2).
#   cmake -DPROGRAM=<zentro-match> -DINPUT=<file> -DWORK=<dir> -P AIScenarios.cmake
include(${CMAKE_CURRENT_LIST_DIR}/RunMatch.cmake)

run_match(first --ai-scenarios --input 0.1=${INPUT})
run_match(second --ai-scenarios --input 0.1=${INPUT})
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two scenario runs differ:\n${first}\n----\n${second}")
endif()
set(expected "Testing Game Earnings Display\nTesting bicycle kick\nTesting header action\n"
             "Testing header shot action\nTesting header intercept\nAll tests completed successfully\n")
string(JOIN "" expected ${expected})
if(NOT first STREQUAL expected)
  message(FATAL_ERROR "the scenarios printed:\n${first}\n----\ninstead of:\n${expected}")
endif()

# Going back and restarting: the earnings display again after the bicycle
# kick, a restarted bicycle kick printing its title once more.
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/back-and-restart.txt
  "20 press P\n40 press O\n60 press P\n80 press Enter\n100 press Backspace\n"
  "120 press P\n140 press P\n160 press P\n180 press P\n")
run_match(stepped --ai-scenarios --input 0.1=${WORK}/back-and-restart.txt)
set(expected "Testing Game Earnings Display\nTesting bicycle kick\nTesting Game Earnings Display\n"
             "Testing bicycle kick\nTesting bicycle kick\nTesting header action\nTesting header shot action\n"
             "Testing header intercept\nAll tests completed successfully\n")
string(JOIN "" expected ${expected})
if(NOT stepped STREQUAL expected)
  message(FATAL_ERROR "stepping back and restarting printed:\n${stepped}\n----\ninstead of:\n${expected}")
endif()

file(WRITE ${WORK}/stops-early.txt "30 press Enter\n200 press P\n")
execute_process(COMMAND ${PROGRAM} --ai-scenarios --frames 600 --input 0.1=${WORK}/stops-early.txt
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "the AI scenarios did not complete" OR out MATCHES "All tests completed")
  message(FATAL_ERROR "a run that stops early gave ${rc}:\n${out}${err}")
endif()

expect_usage_errors("--ai-scenarios --rollback-every 3" "--ai-scenarios --matches 2")
