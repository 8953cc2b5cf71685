# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

# Run by CPack on the staged files before it makes the .deb: what Debian asks of a package beyond
# what `cmake --install` puts in place. The values come from cpack.cmake as CPACK_LORVANE_*.
set(usr ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(file_mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(dir_mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
    WORLD_EXECUTE)
find_program(GZIP gzip REQUIRED)

# Stripped as Debian's own tools strip: the compiler's notes are of no use to a user either.
execute_process(COMMAND ${CPACK_LORVANE_STRIP} --remove-section=.comment --remove-section=.note
                        ${usr}/${CPACK_LORVANE_BINDIR}/lorvane
                COMMAND_ERROR_IS_FATAL ANY)

# The manual page names the files where the package puts them, whatever prefix the build tree
# was configured with, and is compressed, as Debian's pages are.
set(PROJECT_VERSION ${CPACK_LORVANE_VERSION})
set(LORVANE_RELEASE_DATE ${CPACK_LORVANE_RELEASE_DATE})
set(LORVANE_HOMEPAGE ${CPACK_LORVANE_HOMEPAGE})
set(LORVANE_MAN_BINDIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_LORVANE_BINDIR})
set(LORVANE_MAN_DATADIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_LORVANE_DATADIR})
set(man1 ${usr}/${CPACK_LORVANE_MANDIR}/man1)
configure_file(${CPACK_LORVANE_MAN_TEMPLATE} ${man1}/lorvane.1 @ONLY)

# Only a Debian package has these two.
set(doc ${usr}/${CPACK_LORVANE_DOCDIR})
file(MAKE_DIRECTORY ${doc})
file(CHMOD ${doc} PERMISSIONS ${dir_mode})
configure_file(${CPACK_LORVANE_COPYRIGHT} ${doc}/copyright COPYONLY)
configure_file(${CPACK_LORVANE_CHANGELOG} ${doc}/changelog COPYONLY)

# lintian takes a program whose fortifiable calls (the display trials' poll and read) are all
# proven safe when compiled, so that _FORTIFY_SOURCE leaves them unchecked, for one built without
# fortification; the build has it (check_package.cmake looks for the stack protector beside it).
set(lintian ${usr}/${CPACK_LORVANE_DATADIR}/lintian)
file(MAKE_DIRECTORY ${lintian}/overrides)
file(CHMOD ${lintian} ${lintian}/overrides PERMISSIONS ${dir_mode})
file(WRITE ${lintian}/overrides/lorvane "lorvane: hardening-no-fortify-functions [usr/bin/lorvane]\n")
file(CHMOD ${lintian}/overrides/lorvane PERMISSIONS ${file_mode})

# -n: no name or time stamp inside, so the same sources give the same package.
foreach(page ${man1}/lorvane.1 ${doc}/changelog)
  file(REMOVE ${page}.gz)
  execute_process(COMMAND ${GZIP} -9n ${page} COMMAND_ERROR_IS_FATAL ANY)
  file(CHMOD ${page}.gz PERMISSIONS ${file_mode})
endforeach()
file(CHMOD ${doc}/copyright PERMISSIONS ${file_mode})
