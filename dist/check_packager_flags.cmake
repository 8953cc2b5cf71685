# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

cmake_minimum_required(VERSION 3.25)
# A packager's CMAKE_CXX_FLAGS may hold -ffp-contract=fast (GCC's own default) or -march: the
# engine's and the panel's files must still be compiled without contraction, after those flags.
# Flags that change computed values must stop the configure, saying which.
file(REMOVE_RECURSE ${WORK_DIR})
set(common -S ${SOURCE_DIR} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} -DBUILD_TESTING=OFF
           -DLORVANE_BUILD_APP=OFF)

execute_process(COMMAND ${CMAKE_COMMAND} ${common} -B ${WORK_DIR}/contract
                        "-DCMAKE_CXX_FLAGS=-O3 -ffp-contract=fast"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configure with -ffp-contract=fast failed (${rc}):\n${out}${err}")
endif()
file(READ ${WORK_DIR}/contract/compile_commands.json commands)
foreach(source engine/plot_state.cpp panel/parameter_entry.cpp)
  string(REGEX MATCH "\"command\": \"[^\"]*${source}\"" command "${commands}")
  if(NOT command MATCHES "-ffp-contract=fast .*-ffp-contract=off")
    message(FATAL_ERROR "${source} is not compiled with -ffp-contract=off after the packager's "
                        "-ffp-contract=fast:\n${command}")
  endif()
endforeach()

foreach(flag -ffast-math -Ofast -fassociative-math -mfpmath=387)
  execute_process(COMMAND ${CMAKE_COMMAND} ${common} -B ${WORK_DIR}/refused
                          "-DCMAKE_CXX_FLAGS=-O2 ${flag}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE_RECURSE ${WORK_DIR}/refused)
  if(rc EQUAL 0 OR NOT err MATCHES "CMAKE_CXX_FLAGS holds ${flag}, which lets the compiler")
    message(FATAL_ERROR "configure with ${flag} was not refused for it (${rc}):\n${out}${err}")
  endif()
endforeach()
