# Build rules shared by every module of the client.

option(ZENTRO_BENCH "Build the benchmarks in bench/" OFF)
set(ZENTRO_SANITIZE "" CACHE STRING "Sanitizer build: empty, 'address' (address+undefined) or 'thread'")

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()

# The match must be bit-for-bit identical on every peer: no contraction into
# fused multiply-add, no fast-math, no host-specific instruction sets.
set(ZENTRO_FP_FLAGS -ffp-contract=off -fno-fast-math -mno-fma -mfpmath=sse -msse2)
# A test tree links some four hundred programs, each with its libraries
# copied in: debug sections are compressed, unused functions dropped at link,
# and the sanitizer trees and the release tree build.sh makes keep line
# tables only (enough for their reports and stacks), so a whole test run
# fits a small disk.
option(ZENTRO_LINE_TABLES "Compile everything with line tables only (-g1)" OFF)
if(ZENTRO_SANITIZE STREQUAL "" AND NOT ZENTRO_LINE_TABLES)
  set(zentro_debug_info -g)
else()
  set(zentro_debug_info -g1)
endif()
set(CMAKE_CXX_FLAGS_RELEASE "-O2")
set(CMAKE_C_FLAGS_RELEASE "-O2")
set(CMAKE_CXX_FLAGS_DEBUG "-O0")

add_compile_options(${ZENTRO_FP_FLAGS} -Wall -Wextra ${zentro_debug_info} -gz -ffunction-sections -fdata-sections)
add_link_options(-gz -Wl,--gc-sections)

if(ZENTRO_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  # g++ leaves globals uninstrumented: its registration of them keeps every
  # global of every linked object, and its record, in every program (some
  # 23 MB of a test's 33). Indexing past a global array of known size is
  # still caught by the undefined-behaviour bounds check.
  add_compile_options($<$<COMPILE_LANG_AND_ID:CXX,GNU>:--param=asan-globals=0> $<$<COMPILE_LANG_AND_ID:C,GNU>:--param=asan-globals=0>)
  add_link_options(-fsanitize=address,undefined)
  # The undefined-behaviour checks' records would each carry a run-time
  # relocation in a position-independent program: a third of its size.
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -no-pie")
elseif(ZENTRO_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT ZENTRO_SANITIZE STREQUAL "")
  message(FATAL_ERROR "ZENTRO_SANITIZE must be empty, 'address' or 'thread'")
endif()

# The fuzz tree (clang only, with ZENTRO_SANITIZE=address): every library
# carries libFuzzer's coverage instrumentation; Tools/Fuzz adds the targets,
# the tests and benchmarks are left out. clang's lints beyond g++'s -Wall
# -Wextra that the tree does not follow are off here.
option(ZENTRO_FUZZ "Build the libFuzzer targets of Tools/Fuzz (clang)" OFF)
if(ZENTRO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZENTRO_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link -Wno-format-zero-length -Wno-unused-private-field)
endif()

set(ZENTRO_SOURCE_ROOT ${CMAKE_SOURCE_DIR}/Source)

# The layers (Tools/Scripts/layers.txt, which check_layers.sh reads too). Each
# layer gets an include root in the build tree that holds only its own
# folders, so a library sees the headers of its own layer and of the
# libraries it links, and an include that runs up a layer does not compile.
# A layer named on consecutive lines has one sub-layer per line; its folders
# share the layer's root. Every line has a rank (lowest first), and no library
# links one of a later rank.
set(ZENTRO_LAYER_FILE ${CMAKE_SOURCE_DIR}/Tools/Scripts/layers.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ZENTRO_LAYER_FILE})
file(STRINGS ${ZENTRO_LAYER_FILE} zentro_layer_lines REGEX "^[a-z]")
set(ZENTRO_LAYERS "")
set(rank 0)
foreach(line IN LISTS zentro_layer_lines)
  string(REGEX REPLACE "[ \t]+" ";" parts "${line}")
  list(POP_FRONT parts layer)
  list(LENGTH ZENTRO_LAYERS index)
  if(index GREATER 0)
    list(GET ZENTRO_LAYERS -1 last)
  else()
    set(last "")
  endif()
  set(root ${CMAKE_BINARY_DIR}/include/${layer})
  if(NOT layer STREQUAL last)
    if(layer IN_LIST ZENTRO_LAYERS)
      message(FATAL_ERROR "layer ${layer} is named on lines apart in ${ZENTRO_LAYER_FILE}")
    endif()
    list(APPEND ZENTRO_LAYERS ${layer})
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root})
  else()
    math(EXPR index "${index} - 1")
  endif()
  foreach(folder IN LISTS parts)
    set(ZENTRO_LAYER_OF_${folder} ${index})
    set(ZENTRO_RANK_OF_${folder} ${rank})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${ZENTRO_SOURCE_ROOT}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  math(EXPR rank "${rank} + 1")
