# Messages of other people's slots coming late, up to a few records' worth
# and up to most of the history, rewind the match deeply and often; every
# frame's state record must be the one of a run that had them on time, and
# so the final state. (The traced people's steps are printed as first
# played, before their messages came, so the traces may differ.)
#   cmake -DPROGRAM=<zentro-match> -DWORK=<folder> -P LatePeers.cmake
include(${CMAKE_CURRENT_LIST_DIR}/RunMatch.cmake)

file(MAKE_DIRECTORY ${WORK})
# Four people, each walking the four directions and shooting now and then at
# his own times, none of them the local user: his messages are made from the
# match he sees, which before a late message comes is not the on-time one.
set(keys 17 32 31 30)
set(slots 1.4 0.3 1.3 0.2)
set(inputs "")
foreach(node 0 1 2 3)
  set(text "")
  math(EXPR frame "40 + 17 * ${node}")
  set(i 0)
  while(frame LESS 2400)
    math(EXPR k "(${i} + ${node}) % 4")
    list(GET keys ${k} key)
    math(EXPR up "${frame} + 40")
    string(APPEND text "${frame} key ${key} down\n${up} key ${key} up\n")
    math(EXPR shoots "${i} % 4")
    if(shoots EQUAL node)
      math(EXPR down "${frame} + 5")
      math(EXPR release "${frame} + 15")
      string(APPEND text "${down} button 0 down\n${release} button 0 up\n")
    endif()
    math(EXPR frame "${frame} + 45")
    math(EXPR i "${i} + 1")
  endwhile()
  file(WRITE ${WORK}/person${node}.txt "${text}")
  list(GET slots ${node} slot)
  list(APPEND inputs --input ${slot}=${WORK}/person${node}.txt)
endforeach()

set(match --seed 5 --game-length 0.5 --summary ${inputs})
run_match(plain ${match} --integrity ${WORK}/plain.int)
foreach(lateness 12 70)
  execute_process(COMMAND ${PROGRAM} ${match} --late-peers ${lateness} --integrity ${WORK}/late.int
                  RESULT_VARIABLE rc OUTPUT_VARIABLE late ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "--late-peers ${lateness} failed (${rc}): ${late}${err}")
  endif()
  if(NOT err MATCHES "zentro-match: ([1-9][0-9]+) rollbacks, 0 refused")
    message(FATAL_ERROR "--late-peers ${lateness} rewound too little or lost a message: ${err}")
  endif()
  execute_process(COMMAND ${PROGRAM} --compare-integrity ${WORK}/plain.int ${WORK}/late.int
                  OUTPUT_VARIABLE compared ERROR_QUIET)
  if(NOT compared MATCHES "records compared, no difference")
    message(FATAL_ERROR "messages up to ${lateness} frames late changed the match:\n${compared}")
  endif()
  string(REGEX MATCH "final: [^\n]*" plain_end "${plain}")
  string(REGEX MATCH "final: [^\n]*" late_end "${late}")
  if(plain_end STREQUAL "" OR NOT plain_end STREQUAL late_end)
    message(FATAL_ERROR "messages up to ${lateness} frames late changed the end: '${plain_end}' and '${late_end}'")
  endif()
endforeach()
message(STATUS "late messages left every frame as it was")
