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
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
       "Drag the bat along the bottom of a portrait play field, keep the balls in play and clear 60 levels "
       "of bricks: coloured, stone, ice, one-way, solid, invisible and speed-up bricks, and power-ups that "
       "arrive as spaceships.\nEvery picture, sound and tune is made by the game's own code. The package "
       "includes astrobrick-levels, which exports and checks level tables.")
# The shared libraries come from dpkg-shlibdeps; the fonts are read at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")

include(CPack)
