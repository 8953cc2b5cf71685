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
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends comes from dpkg-shlibdeps reading the executable, so it follows whatever Qt and
# C++ runtime the build actually linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Wayland platform plugin, so that the window runs natively on a Wayland desktop rather
# than through XWayland; without it Qt falls back to X11.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)

include(CPack)
