# The Debian package: `cpack -G DEB` in the build folder (scripts/package.sh does the whole build)
# makes ravlo_<version>_<arch>.deb of what the install holds, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ravlo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "ravlo developers")
set(CPACK_PACKAGE_CONTACT "ravlo developers <ravlo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Pictana V.2: browser and editor for folders of 74 x 94 pictures")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Browses a folder as pages of eighteen thumbnails and opens a picture in an editor with pens,\n"
  "fill, lines and shapes, an HSL colour field, undo, flips, shifts, a colour mask and median-cut\n"
  "colour reduction; writes 8-bit and 24-bit BMP and PNG. Japanese user interface.\n"
  "ravlo-tool lists, converts and describes such pictures from scripts.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The Qt libraries come from dpkg-shlibdeps; what is loaded at run time without being linked is
# named here: the window system plugins, the Japanese font and Qt's own translations.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-cjk, qt6-translations-l10n")
include(CPack)
