# The program for 64-bit Windows (mingw-w64, mingw-w64.cmake beside this file): the subsystems and
# the portable platform files over the Win32 platform layer in this folder, linked statically so
# that the programs need no DLL beyond Windows' own. The fonts come from the make-fonts of a host
# build (KVELAN_FONTS_CPP).
set(KVELAN_FONTS_CPP "" CACHE FILEPATH "fonts.cpp as the host build's make-fonts writes it")
if(NOT EXISTS "${KVELAN_FONTS_CPP}")
  message(FATAL_ERROR "KVELAN_FONTS_CPP must name the fonts.cpp of a host build")
endif()

file(GLOB WIN32_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/win32/*.cpp)
add_library(kvelan-platform STATIC ${PLATFORM_PORTABLE_SOURCES} ${WIN32_SOURCES})
target_include_directories(kvelan-platform PUBLIC ${CMAKE_SOURCE_DIR})
# The wide functions; none of the rarely used headers, nor the min and max macros.
target_compile_definitions(kvelan-platform PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
target_link_libraries(kvelan-platform PUBLIC gdi32 winspool winmm)

set(CORE_SOURCES)
foreach(dir ${SUBSYSTEMS})
  file(GLOB dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND CORE_SOURCES ${dir_sources})
endforeach()
add_library(kvelan-core STATIC ${CORE_SOURCES} ${KVELAN_FONTS_CPP})
target_link_libraries(kvelan-core PUBLIC kvelan-platform)

# Windows programs (no console window of their own), without their symbols.
foreach(program kvelan kvelan-b)
  add_executable(${program} ${CMAKE_SOURCE_DIR}/shell/main/${program}.cpp)
  target_link_libraries(${program} PRIVATE kvelan-core)
  set_target_properties(${program} PROPERTIES WIN32_EXECUTABLE ON)
  target_link_options(${program} PRIVATE -static -s)
endforeach()