endforeach()
list(LENGTH ZENTRO_LAYERS ZENTRO_TOOLS_LAYER)
set(ZENTRO_TOOLS_RANK ${rank})

# The layer index and the rank of the folder DIR: those of the deepest folder
# of the layer file that holds it (Tools, Tests and bench: above them all).
function(zentro_layer_of dir out_var rank_var)
  file(RELATIVE_PATH rel ${ZENTRO_SOURCE_ROOT} ${dir})
  if(rel MATCHES "^\\.\\.")
    set(${out_var} ${ZENTRO_TOOLS_LAYER} PARENT_SCOPE)
    set(${rank_var} ${ZENTRO_TOOLS_RANK} PARENT_SCOPE)
    return()
  endif()
  set(prefix "${rel}")
  while(NOT prefix STREQUAL "" AND NOT DEFINED ZENTRO_LAYER_OF_${prefix})
    get_filename_component(prefix "${prefix}" DIRECTORY)
  endwhile()
  if(prefix STREQUAL "")
    message(FATAL_ERROR "Source/${rel} is in no layer of ${ZENTRO_LAYER_FILE}")
  endif()
  set(${out_var} ${ZENTRO_LAYER_OF_${prefix}} PARENT_SCOPE)
  set(${rank_var} ${ZENTRO_RANK_OF_${prefix}} PARENT_SCOPE)
endfunction()

# Adds every folder below DIR that holds a CMakeLists.txt, in sorted order.
function(zentro_add_module_dirs dir)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*/CMakeLists.txt)
  list(SORT lists)
  foreach(l IN LISTS lists)
    get_filename_component(d ${l} DIRECTORY)
    add_subdirectory(${d})
  endforeach()
endfunction()

# zentro_library(<name> [SIMULATION] SOURCES ... [DEPS ...])
# A static library of the client. SIMULATION marks code that runs inside the
# lock-step match; the CI disassembles those for fused multiply-adds.
function(zentro_library name)
  cmake_parse_arguments(Z "SIMULATION" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${Z_SOURCES})
  zentro_layer_of(${CMAKE_CURRENT_SOURCE_DIR} layer rank)
  set_target_properties(${name} PROPERTIES ZENTRO_LAYER ${layer} ZENTRO_RANK ${rank} ZENTRO_DEPS "${Z_DEPS}")
  set_property(GLOBAL APPEND PROPERTY ZENTRO_LIBS ${name})
  if(layer EQUAL ZENTRO_TOOLS_LAYER)
    target_include_directories(${name} PUBLIC ${ZENTRO_SOURCE_ROOT})
  else()
    list(GET ZENTRO_LAYERS ${layer} layer_name)
    target_include_directories(${name} PUBLIC ${CMAKE_BINARY_DIR}/include/${layer_name})
  endif()
  if(Z_DEPS)
    target_link_libraries(${name} PUBLIC ${Z_DEPS})
  endif()
  if(Z_SIMULATION)
    set_property(GLOBAL APPEND PROPERTY ZENTRO_SIMULATION_LIBS ${name})
  endif()
endfunction()

