# Installing Kvelan as a desktop program, and its Debian package (cpack -G DEB in the build folder).
# Everything installed is found relative to the prefix, so any prefix works.
include(GNUInstallDirs)
set(PACKAGING_SOURCE ${CMAKE_SOURCE_DIR}/packaging)
set(PACKAGING_BINARY ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${PACKAGING_BINARY})

install(TARGETS kvelan kvelan-b kvelan-build RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Bound at start and their relocations read-only, as Debian's programs are.
foreach(program kvelan kvelan-b kvelan-build)
  target_link_options(${program} PRIVATE -Wl,-z,relro,-z,now)
endforeach()
# The toolkit's picture converter, opened from bin/../lib/kvelan/modules/ only when a picture is
# converted. A folder below lib/kvelan, where Debian's tools do not take it for a library of the
# system's (for which the package would call ldconfig).
install(TARGETS kvelan-pictures LIBRARY DESTINATION lib/kvelan/modules
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(PROGRAMS ${PACKAGING_SOURCE}/kvelan-open DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${SAMPLE_OUTPUTS} DESTINATION ${CMAKE_INSTALL_DATADIR}/kvelan/sample)

set(KVELAN_MAINTAINER "Kvelan developers <kvelan@example.org>"
    CACHE STRING "The Debian package's maintainer")
configure_file(${PACKAGING_SOURCE}/changelog.in ${PACKAGING_BINARY}/changelog @ONLY)
set(CHANGELOG ${PACKAGING_BINARY}/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${PACKAGING_SOURCE}/copyright ${CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kvelan)

# --- manual pages, compressed as Debian keeps them; kvelan-b and kvelan-open share kvelan's ------
find_program(GZIP gzip REQUIRED)
set(MAN_PAGES)
foreach(page kvelan kvelan-build)
  set(compressed ${PACKAGING_BINARY}/${page}.1.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${GZIP} -9nc ${PACKAGING_SOURCE}/${page}.1 > ${compressed}
    DEPENDS ${PACKAGING_SOURCE}/${page}.1
    COMMENT "Compressing the manual page ${page}(1)")
  list(APPEND MAN_PAGES ${compressed})
endforeach()
set(MAN_LINKS)
foreach(link kvelan-b kvelan-open)
  file(CREATE_LINK kvelan.1.gz ${PACKAGING_BINARY}/${link}.1.gz SYMBOLIC)
  list(APPEND MAN_LINKS ${PACKAGING_BINARY}/${link}.1.gz)
endforeach()
add_custom_command(
  OUTPUT ${CHANGELOG}
  COMMAND ${GZIP} -9nc ${PACKAGING_BINARY}/changelog > ${CHANGELOG}
  DEPENDS ${PACKAGING_BINARY}/changelog
  COMMENT "Compressing the changelog")
install(FILES ${MAN_PAGES} ${MAN_LINKS} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# --- the menu entry's icon: the sample logo's emblem without its grey corners, at the sizes of the
# hicolor theme -----------------------------------------------------------------------------------
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)
set(LOGO ${SAMPLE_SOURCE}/resources/logo.png)
set(ICON_SIZES 16 22 24 32 48 64 128 256)
set(ICONS)
foreach(size ${ICON_SIZES})
  set(icon ${PACKAGING_BINARY}/icons/${size}/kvelan.png)
  add_custom_command(
    OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKAGING_BINARY}/icons/${size}
    COMMAND ${IMAGEMAGICK_CONVERT} ${LOGO} -alpha set -fuzz 0 -fill none
            -draw "color 0,0 floodfill" -draw "color 199,0 floodfill"
            -draw "color 0,179 floodfill" -draw "color 199,179 floodfill"
            -trim +repage -resize ${size}x${size} -background none -gravity center
            -extent ${size}x${size} -strip -define png:exclude-chunks=date,time PNG32:${icon}
    DEPENDS ${SAMPLE_OUTPUTS}
    COMMENT "Making the ${size}x${size} icon from the sample logo")
  list(APPEND ICONS ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(packaging-files ALL DEPENDS ${MAN_PAGES} ${CHANGELOG} ${ICONS})
add_dependencies(packaging-files sample-data)  # the logo is made with the sample

# --- the desktop entry: Exec names the launcher of the prefix being installed into -------------
# Written at install time into a folder of its own per destination, as installs may run side by side.
install(CODE "
  string(MD5 destination \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(entry \"${PACKAGING_BINARY}/install/\${destination}/kvelan.desktop\")
  file(READ \"${PACKAGING_SOURCE}/kvelan.desktop.in\" text)
  string(REPLACE \"@KVELAN_OPEN@\" \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/kvelan-open\"
         text \"\${text}\")
  file(WRITE \"\${entry}\" \"\${text}\")
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES \"\${entry}\")
  file(REMOVE_RECURSE \"${PACKAGING_BINARY}/install/\${destination}\")")

# --- the Debian package --------------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kvelan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KVELAN_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "illustrated reference of the wild plants of one region")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Kvelan is an offline, mouse-driven, illustrated reference of the wild plant
species of one plant family in one region, in 640 x 480 and 16 colours: a
sorted list of Latin, synonym and Russian names, species cards with a
description, a picture and a map of the herbarium finds, the regional
distribution map with territories and their statistics, illustrated
articles, and printing on dot-matrix and laser printers.

The package holds the program, the data builder kvelan-build for curators,
a menu entry and a sample reference of a fictional family.")
# The libraries are found from the programs; the font is what the PDF printer draws its texts in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# What lintian still says is informational: the .comment sections CPack's strip leaves, no
# fortified functions (the build takes no _FORTIFY_SOURCE), and "Acces" in the programs, the
# spelling of the data-file error message "Acces Denied To File <...>" they keep as it is.
include(CPack)
