# Shared helpers for the suite's targets.

# suite_target_options(target)
# The compile and link options of one target: the warnings (errors with
# SUITE_WERROR; -Wmissing-declarations: a function other files cannot
# see belongs in an anonymous namespace), the hardening of Debian's own packages, the sanitizers
# and, for fuzzing, coverage counters in every library so the fuzzer sees
# inside the readers it drives.
function(suite_target_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wmissing-declarations)
  if(SUITE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  get_target_property(type ${target} TYPE)
  set(links OFF)
  if(type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY)$")
    set(links ON)
  endif()
  # The sanitizer and fuzz builds check memory themselves; fortified
  # functions need an optimised build.
  if(SUITE_HARDENING AND NOT SUITE_SANITIZE AND NOT SUITE_FUZZ)
    target_compile_options(${target} PRIVATE -fstack-protector-strong
                           "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
    if(links)
      target_link_options(${target} PRIVATE -Wl,-z,relro,-z,now)
    endif()
  endif()
  if(SUITE_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                           -fno-sanitize-recover=undefined)
    if(links)
      target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
  endif()
  if(SUITE_FUZZ)
    # Only the fuzz targets link libFuzzer itself (suite_fuzz).
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link,address,undefined
                           -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    if(links)
      target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
  endif()
endfunction()

# suite_options_for_every_target(dir)
# suite_target_options for each target that compiles code in dir and the
# folders below it: called once, at the end of the top CMakeLists.txt, so
# no target is ever left without its warnings.
function(suite_options_for_every_target dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      suite_target_options(${target})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    suite_options_for_every_target(${folder})
  endforeach()
endfunction()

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
  # The entry point's declaration, so the target's source needs none.
  set(entry "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/fuzz_entry.hpp")
  if(SUITE_FUZZ)
    add_executable(${F_NAME} ${F_SOURCE})
    target_link_libraries(${F_NAME} PRIVATE ${F_LIBS})
    target_compile_options(${F_NAME} PRIVATE -fsanitize=fuzzer "${entry}")
    target_link_options(${F_NAME} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${F_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  elseif(SUITE_TESTS)
    add_executable(${F_NAME}_replay ${F_SOURCE} ${CMAKE_SOURCE_DIR}/cmake/fuzz_replay.cpp)
    target_link_libraries(${F_NAME}_replay PRIVATE ${F_LIBS} GTest::gtest GTest::gtest_main)
    target_compile_definitions(${F_NAME}_replay PRIVATE FUZZ_CORPUS_DIR="${F_CORPUS}")
    target_compile_options(${F_NAME}_replay PRIVATE "${entry}")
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
