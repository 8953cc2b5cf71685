# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

# The Debian package: `cpack -G DEB` in the build tree gives lorvane_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lorvane)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Lorvane developers")
set(CPACK_PACKAGE_CONTACT "The Lorvane developers <lorvane@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Set explicitly: left empty, CPack fills the package with its own generic template text.
set(CPACK_PACKAGE_DESCRIPTION
"Lorvane draws the focal conics, the lemniscate family and the
constant-product ovals from two parameters a and f, point by point, in one
Qt window. The parameters are typed or set with logarithmic scroll bars, a
third bar zooms by powers of ten, and the world coordinates under the mouse
are shown as it moves.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${LORVANE_HOMEPAGE}")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A native package: the packaging is the upstream's own, kept and released with the program, so
# its version is the project's alone, with no Debian revision (lintian refuses revision 0, and
# wants revision 1 to close the bug of an upload to Debian, which this is not).
set(LORVANE_DEB_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends comes from dpkg-shlibdeps reading the executable, so it follows whatever Qt and
# C++ runtime the build actually linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Wayland platform plugin, so that the window runs natively on a Wayland desktop rather
# than through XWayland; without it Qt falls back to X11. The panel face's condensed variant,
# in which the long formulas stay crisp rather than scaled.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-dejavu-extra")
# The panel is measured in this face; fontconfig would fall back to another one without it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")

# The Debian changelog's date is RFC 5322's, with the weekday: worked out from the release date
# (Sakamoto's rule, 0 = Sunday).
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" ok "${LORVANE_RELEASE_DATE}")
if(NOT ok)
  message(FATAL_ERROR "LORVANE_RELEASE_DATE '${LORVANE_RELEASE_DATE}' is not YYYY-MM-DD")
endif()
math(EXPR year "${CMAKE_MATCH_1}")
math(EXPR month "${CMAKE_MATCH_2}")
math(EXPR day "${CMAKE_MATCH_3}")
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR month_index "${month} - 1")
list(GET month_offsets ${month_index} offset)
set(y ${year})
if(month LESS 3)
  math(EXPR y "${y} - 1")
endif()
math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
set(weekday_names Sun Mon Tue Wed Thu Fri Sat)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET weekday_names ${weekday} weekday_name)
list(GET month_names ${month_index} month_name)
set(LORVANE_CHANGELOG_DATE "${weekday_name}, ${day} ${month_name} ${year} 00:00:00 +0000")
set(LORVANE_DEBIAN_CHANGELOG ${CMAKE_CURRENT_BINARY_DIR}/changelog)
configure_file(debian_changelog.in ${LORVANE_DEBIAN_CHANGELOG} @ONLY)

# The machine-readable copyright file carries the licence text of LICENSE, as Debian asks: the
# copyright line apart, the rest indented one space, blank lines as " .".
file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
if(NOT licence MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.*)$")
  message(FATAL_ERROR "LICENSE has no 'Copyright (c) ...' line followed by the licence text")
endif()
set(LORVANE_COPYRIGHT "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" body)
string(REGEX REPLACE "\n\n" "\n.\n" body "${body}")
string(REGEX REPLACE "\n" "\n " body "${body}")
set(LORVANE_LICENSE_TEXT " ${body}")
set(LORVANE_DEBIAN_COPYRIGHT ${CMAKE_CURRENT_BINARY_DIR}/copyright)
configure_file(debian_copyright.in ${LORVANE_DEBIAN_COPYRIGHT} @ONLY)

# Time stamps in the package are the release date's, unless the builder sets SOURCE_DATE_EPOCH:
# two builds of one commit give the same bytes. Days from the civil date, for the Gregorian
# calendar from 1970 on.
set(y ${year})
if(month LESS 3)
  math(EXPR y "${y} - 1")
  math(EXPR shifted_month "${month} + 9")
else()
  math(EXPR shifted_month "${month} - 3")
endif()
math(EXPR era "${y} / 400")
math(EXPR year_of_era "${y} - ${era} * 400")
math(EXPR day_of_year "(153 * ${shifted_month} + 2) / 5 + ${day} - 1")
math(EXPR day_of_era
     "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
math(EXPR CPACK_LORVANE_RELEASE_EPOCH "(${era} * 146097 + ${day_of_era} - 719468) * 86400")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/cpack_project.cmake)

# Handed to debian_tree.cmake, which CPack runs on the staged files (only CPACK_ names reach it).
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/debian_tree.cmake)
set(CPACK_LORVANE_STRIP ${CMAKE_STRIP})
set(CPACK_LORVANE_BINDIR ${CMAKE_INSTALL_BINDIR})
set(CPACK_LORVANE_DATADIR ${CMAKE_INSTALL_DATADIR})
set(CPACK_LORVANE_MANDIR ${CMAKE_INSTALL_MANDIR})
set(CPACK_LORVANE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
set(CPACK_LORVANE_MAN_TEMPLATE ${LORVANE_MAN_TEMPLATE})
set(CPACK_LORVANE_VERSION ${PROJECT_VERSION})
set(CPACK_LORVANE_RELEASE_DATE ${LORVANE_RELEASE_DATE})
set(CPACK_LORVANE_HOMEPAGE ${LORVANE_HOMEPAGE})
set(CPACK_LORVANE_CHANGELOG ${LORVANE_DEBIAN_CHANGELOG})
set(CPACK_LORVANE_COPYRIGHT ${LORVANE_DEBIAN_COPYRIGHT})

include(CPack)
