# Installing: `cmake --install build --prefix PREFIX` puts
#   bin/ravlo, bin/ravlo-tool
#   share/ravlo/            the help method.txt and the sample pictures (the program looks there
#                           when they are not beside its executable: ../share/ravlo)
#   share/applications/ravlo.desktop
#   share/icons/hicolor/<n>x<n>/apps/ravlo.png
include(GNUInstallDirs)

add_subdirectory(tools/icons)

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

install(TARGETS ravlo ravlo-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/program/ ${install_samples}/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/ravlo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/ravlo.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${RAVLO_ICON_FOLDER}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
