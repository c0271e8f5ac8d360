# The version both programs print with --version, from project(); the manuals, the AppStream release and
# the package carry it too. Move the date with the version.
set(ASTRO_RELEASE_DATE "2026-12-24")
set(ASTRO_RELEASE_TIME "Thu, 24 Dec 2026 12:00:00 +0000")  # the same day, as Debian's changelog writes it
configure_file(${PROJECT_SOURCE_DIR}/cmake/astro_version.hpp.in ${PROJECT_BINARY_DIR}/generated/astro_version.hpp
               @ONLY)
foreach(target astro_tools astrobrick)
  target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/generated)
endforeach()
