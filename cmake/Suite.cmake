# Shared helpers for the suite's targets.

# suite_test(NAME name SOURCES ... LIBS ...)
# A GoogleTest executable registered with CTest.  Tests run with the
# source tree's root as SUITE_SOURCE_DIR and a printer bound to a file,
# so no test ever reaches the real spooler.
function(suite_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT SUITE_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE
    SUITE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    SUITE_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${T_NAME}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SUITE_PRINTER=${CMAKE_BINARY_DIR}/test-printer.txt")
endfunction()

# suite_fuzz(NAME name SOURCE file LIBS ... CORPUS dir)
# The fuzz entry point is a plain LLVMFuzzerTestOneInput function.  With
# SUITE_FUZZ it becomes a libFuzzer binary in bin/fuzz; in every other
# build a GoogleTest case replays the committed corpus through it, so the
# seeds and every minimised crash stay regression tests under GCC and ASan.
function(suite_fuzz)
  cmake_parse_arguments(F "" "NAME;SOURCE;CORPUS" "LIBS" ${ARGN})
  if(SUITE_FUZZ)
    add_executable(${F_NAME} ${F_SOURCE})
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  elseif(SUITE_TESTS)
    add_executable(${F_NAME}_replay ${F_SOURCE} ${CMAKE_SOURCE_DIR}/cmake/fuzz_replay.cpp)
    target_link_libraries(${F_NAME}_replay PRIVATE ${F_LIBS} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${F_NAME}_replay PRIVATE FUZZ_CORPUS_DIR="${F_CORPUS}")
    set_target_properties(${F_NAME}_replay PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    gtest_discover_tests(${F_NAME}_replay DISCOVERY_TIMEOUT 60 TEST_PREFIX "${F_NAME}.")
  endif()
endfunction()

# suite_bench(NAME name SOURCES ... LIBS ...)
function(suite_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LIBS" ${ARGN})
  if(NOT SUITE_BENCH)
    return()
  endif()
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LIBS} benchmark::benchmark)
  target_compile_definitions(${B_NAME} PRIVATE SUITE_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()
