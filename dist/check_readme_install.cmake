# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

cmake_minimum_required(VERSION 3.25)
# The README's Install commands as a user pastes them: those that write to the system go through
# its as_root, which must run them as they are for root on a machine without sudo, and nothing
# calls sudo itself.
file(READ ${SOURCE_DIR}/README.md readme)
if(NOT readme MATCHES "\n## Install\n(.*)")
  message(FATAL_ERROR "README.md has no Install section")
endif()
string(REGEX REPLACE "\n## .*" "" section "${CMAKE_MATCH_1}")
# Semicolons would split the list of lines: carried as a character no command holds.
string(ASCII 1 semicolon)
string(REPLACE ";" "${semicolon}" lines "${section}")
string(REGEX MATCHALL "\n    [^\n]+" commands "${lines}")

set(failures "")
set(definition "")
foreach(command IN LISTS commands)
  string(STRIP "${command}" command)
  string(REPLACE "${semicolon}" ";" command "${command}")
  if(command MATCHES "^as_root\\(\\)")
    set(definition "${command}")
  elseif(command MATCHES "(^|[ ;&|(])sudo ")
    string(APPEND failures "  calls sudo itself: ${command}\n")
  elseif(command MATCHES "(cmake --install|apt-get (install|remove)|apt (install|remove))"
         AND NOT command MATCHES "^as_root ")
    string(APPEND failures "  writes to the system without as_root: ${command}\n")
  endif()
endforeach()
string(FIND "${section}" "`as_root apt-get remove lorvane`" at)
if(at EQUAL -1)
  string(APPEND failures "  the removal is not shown through as_root\n")
endif()
if(definition STREQUAL "")
  message(FATAL_ERROR "the Install section defines no as_root:\n${failures}")
endif()

# Run as the user running the test, with a PATH that holds no sudo: root's commands run as they
# are; anyone else's reach for sudo, which is not there.
set(bin ${WORK_DIR}/bin)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${bin})
foreach(tool id sh)
  find_program(path_${tool} ${tool} REQUIRED)
  file(CREATE_LINK ${path_${tool}} ${bin}/${tool} SYMBOLIC)
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env PATH=${bin}
                        ${path_sh} -c "${definition}\nas_root sh -c 'echo ran as \$(id -u)'"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
execute_process(COMMAND ${path_id} -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0")
  if(NOT rc EQUAL 0 OR NOT out STREQUAL "ran as 0\n")
    string(APPEND failures "  as_root does not run a command for root without sudo "
                           "(exit ${rc}): ${out}${err}\n")
  endif()
elseif(rc EQUAL 0)
  string(APPEND failures "  as_root ran a command for user ${uid} without sudo: ${out}\n")
endif()
file(REMOVE_RECURSE ${WORK_DIR})

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "README.md's Install commands:\n${failures}")
endif()
