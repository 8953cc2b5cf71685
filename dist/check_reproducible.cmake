# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

cmake_minimum_required(VERSION 3.25)
# Two packagers' builds of the same sources, in trees of different paths and packed at different
# times, with SOURCE_DATE_EPOCH unset: the two .deb files must be the same bytes, and every file
# in them stamped with the release date.

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    string(REPLACE ";" " " cmd "${ARGN}")
    message(FATAL_ERROR "${cmd} failed (${rc}):\n${out}${err}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
set(debs "")
set(packed_at "")
foreach(tree first second-tree)
  set(dir ${WORK_DIR}/${tree})
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${dir} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
      -DCMAKE_INSTALL_PREFIX=/usr -DBUILD_TESTING=OFF)
  run(${CMAKE_COMMAND} --build ${dir} --parallel 4)
  # A later second than the first packing, so that a time stamp taken from the clock differs.
  string(TIMESTAMP now "%s" UTC)
  while(now STREQUAL packed_at)
    string(TIMESTAMP now "%s" UTC)
  endwhile()
  set(packed_at ${now})
  run(${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH ${CPACK} -G DEB -B ${dir}/package
      WORKING_DIRECTORY ${dir})
  file(GLOB deb ${dir}/package/*.deb)
  list(APPEND debs ${deb})
endforeach()

list(LENGTH debs count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "expected two packages, found: ${debs}")
endif()
list(GET debs 0 first)
list(GET debs 1 second)
file(SHA256 ${first} first_sum)
file(SHA256 ${second} second_sum)
if(NOT first_sum STREQUAL second_sum)
  execute_process(COMMAND ${DPKG_DEB} --contents ${first} OUTPUT_VARIABLE first_list)
  execute_process(COMMAND ${DPKG_DEB} --contents ${second} OUTPUT_VARIABLE second_list)
  message(FATAL_ERROR "two builds of the same sources differ:\n${first}: ${first_sum}\n"
                      "${first_list}\n${second}: ${second_sum}\n${second_list}")
endif()

execute_process(COMMAND ${DPKG_DEB} --contents ${first} OUTPUT_VARIABLE listing)
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(NOT line STREQUAL "" AND NOT line MATCHES " ${RELEASE_DATE} 00:00 ")
    message(FATAL_ERROR "not stamped with the release date ${RELEASE_DATE}: ${line}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
