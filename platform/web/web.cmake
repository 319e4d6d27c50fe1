# The program for the browser (emscripten): the subsystems and the portable platform files over
# the browser's platform layer in this folder. The fonts come from the make-fonts of a host build
# (KVELAN_FONTS_CPP); the page fetches the nine data files from beside itself.
set(KVELAN_FONTS_CPP "" CACHE FILEPATH "fonts.cpp as the host build's make-fonts writes it")
if(NOT EXISTS "${KVELAN_FONTS_CPP}")
  message(FATAL_ERROR "KVELAN_FONTS_CPP must name the fonts.cpp of a host build")
endif()

set(WEB_DIR ${CMAKE_SOURCE_DIR}/platform/web)
set(CORE_SOURCES)
foreach(dir ${SUBSYSTEMS})
  file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND CORE_SOURCES ${dir_sources})
endforeach()
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS ${WEB_DIR}/*.cpp)

# The page's script fetches the nine files the program opens, named as the program names them.
set(DATA_FILES_HEADER ${CMAKE_SOURCE_DIR}/catalogue/data_files.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${DATA_FILES_HEADER})
file(READ ${DATA_FILES_HEADER} data_files_text)
string(REGEX MATCHALL "\"KVELAN\\.[A-Z]+\"" data_file_names "${data_files_text}")
list(JOIN data_file_names ", " KVELAN_DATA_FILES)
configure_file(${WEB_DIR}/page.js ${CMAKE_BINARY_DIR}/page.js @ONLY)

add_executable(kvelan ${CMAKE_SOURCE_DIR}/shell/main/kvelan.cpp ${CORE_SOURCES}
  ${PLATFORM_PORTABLE_SOURCES} ${WEB_SOURCES} ${KVELAN_FONTS_CPP})
target_include_directories(kvelan PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(kvelan PROPERTIES SUFFIX ".js")
target_link_options(kvelan PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144
  -sALLOW_MEMORY_GROWTH -sINITIAL_MEMORY=33554432
  -sFORCE_FILESYSTEM -sENVIRONMENT=web -sEXIT_RUNTIME=0
  "-sEXPORTED_FUNCTIONS=_main,_KvelanPointerMoved,_KvelanButton,_KvelanKey,_KvelanCharacter,_KvelanButtonsLost"
  --pre-js ${CMAKE_BINARY_DIR}/page.js)
set_property(TARGET kvelan APPEND PROPERTY LINK_DEPENDS ${CMAKE_BINARY_DIR}/page.js)
