# The sample dataset: the committed texts of data/sample plus the generated pictures, built into
# the nine data files in build/data.
set(SAMPLE_SOURCE ${CMAKE_BINARY_DIR}/sample-source)
set(SAMPLE_DATA ${CMAKE_BINARY_DIR}/data)
# The nine names as the program and the builder list them.
set(DATA_FILES_HEADER ${CMAKE_SOURCE_DIR}/catalogue/data_files.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DATA_FILES_HEADER})
file(READ ${DATA_FILES_HEADER} data_files_text)
string(REGEX MATCHALL "\"KVELAN\\.[A-Z]+\"" data_file_names "${data_files_text}")
set(SAMPLE_OUTPUTS)
foreach(quoted ${data_file_names})
  string(REPLACE "\"" "" name ${quoted})
  list(APPEND SAMPLE_OUTPUTS ${SAMPLE_DATA}/${name})
endforeach()
file(GLOB_RECURSE SAMPLE_TEXTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/sample/*)
add_custom_command(
  OUTPUT ${SAMPLE_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${SAMPLE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data/sample ${SAMPLE_SOURCE}
  COMMAND make-sample-pictures ${SAMPLE_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SAMPLE_DATA}
  COMMAND kvelan-build ${SAMPLE_SOURCE} ${SAMPLE_DATA}
  DEPENDS ${SAMPLE_TEXTS} ${KVELAN_FONT_SOURCES} make-sample-pictures kvelan-build
  COMMENT "Building the sample data files")
add_custom_target(sample-data ALL DEPENDS ${SAMPLE_OUTPUTS})
