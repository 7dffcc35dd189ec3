# Installing: `cmake --install build --prefix PREFIX` puts
#   bin/ravlo, bin/ravlo-tool
#   share/ravlo/            the help method.txt (method_en.txt in English) and the sample pictures (the program looks there
#                           when they are not beside its executable: ../share/ravlo)
#   share/applications/<id>.desktop, share/metainfo/<id>.metainfo.xml (id: RAVLO_APP_ID)
#   share/icons/hicolor/<n>x<n>/apps/ravlo.png, share/icons/hicolor/scalable/apps/ravlo.svg
#   share/man/man1/ravlo.1.gz, share/man/man1/ravlo-tool.1.gz
#   share/bash-completion/completions/ravlo, .../ravlo-tool
#   share/doc/ravlo/        copyright, changelog.gz (debian/changelog), CHANGELOG.md.gz
#   share/lintian/overrides/ravlo
# and writes build/install_manifest.txt, the list of what it put there.
include(GNUInstallDirs)

add_subdirectory(tools/icons)

# The copyright, the Debian changelog and the lintian override are debian/'s, which the source
# package (dpkg-buildpackage) installs through these same rules.
# A pristine set of the sample pictures for the install (the ones beside the built program may
# have been edited by whoever ran it).
set(install_samples ${CMAKE_BINARY_DIR}/install-samples)
set(install_samples_stamp ${CMAKE_BINARY_DIR}/tools/install-samples.stamp)
add_custom_command(OUTPUT ${install_samples_stamp}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${install_samples}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${install_samples}
  COMMAND make_samples ${install_samples}
  COMMAND ${CMAKE_COMMAND} -E touch ${install_samples_stamp}
  DEPENDS make_samples
  COMMENT "Drawing the sample pictures to install")
add_custom_target(install_samples ALL DEPENDS ${install_samples_stamp})

# Documents installed compressed as Debian wants them: gzip at its best, without a name or a time,
# so that the same text always gives the same bytes. The package is native (the upstream tree is
# its source), so its changelog.gz is debian/changelog, and the program's own CHANGELOG.md stands
# beside it.
set(install_docs ${CMAKE_BINARY_DIR}/install-docs)
file(MAKE_DIRECTORY ${install_docs})
set(compressed_docs)
function(ravlo_compress source target)
  add_custom_command(OUTPUT ${target}
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" gzip ${source} ${target}
    DEPENDS ${source}
    VERBATIM)
  set(compressed_docs ${compressed_docs} ${target} PARENT_SCOPE)
endfunction()
ravlo_compress(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${install_docs}/CHANGELOG.md.gz)
ravlo_compress(${PROJECT_SOURCE_DIR}/debian/changelog ${install_docs}/changelog.gz)
foreach(page ravlo.1 ravlo-tool.1)
  ravlo_compress(${PROJECT_SOURCE_DIR}/docs/man/${page} ${install_docs}/${page}.gz)
endforeach()
add_custom_target(install_docs ALL DEPENDS ${compressed_docs})

install(TARGETS ravlo ravlo-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (`cmake --install --strip`, and the package) also drops the sections that only
# say which compiler built the programs, as Debian's packages do.
install(CODE "set(ravlo_strip \"${CMAKE_STRIP}\")\nset(ravlo_bindir ${CMAKE_INSTALL_BINDIR})")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program ravlo ravlo-tool)
      execute_process(COMMAND "${ravlo_strip}" --remove-section=.comment --remove-section=.note
                              "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${ravlo_bindir}/${program}"
                      COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
  endif()
]])
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/program/ ${install_samples}/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/ravlo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${RAVLO_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/${RAVLO_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${RAVLO_ICON_FOLDER}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${PROJECT_SOURCE_DIR}/resources/bash-completion/ravlo ${PROJECT_SOURCE_DIR}/resources/bash-completion/ravlo-tool
  DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${install_docs}/ravlo.1.gz ${install_docs}/ravlo-tool.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/debian/copyright ${install_docs}/changelog.gz ${install_docs}/CHANGELOG.md.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/debian/ravlo.lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ravlo)
