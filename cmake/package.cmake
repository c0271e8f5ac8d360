# The Debian package (cpack -G DEB, or `cmake --build build --target package`): what `cmake --install`
# puts under /usr, with dependencies worked out by dpkg-shlibdeps from the libraries the programs link.
set(ASTRO_PACKAGE_MAINTAINER "${ASTRO_PUBLISHER} <astrobrick@users.noreply.github.com>" CACHE STRING
    "the Maintainer field of the Debian package: a name and an address in <>")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME astrobrick)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR ${ASTRO_PUBLISHER})
set(CPACK_PACKAGE_CONTACT ${ASTRO_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "brick-breaker with 60 levels, power-ups and a level map")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ASTRO_HOMEPAGE_URL})
# Debian wants the long description in lines of under 80 characters.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Drag the bat along the bottom of a portrait play field, keep the balls\n"
       "in play and clear 60 levels of bricks: coloured, stone, ice, one-way,\n"
       "solid, invisible and speed-up bricks, and power-ups that arrive as\n"
       "spaceships. Every picture, sound and tune is made by the game's own code.\n"
       "The package includes astrobrick-levels, which exports and checks level\n"
       "tables.")
# The shared libraries come from dpkg-shlibdeps; the fonts are read at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")

# What Debian asks of every package besides the files: a copyright file and a changelog under
# /usr/share/doc/astrobrick.
set(ASTRO_DOC_DIR ${PROJECT_BINARY_DIR}/doc)
configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${ASTRO_DOC_DIR}/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${ASTRO_DOC_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${ASTRO_DOC_DIR}/changelog.gz
  COMMAND ${ASTRO_GZIP} -9 -n -k -f ${ASTRO_DOC_DIR}/changelog
  DEPENDS ${ASTRO_DOC_DIR}/changelog
  VERBATIM)
add_custom_target(astro_package_docs ALL DEPENDS ${ASTRO_DOC_DIR}/changelog.gz)
install(FILES ${ASTRO_DOC_DIR}/copyright ${ASTRO_DOC_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/astrobrick)

include(CPack)
