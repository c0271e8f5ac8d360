# The version both programs print with --version, from project(); the manuals, the AppStream release and
# the package carry it too. Move the dates with the version.
set(ASTRO_RELEASE_DATE "2026-12-24")
set(ASTRO_RELEASE_TIME "Thu, 24 Dec 2026 12:00:00 +0000")  # the same day, as Debian's changelog writes it
configure_file(${PROJECT_SOURCE_DIR}/cmake/astro_version.hpp.in ${PROJECT_BINARY_DIR}/generated/astro_version.hpp
               @ONLY)
# Through the lowest layer, so every program that compiles the tools' code (the fuzz targets too) sees it.
target_include_directories(astro_engine PUBLIC ${PROJECT_BINARY_DIR}/generated)
