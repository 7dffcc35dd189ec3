# The Debian package: `cpack -G DEB` in the build folder (scripts/package.sh does the whole build)
# makes ravlo_<version>_<arch>.deb of what the install holds, under /usr, the programs stripped
# (their debug information is dropped; the build keeps it). Its fields are those of the source
# package in debian/, read from there: debian/changelog's newest entry gives the version, and
# debian/control the maintainer, section, homepage, relations and description.
file(READ ${PROJECT_SOURCE_DIR}/debian/control debian_control)
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog debian_newest LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/debian/control ${PROJECT_SOURCE_DIR}/debian/changelog)

# The value of FIELD in debian/control (the first paragraph that has it), continuation lines
# joined by newlines without their leading space.
function(ravlo_control_field field out)
  string(REGEX MATCH "(^|\n)${field}:[ \t]*([^\n]*(\n[ \t][^\n]*)*)" found "${debian_control}")
  if(NOT found)
    message(FATAL_ERROR "debian/control has no ${field} field")
  endif()
  string(REGEX REPLACE "\n[ \t]+" "\n" value "${CMAKE_MATCH_2}")
  set(${out} "${value}" PARENT_SCOPE)
endfunction()

if(NOT debian_newest MATCHES "^ravlo \\(([^)]+)\\) ")
  message(FATAL_ERROR "debian/changelog does not start with an entry of ravlo: ${debian_newest}")
endif()
set(RAVLO_DEBIAN_VERSION ${CMAKE_MATCH_1})
if(NOT RAVLO_DEBIAN_VERSION MATCHES "^${PROJECT_VERSION}(-[^-]+)?$")
  message(FATAL_ERROR "debian/changelog's newest entry is ${RAVLO_DEBIAN_VERSION}, "
                      "not of this version, ${PROJECT_VERSION}: add an entry for it (dch -v ${PROJECT_VERSION})")
endif()

# A distributor building the CPack package names themselves: cmake -DRAVLO_MAINTAINER="Name <address>".
set(RAVLO_MAINTAINER "" CACHE STRING
    "Maintainer of the CPack Debian package, as \"Name <address>\" (empty: debian/control's)")
if(RAVLO_MAINTAINER)
  set(maintainer "${RAVLO_MAINTAINER}")
else()
  ravlo_control_field(Maintainer maintainer)
endif()
if(NOT maintainer MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+\\.[a-z]+>$")
  message(FATAL_ERROR "RAVLO_MAINTAINER must read \"Name <user@domain.tld>\", not \"${maintainer}\"")
endif()

ravlo_control_field(Section section)
ravlo_control_field(Homepage homepage)
ravlo_control_field(Recommends recommends)
ravlo_control_field(Description description)
# Depends less what dh fills in (${shlibs:Depends} is dpkg-shlibdeps', which CPack runs too).
ravlo_control_field(Depends depends)
string(REGEX REPLACE "\\\${[^}]*}(, *)?" "" depends "${depends}")
string(FIND "${description}" "\n" summary_end)
string(SUBSTRING "${description}" 0 ${summary_end} summary)
math(EXPR summary_end "${summary_end} + 1")
string(SUBSTRING "${description}" ${summary_end} -1 long_description)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ravlo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the ravlo authors")
set(CPACK_PACKAGE_CONTACT "${maintainer}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${summary}")
set(CPACK_PACKAGE_DESCRIPTION "${long_description}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
if(RAVLO_DEBIAN_VERSION MATCHES "-([^-]+)$")
  set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_1})
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION ${section})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${homepage})
# The Qt libraries come from dpkg-shlibdeps; the window system plug-ins are loaded at run time
# without being linked. The program also runs without a Japanese font and without Qt's
# translations (Qt's own dialogs then speak English): those are recommended. The help shows in
# the program's own window, so xdg-utils is not wanted.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${depends}")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "${recommends}")
include(CPack)
