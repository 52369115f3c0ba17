# A person's keeper played from an input file against nine computer players:
# he saves a shot, picks up a ball at his feet and throws it out from his
# hands (a kick of type 16). Two runs and forced rollbacks play the same.
#   cmake -DPROGRAM=<zentro-match> -DKEEPER=<file> -P KeeperPlay.cmake
include(${CMAKE_CURRENT_LIST_DIR}/RunMatch.cmake)
run_match_repeatably(trace "with a person's keeper" --seed 25 --game-length 2 --trace --input 0.0=${KEEPER})

foreach(what "save;0\\.0 action Keeper/[A-Za-z]+/(Catch|Dive|Parry)/"
             "pick-up;0\\.0 action Keeper/HoldingBall/PickUp/"
             "distribution;0\\.0 kicks \\(type 16\\)")
  list(GET what 0 name)
  list(GET what 1 regex)
  if(NOT trace MATCHES "frame [0-9]+: ${regex}")
    message(FATAL_ERROR "the person's keeper shows no ${name}:\n${trace}")
  endif()
endforeach()
# The pick-up comes before the throw.
if(NOT trace MATCHES "0\\.0 action Keeper/HoldingBall/PickUp/[^\n]*\n(frame [^\n]*\n)*frame [0-9]+: 0\\.0 kicks \\(type 16\\)")
  message(FATAL_ERROR "the person's keeper does not throw out the ball he picked up:\n${trace}")
endif()
