# Helpers shared by every folder: one library per folder, one test program per folder.

# The receiver captures and sample files that tests read in place: shared/data beside the
# project, or beside one of the folders above it (a checkout may sit deeper than the project
# folder does), or where NORVANE_DATA_DIR in the environment points.
if(NOT NORVANE_DATA_DIR)
  set(_candidates "$ENV{NORVANE_DATA_DIR}")
  set(_dir "${PROJECT_SOURCE_DIR}")
  foreach(_level RANGE 4)
    get_filename_component(_dir "${_dir}" DIRECTORY)
    list(APPEND _candidates "${_dir}/shared/data")
  endforeach()
  list(APPEND _candidates "/work/shared/data")
  foreach(_candidate IN LISTS _candidates)
    if(_candidate AND IS_DIRECTORY "${_candidate}/nmea")
      set(NORVANE_DATA_DIR "${_candidate}" CACHE PATH "Test data folder")
      break()
    endif()
  endforeach()
  if(NOT NORVANE_DATA_DIR)
    message(WARNING "The test data folder (shared/data) was not found; set NORVANE_DATA_DIR")
    set(NORVANE_DATA_DIR "${PROJECT_SOURCE_DIR}/../shared/data")
  endif()
endif()

set(NORVANE_WARNINGS -Wall -Wextra -Wno-unused-parameter)
if(NORVANE_WERROR)
  list(APPEND NORVANE_WARNINGS -Werror)
endif()

# norvane_library(<name> SOURCES ... [DEPS ...])
# Makes the static library norvane_<name>; its headers are included as "<name>/file.h".
function(norvane_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(norvane_${name} STATIC ${ARG_SOURCES})
  target_include_directories(norvane_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(norvane_${name} PRIVATE ${NORVANE_WARNINGS})
  target_link_libraries(norvane_${name} PUBLIC ${ARG_DEPS})
endfunction()

# norvane_test(<folder> SOURCES ... [DEPS ...])
# One GoogleTest program per folder, registered with ctest and labelled with the folder name,
# so that `ctest -L <folder>` runs one area.
function(norvane_test folder)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  set(target test_${folder})
  add_executable(${target} ${ARG_SOURCES})
  target_compile_options(${target} PRIVATE ${NORVANE_WARNINGS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${target} PRIVATE
    NORVANE_DATA_DIR="${NORVANE_DATA_DIR}")
  gtest_discover_tests(${target}
    PROPERTIES LABELS ${folder}
    DISCOVERY_TIMEOUT 60)
endfunction()

# norvane_fuzzer(<name> SOURCES ... DEPS ...): a libFuzzer target, built only with NORVANE_FUZZ.
function(norvane_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT NORVANE_FUZZ)
    return()
  endif()
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
endfunction()

# norvane_benchmark(<name> SOURCES ... DEPS ...): a Google Benchmark program in bench/.
function(norvane_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  target_compile_options(bench_${name} PRIVATE ${NORVANE_WARNINGS})
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
endfunction()
