# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

cmake_minimum_required(VERSION 3.25)
# desktop-file-validate exits 0 on warnings and hints; any of them fails here.
execute_process(COMMAND ${VALIDATOR} ${DESKTOP_FILE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "${out}${err}")
if(NOT rc EQUAL 0 OR report MATCHES "(error|warning|hint):")
  message(FATAL_ERROR "desktop-file-validate (exit ${rc}):\n${report}")
endif()

# Read whole: file(STRINGS) would split the value at its semicolons.
file(READ ${DESKTOP_FILE} entry)
if(NOT entry MATCHES "\nCategories=([^\n]*)\n")
  message(FATAL_ERROR "no Categories in the menu entry:\n${entry}")
endif()
set(categories "${CMAKE_MATCH_1}")
# A menu lists the program under each main category it names: one, or it shows twice.
set(main_categories AudioVideo Audio Video Development Education Game Graphics Network Office
    Science Settings System Utility)
set(main "")
foreach(category IN LISTS categories)
  if(category IN_LIST main_categories)
    list(APPEND main ${category})
  endif()
endforeach()
list(LENGTH main main_count)
if(NOT main_count EQUAL 1)
  message(FATAL_ERROR "Categories=${categories} names ${main_count} main categories (${main}), "
                      "so menus may list the program that many times")
endif()
if(NOT "Math" IN_LIST categories)
  message(FATAL_ERROR "Categories=${categories} lacks Math")
endif()

# The launcher shows that the program is starting and offers no second window: there is one.
foreach(key StartupNotify X-GNOME-SingleWindow)
  if(NOT entry MATCHES "\n${key}=true\n")
    message(FATAL_ERROR "the menu entry lacks ${key}=true:\n${entry}")
  endif()
endforeach()
