# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

cmake_minimum_required(VERSION 3.25)
# The metainfo must pass AppStream's own validator, and its screenshot must be the README's
# picture: a software centre shows it to people deciding whether to install.
# The developer is written as AppStream 1.0 wants it, <developer><name>; AppStream 0.16 (Debian 12)
# knows only the older <developer_name> and calls the newer tag unknown, the one unknown tag let
# through there.
execute_process(COMMAND ${APPSTREAMCLI} --version OUTPUT_VARIABLE version)
set(older)
if(version MATCHES "version: 0\\.")
  set(older --pedantic --override=unknown-tag=pedantic)
endif()
execute_process(COMMAND ${APPSTREAMCLI} validate --no-net --strict ${older} ${METAINFO}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate (exit ${rc}):\n${out}${err}")
endif()
string(REGEX MATCHALL "unknown-tag [^\n]*" unknown "${out}${err}")
list(REMOVE_ITEM unknown "unknown-tag developer")
if(unknown)
  message(FATAL_ERROR "appstreamcli validate: ${unknown}\n${out}${err}")
endif()

file(READ ${METAINFO} text)
# A software centre offers the program only where its fixed window fits: 853 × 533 pixels at 96
# to the inch, the frame included.
foreach(side_length "shortest;533" "longest;853")
  list(GET side_length 0 side)
  list(GET side_length 1 length)
  if(NOT text MATCHES "<requires>[^<]*(<display_length[^<]*</display_length>[^<]*)*<display_length side=\"${side}\" compare=\"ge\">${length}</display_length>")
    message(FATAL_ERROR "the metainfo does not require a display whose ${side} side is at least ${length} pixels:\n${text}")
  endif()
endforeach()
if(NOT text MATCHES "<image>([^<]*)</image>")
  message(FATAL_ERROR "no screenshot image in ${METAINFO}")
endif()
set(url "${CMAKE_MATCH_1}")
if(NOT url MATCHES "^https://.*/${SCREENSHOT}$")
  message(FATAL_ERROR "screenshot URL '${url}' is not an https copy of ${SCREENSHOT}")
endif()

set(picture ${SOURCE_DIR}/${SCREENSHOT})
if(NOT EXISTS ${picture})
  message(FATAL_ERROR "the screenshot ${SCREENSHOT} is not in the source tree")
endif()
file(READ ${picture} magic LIMIT 8 HEX)
if(NOT magic STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${SCREENSHOT} is not a PNG image")
endif()
file(READ ${SOURCE_DIR}/README.md readme)
string(FIND "${readme}" "(${SCREENSHOT})" at)
if(at EQUAL -1)
  message(FATAL_ERROR "README.md does not show ${SCREENSHOT}, the metainfo's screenshot")
endif()
