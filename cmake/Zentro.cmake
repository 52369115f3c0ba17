# Build rules shared by every module of the client.

option(ZENTRO_BENCH "Build the benchmarks in bench/" OFF)
set(ZENTRO_SANITIZE "" CACHE STRING "Sanitizer build: empty, 'address' (address+undefined) or 'thread'")

if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()

# The match must be bit-for-bit identical on every peer: no contraction into
# fused multiply-add, no fast-math, no host-specific instruction sets.
set(ZENTRO_FP_FLAGS -ffp-contract=off -fno-fast-math -mno-fma -mfpmath=sse -msse2)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -g")
set(CMAKE_C_FLAGS_RELEASE "-O2 -g")
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g")

add_compile_options(${ZENTRO_FP_FLAGS} -Wall -Wextra)

if(ZENTRO_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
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
  target_include_directories(${name} PUBLIC ${ZENTRO_SOURCE_ROOT})
  if(Z_DEPS)
    target_link_libraries(${name} PUBLIC ${Z_DEPS})
  endif()
  if(Z_SIMULATION)
    set_property(GLOBAL APPEND PROPERTY ZENTRO_SIMULATION_LIBS ${name})
  endif()
endfunction()

# zentro_test(<name> SOURCES ... [DEPS ...] [LABEL <label>] [PREFIX <text>])
# One GoogleTest program; every case becomes a ctest test with the one label
# given (default unit): unit, threads (also run under the thread sanitizer),
# gl, net, db, http, slow. PREFIX goes before every case name (for a second
# build of the same cases).
function(zentro_test name)
  cmake_parse_arguments(Z "" "LABEL;PREFIX" "SOURCES;DEPS" ${ARGN})
  if(NOT Z_LABEL)
    set(Z_LABEL unit)
  endif()
  add_executable(${name} ${Z_SOURCES})
  target_include_directories(${name} PRIVATE ${ZENTRO_SOURCE_ROOT} ${CMAKE_SOURCE_DIR}/Tests)
  target_link_libraries(${name} PRIVATE ${Z_DEPS} TestSupport GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE ZENTRO_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ZENTRO_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(work ${CMAKE_BINARY_DIR}/test-work/${name})
  file(MAKE_DIRECTORY ${work})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${work}
    TEST_PREFIX "${Z_PREFIX}"
    PROPERTIES LABELS ${Z_LABEL}
    DISCOVERY_TIMEOUT 60)
endfunction()

# zentro_program(<name> SOURCES ... [DEPS ...])
function(zentro_program name)
  cmake_parse_arguments(Z "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${Z_SOURCES})
  target_include_directories(${name} PRIVATE ${ZENTRO_SOURCE_ROOT})
  target_link_libraries(${name} PRIVATE ${Z_DEPS})
endfunction()

# Writes the list of simulation library files for the fused multiply-add check.
function(zentro_write_simulation_list)
  get_property(libs GLOBAL PROPERTY ZENTRO_SIMULATION_LIBS)
  set(content "")
  foreach(l IN LISTS libs)
    string(APPEND content "$<TARGET_FILE:${l}>\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/simulation-libs.txt CONTENT "${content}")
endfunction()
