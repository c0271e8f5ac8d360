# What a desktop needs besides the programs: the icon in every hicolor size and the manual pages, both made
# at build time by small tools from the project's own code, and the configured AppStream metainfo.
set(ASTRO_APP_ID "io.github.astrobrick.Astrobrick")
# ASTRO_HOMEPAGE_URL, the project's home page, is set with the app's other addresses (cmake/build_config.cmake).
set(ASTRO_SCREENSHOT_URL "https://raw.githubusercontent.com/astrobrick/astrobrick/main/docs" CACHE STRING
    "where software centres fetch the screenshots of docs/ from")
set(ASTRO_DESKTOP_DIR ${PROJECT_BINARY_DIR}/desktop)

# The icon, painted by the play field's own painters.
add_executable(astro-make-icons ${PROJECT_SOURCE_DIR}/tools/make_icons_main.cpp)
astro_target_defaults(astro-make-icons)
target_link_libraries(astro-make-icons PRIVATE astro_tools)
set(ASTRO_ICON_FILES "")
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND ASTRO_ICON_FILES ${ASTRO_DESKTOP_DIR}/icons/${size}x${size}/apps/${ASTRO_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${ASTRO_ICON_FILES}
  COMMAND astro-make-icons ${ASTRO_APP_ID} ${ASTRO_DESKTOP_DIR}/icons
  DEPENDS astro-make-icons
  COMMENT "Painting the application icon"
  VERBATIM)

# The manual pages, filled from the option tables that --help prints; gzipped as Debian installs them.
add_executable(astro-make-manual ${PROJECT_SOURCE_DIR}/src/manual/make_manual_main.cpp)
astro_target_defaults(astro-make-manual)
target_link_libraries(astro-make-manual PRIVATE astro_tools)
find_program(ASTRO_GZIP gzip REQUIRED)
set(ASTRO_MANUALS "")
foreach(program astrobrick astrobrick-levels)
  set(page ${ASTRO_DESKTOP_DIR}/man/${program}.6)
  add_custom_command(OUTPUT ${page} ${page}.gz
    COMMAND astro-make-manual ${program} ${PROJECT_SOURCE_DIR}/packaging/${program}.6.in ${page}
    COMMAND ${ASTRO_GZIP} -9 -n -k -f ${page}
    DEPENDS astro-make-manual ${PROJECT_SOURCE_DIR}/packaging/${program}.6.in
    COMMENT "Writing the manual page of ${program}"
    VERBATIM)
  list(APPEND ASTRO_MANUALS ${page} ${page}.gz)
endforeach()

# The package's /usr/games is on the PATH of desktop sessions but not of every shell, so its entry names
# the program in full; an install under any other prefix relies on the PATH.
if(ASTRO_DEBIAN_GAMES)
  set(ASTRO_DESKTOP_EXEC /usr/games/astrobrick)
else()
  set(ASTRO_DESKTOP_EXEC astrobrick)
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/${ASTRO_APP_ID}.desktop.in ${ASTRO_DESKTOP_DIR}/${ASTRO_APP_ID}.desktop
               @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/packaging/${ASTRO_APP_ID}.metainfo.xml.in
               ${ASTRO_DESKTOP_DIR}/${ASTRO_APP_ID}.metainfo.xml @ONLY)

add_custom_target(astro_desktop_files ALL DEPENDS ${ASTRO_ICON_FILES} ${ASTRO_MANUALS})

# Each file checked by its own ecosystem's validator, where the validator is installed.
if(ASTRO_TESTS)
  find_program(ASTRO_DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(ASTRO_APPSTREAMCLI appstreamcli)
  find_program(ASTRO_GROFF groff)
  if(ASTRO_DESKTOP_FILE_VALIDATE)
    add_test(NAME DesktopEntryIsValid
             COMMAND ${ASTRO_DESKTOP_FILE_VALIDATE} ${ASTRO_DESKTOP_DIR}/${ASTRO_APP_ID}.desktop)
  endif()
  if(ASTRO_APPSTREAMCLI)
    add_test(NAME MetainfoIsValid
             COMMAND ${ASTRO_APPSTREAMCLI} validate --no-net --explain
                     ${ASTRO_DESKTOP_DIR}/${ASTRO_APP_ID}.metainfo.xml)
  endif()
  if(ASTRO_GROFF)
    # -ww turns on every warning; a page that makes one fails, so a bad escape cannot reach `man`.
    foreach(program astrobrick astrobrick-levels)
      add_test(NAME ManualOf_${program}_FormatsWithoutWarnings
               COMMAND sh -c "out=$(${ASTRO_GROFF} -man -ww -z -Tutf8 \"$1\" 2>&1); [ -z \"$out\" ] || { echo \"$out\"; exit 1; }"
                       sh ${ASTRO_DESKTOP_DIR}/man/${program}.6)
    endforeach()
  endif()
endif()

# Rewrites committed PNGs (the screenshots in docs/) through the same writer: build/astro-recompress-png FILE...
add_executable(astro-recompress-png ${PROJECT_SOURCE_DIR}/tools/recompress_png_main.cpp)
astro_target_defaults(astro-recompress-png)
target_link_libraries(astro-recompress-png PRIVATE astro_visuals)
# Lays screenshots side by side (docs/languages.png): build/astro-png-sheet OUT COLUMNS [--tile-width W] IN...
add_executable(astro-png-sheet ${PROJECT_SOURCE_DIR}/tools/png_sheet_main.cpp)
astro_target_defaults(astro-png-sheet)
target_link_libraries(astro-png-sheet PRIVATE astro_visuals)