# zentro_test(<name> SOURCES ... [DEPS ...] [LABEL <label>...] [PREFIX <text>] [COST <seconds>])
# One GoogleTest program; every case becomes a ctest test with the labels
# given (default unit): unit, threads (also run under the thread sanitizer),
# gl, net, db, http, slow; modes-apart lets the whole runs (run_whole.sh)
# have its shuffled and repeated run at once. PREFIX goes before every case
# name (for a second build of the same cases). COST is a case's seconds, so
# a first ctest run, which has no costs of its own yet, starts it early.
function(zentro_test name)
  cmake_parse_arguments(Z "" "PREFIX;COST" "SOURCES;DEPS;LABEL" ${ARGN})
  if(NOT Z_LABEL)
    set(Z_LABEL unit)
  endif()
  list(POP_FRONT Z_LABEL first_label)
  add_executable(${name} ${Z_SOURCES})
  target_include_directories(${name} PRIVATE ${ZENTRO_SOURCE_ROOT} ${CMAKE_SOURCE_DIR}/Tests)
  target_link_libraries(${name} PRIVATE ${Z_DEPS} TestSupport GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE ZENTRO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZENTRO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # The leak checker can crash stopping a GL driver's threads at exit.
  if(ZENTRO_SANITIZE STREQUAL "address" AND ("gl" IN_LIST Z_LABEL OR first_label STREQUAL "gl"))
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/Tools/Scripts/lsan_tracer_retry.sh)
  endif()
  set(work ${CMAKE_BINARY_DIR}/test-work/${name})
  file(MAKE_DIRECTORY ${work})
  set(cost "")
  if(Z_COST)
    set(cost COST ${Z_COST})
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${work}
    TEST_PREFIX "${Z_PREFIX}"
    PROPERTIES LABELS ${first_label} ${cost}
    DISCOVERY_TIMEOUT 60)
  if("threads" IN_LIST Z_LABEL OR first_label STREQUAL "threads")
    set_property(GLOBAL APPEND PROPERTY ZENTRO_THREAD_TESTS ${name})
  endif()
  # Further labels are added once the cases are known (the discovery's
  # property list cannot carry a list).
  if(Z_LABEL)
    set(labels_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_labels.cmake)
    file(WRITE ${labels_file}
      "foreach(test IN LISTS ${name}_TESTS)\n  set_tests_properties(\"\${test}\" PROPERTIES LABELS \"${first_label};${Z_LABEL}\")\nendforeach()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_file})
  endif()
endfunction()

# zentro_tests_run_serial(<name>)
# The cases of a zentro_test program run with no other test beside them:
# runs that meet by their frames on the real clock miss each other's on a
# loaded machine.
function(zentro_tests_run_serial name)
  set(serial_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_serial.cmake)
  file(WRITE ${serial_file}
    "foreach(test IN LISTS ${name}_TESTS)\n  set_tests_properties(\"\${test}\" PROPERTIES RUN_SERIAL TRUE)\nendforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${serial_file})
endfunction()

# zentro_unoptimised_library(<name> LIBS <library>... [DEPS ...])
# The sources of the libraries named compiled once more without optimisation
# into one static library, for tests that hold frozen bit patterns at -O0 as
# at -O2. DEPS are linked as they are.
function(zentro_unoptimised_library name)
  cmake_parse_arguments(Z "" "" "LIBS;DEPS" ${ARGN})
  set(sources "")
  foreach(lib IN LISTS Z_LIBS)
    get_target_property(srcs ${lib} SOURCES)
    get_target_property(dir ${lib} SOURCE_DIR)
    list(TRANSFORM srcs PREPEND "${dir}/")
    list(APPEND sources ${srcs})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${ZENTRO_SOURCE_ROOT})
  target_compile_options(${name} PRIVATE -O0)
  if(Z_DEPS)
    target_link_libraries(${name} PUBLIC ${Z_DEPS})
  endif()
endfunction()

# zentro_program(<name> SOURCES ... [DEPS ...])
function(zentro_program name)
  cmake_parse_arguments(Z "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${Z_SOURCES})
  target_include_directories(${name} PRIVATE ${ZENTRO_SOURCE_ROOT})
  target_link_libraries(${name} PRIVATE ${Z_DEPS})
endfunction()

# No library links one of a later layer or sub-layer.
function(zentro_check_layers)
  get_property(libs GLOBAL PROPERTY ZENTRO_LIBS)
  foreach(l IN LISTS libs)
    get_target_property(rank ${l} ZENTRO_RANK)
    get_target_property(deps ${l} ZENTRO_DEPS)
    foreach(d IN LISTS deps)
      if(TARGET ${d})
        get_target_property(drank ${d} ZENTRO_RANK)
        if(NOT drank MATCHES "NOTFOUND" AND drank GREATER rank)
          message(FATAL_ERROR "library ${l} links ${d} of a later layer or sub-layer")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()

# Writes the list of simulation library files for the fused multiply-add check.
function(zentro_write_simulation_list)
  get_property(libs GLOBAL PROPERTY ZENTRO_SIMULATION_LIBS)
  set(content "")
  foreach(l IN LISTS libs)
    string(APPEND content "$<TARGET_FILE:${l}>\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/simulation-libs.txt CONTENT "${content}")
  # Every library with its rank, for the layer check's link-level part.
  get_property(all GLOBAL PROPERTY ZENTRO_LIBS)
  set(content "")
  foreach(l IN LISTS all)
    get_target_property(rank ${l} ZENTRO_RANK)
    string(APPEND content "${l}\t${rank}\t$<TARGET_FILE:${l}>\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/zentro-libs.txt CONTENT "${content}")
endfunction()

# tests-threads: only the test programs the thread-sanitizer run takes (label
# threads) and what they start, so that tree builds no more than it runs.
function(zentro_add_thread_tests_target)
  get_property(tests GLOBAL PROPERTY ZENTRO_THREAD_TESTS)
  add_custom_target(tests-threads)
  if(tests)
    add_dependencies(tests-threads ${tests})
  endif()
endfunction()
