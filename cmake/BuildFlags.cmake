# Release builds take the distribution's compiler and linker flags, as a Debian package is built:
# dpkg-buildflags with every hardening feature (fortified functions, a strong stack protector,
# relocations read-only and bound at start, PIE). Debug builds (the sanitizer and fuzz builds)
# keep their own flags.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$")
  set(distribution_flags_default ON)
else()
  set(distribution_flags_default OFF)
endif()
option(RAVLO_DISTRIBUTION_FLAGS "Build with the flags of dpkg-buildflags (hardening=+all)" ${distribution_flags_default})

if(RAVLO_DISTRIBUTION_FLAGS)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # A developer's build keeps the sources' full paths in its debug information, for the debugger.
    if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
      list(FILTER flags EXCLUDE REGEX "^-f(file|debug)-prefix-map=")
    endif()
    set(RAVLO_${kind} ${flags})
  endforeach()
  add_compile_options(${RAVLO_CPPFLAGS} ${RAVLO_CXXFLAGS})
  add_link_options(${RAVLO_LDFLAGS})
endif()
