# The Debian package: `cpack -G DEB` in the build folder (scripts/package.sh does the whole build)
# makes ravlo_<version>-<revision>_<arch>.deb of what the install holds, under /usr, the programs
# stripped (their debug information is dropped; the build keeps it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ravlo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the ravlo authors")
set(CPACK_PACKAGE_CONTACT "${RAVLO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Pictana V.2: browser and editor for folders of 74 x 94 pictures")
# Each line within 80 columns once the package indents it by one.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Browses a folder as pages of eighteen thumbnails and opens a picture in an\n"
  "editor with pens, fill, lines and shapes, an HSL colour field, undo, flips,\n"
  "shifts, a colour mask and median-cut colour reduction; writes 8-bit and\n"
  "24-bit BMP and PNG. Japanese user interface.\n"
  "ravlo-tool lists, converts and describes such pictures from scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${RAVLO_DEBIAN_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${RAVLO_HOMEPAGE})
# The Qt libraries come from dpkg-shlibdeps; the window system plug-ins are loaded at run time
# without being linked. The program also runs without a Japanese font and without Qt's
# translations (Qt's own dialogs then speak English): those are recommended. The help shows in
# the program's own window, so xdg-utils is not wanted.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-translations-l10n")
include(CPack)
