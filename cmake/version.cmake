# The version both programs print with --version, from project(); the manuals, the AppStream release and
# the package carry it too. Move the date with the version.
set(ASTRO_RELEASE_DATE "2026-12-24")
configure_file(${PROJECT_SOURCE_DIR}/cmake/astro_version.hpp.in ${PROJECT_BINARY_DIR}/generated/astro_version.hpp
               @ONLY)
foreach(target astro_tools astrobrick)
  target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/generated)
endforeach()
