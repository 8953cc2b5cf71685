cmake_minimum_required(VERSION 3.25)
# desktop-file-validate exits 0 on warnings; we want those to fail too. Hints stay allowed:
# the three required categories include two main ones, which it always hints about.
execute_process(COMMAND ${VALIDATOR} ${DESKTOP_FILE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(report "${out}${err}")
if(NOT rc EQUAL 0 OR report MATCHES "(error|warning):")
  message(FATAL_ERROR "desktop-file-validate (exit ${rc}):\n${report}")
endif()

# Read whole: file(STRINGS) would split the value at its semicolons.
file(READ ${DESKTOP_FILE} entry)
if(NOT entry MATCHES "\nCategories=Education;Math;Science;\n")
  message(FATAL_ERROR "menu categories are not Education;Math;Science;:\n${entry}")
endif()
