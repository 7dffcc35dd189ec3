# A library per level: every .cpp/.h directly in FOLDER (not in its subfolders).
# Its headers are staged as <build>/include/<name>/<folder>/<header> (links to the sources), and
# that directory is all it exports: a target sees the headers of the libraries it links and no
# others, so an include that points up a level does not compile.
function(ravlo_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h ${folder}/*.qrc)
  add_library(${name} STATIC ${sources})
  ravlo_stage_headers(${name} ${folder})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# Stages the headers of FOLDER (relative to the current source directory, and named from src/) for
# TARGET and exports them.
function(ravlo_stage_headers target folder)
  set(stage ${CMAKE_BINARY_DIR}/include/${target})
  file(RELATIVE_PATH from_src ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR}/${folder})
  file(REMOVE_RECURSE ${stage})
  file(MAKE_DIRECTORY ${stage}/${from_src})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  foreach(h ${headers})
    get_filename_component(n ${h} NAME)
    file(CREATE_LINK ${h} ${stage}/${from_src}/${n} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${stage})
endfunction()
