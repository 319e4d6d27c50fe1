# The sample dataset: the committed texts of data/sample plus the generated pictures, built into
# the nine data files in build/data.
set(SAMPLE_SOURCE ${CMAKE_BINARY_DIR}/sample-source)
set(SAMPLE_DATA ${CMAKE_BINARY_DIR}/data)
set(SAMPLE_OUTPUTS)
foreach(ext ADT ADX DSC DTB ICN IMG LSF RES PNT)
  list(APPEND SAMPLE_OUTPUTS ${SAMPLE_DATA}/KVELAN.${ext})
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
