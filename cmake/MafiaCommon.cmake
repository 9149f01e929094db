# SPDX-License-Identifier: GPL-3.0-or-later
# Shared compile settings for every target of the project.
add_library(mafia_common INTERFACE)
target_compile_features(mafia_common INTERFACE cxx_std_20)
target_compile_options(mafia_common INTERFACE -Wall -Wextra)
target_compile_definitions(mafia_common INTERFACE QT_NO_CAST_FROM_ASCII)
# Standard C++ only: no GNU dialect, and with MAFIA_PEDANTIC every extension is an error.
set(CMAKE_CXX_EXTENSIONS OFF)
option(MAFIA_PEDANTIC "Treat every use of a compiler extension as an error" OFF)
if(MAFIA_PEDANTIC)
  target_compile_options(mafia_common INTERFACE -pedantic-errors)
endif()

# Warnings as errors: on in the test command's clang builds, so that a warning fails the run.
option(MAFIA_WERROR "Treat every warning as an error" OFF)
if(MAFIA_WERROR)
  target_compile_options(mafia_common INTERFACE -Werror)
endif()

option(MAFIA_TSAN "Build with ThreadSanitizer" OFF)
if(MAFIA_TSAN)
  target_compile_options(mafia_common INTERFACE -fsanitize=thread -g -O1)
  target_link_options(mafia_common INTERFACE -fsanitize=thread)
endif()

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer (clang): any
# report ends the program, so a test that trips one fails.
option(MAFIA_ASAN "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(MAFIA_ASAN)
  target_compile_options(mafia_common INTERFACE -fsanitize=address,undefined
    -fno-sanitize-recover=all -fno-omit-frame-pointer -g -O1)
  target_link_options(mafia_common INTERFACE -fsanitize=address,undefined)
endif()

# The fuzz build instruments every library for libFuzzer's coverage and for the
# address and undefined-behaviour sanitizers (clang only).
if(MAFIA_FUZZ)
  target_compile_options(mafia_common INTERFACE -fsanitize=fuzzer-no-link,address,undefined -g -O1)
  target_link_options(mafia_common INTERFACE -fsanitize=address,undefined)
endif()

# mafia_add_test(NAME LABEL SOURCES... [LIBS libs...] [LAUNCHER command...])
# Registers one test program with ctest, its label and the offscreen Qt platform; a
# launcher (such as dbus-run-session --) runs the program inside it.
function(mafia_add_test name label)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LAUNCHER" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE mafia_common GTest::gtest GTest::gtest_main ${T_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Named as a target, so that a cross-build runs it through its emulator (Wine).
  if(T_LAUNCHER)
    add_test(NAME ${name} COMMAND ${T_LAUNCHER} $<TARGET_FILE:${name}>)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES
    LABELS ${label}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;MAFIA_SOURCE_DIR=${PROJECT_SOURCE_DIR};MAFIA_BINARY_DIR=${PROJECT_BINARY_DIR}"
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
