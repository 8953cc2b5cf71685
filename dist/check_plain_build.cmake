# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

cmake_minimum_required(VERSION 3.25)
# A packager's configure, as a distribution runs it: testing off, installed under /usr. It must
# reach for nothing but CMake, the compiler and Qt. The test packages are hidden, so a lookup of
# one outside the testing switch fails the configure; the cache shows any program looked up.
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G ${GENERATOR}
          -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
          -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configure with -DBUILD_TESTING=OFF failed (${rc}):\n${out}${err}")
endif()

set(failures "")
file(STRINGS ${WORK_DIR}/CMakeCache.txt entries REGEX "^[A-Za-z0-9_]+:(FILEPATH|PATH|BOOL)=")
foreach(entry IN LISTS entries)
  # Our own lookups are all LORVANE_*; the others are the test and benchmark packages.
  if(entry MATCHES "^((LORVANE_[A-Z_]+|GTest_DIR|benchmark_DIR|Python3_[A-Za-z_]+):(FILEPATH|PATH))=")
    string(APPEND failures "  looked up ${entry}\n")
  endif()
  if(entry MATCHES "^LORVANE_BUILD_(BENCH|FUZZ):BOOL=ON$")
    string(APPEND failures "  ${entry}\n")
  endif()
endforeach()

execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N WORKING_DIRECTORY ${WORK_DIR}
                RESULT_VARIABLE rc OUTPUT_VARIABLE tests ERROR_VARIABLE err)
if(NOT tests MATCHES "Total Tests: 0\n")
  string(APPEND failures "  tests registered:\n${tests}${err}\n")
endif()

# And it still installs the program itself.
set(app_install ${WORK_DIR}/app/cmake_install.cmake)
if(EXISTS ${app_install})
  file(READ ${app_install} app_rules)
endif()
if(NOT app_rules MATCHES "/bin\" TYPE EXECUTABLE FILES \"[^\"]*/app/lorvane\"")
  string(APPEND failures "  no rule installs the program\n")
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "a configure with -DBUILD_TESTING=OFF reaches beyond CMake, the compiler "
                      "and Qt:\n${failures}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
