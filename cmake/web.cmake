# The browser build (Emscripten, configured by tools/web.sh): the page's program over the window back end,
# and the site folder around it: the page, its script, the service worker, the manifest and the icons.
if(NOT TARGET astro_sdl)
  message(FATAL_ERROR "the browser build needs the window back end: SDL2, SDL2_ttf and OpenAL")
endif()

set(ASTRO_SITE_DIR ${PROJECT_BINARY_DIR}/site CACHE PATH "where the browser build puts the site")
# The linked program waits here; the site gets it under names made from its contents.
set(ASTRO_PROGRAM_DIR ${PROJECT_BINARY_DIR}/program)
set(ASTRO_ICON_TOOL "" CACHE FILEPATH "the desktop build's astro-make-icons, which paints the site's icons")
set(ASTRO_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "DejaVu Sans from Debian's fonts-dejavu-core")

# The page's side of the platform: its bridges and its frame.
file(GLOB ASTRO_WEB_ENGINE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/web/*.cpp)
add_library(astro_web STATIC ${ASTRO_WEB_ENGINE_SOURCES})
astro_target_defaults(astro_web)
target_link_libraries(astro_web PUBLIC astro_sdl)

file(GLOB ASTRO_WEB_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/web/*.cpp)
add_executable(astrobrick-web ${ASTRO_WEB_SOURCES} ${PROJECT_SOURCE_DIR}/src/player_storage.cpp
               ${PROJECT_SOURCE_DIR}/src/run_checks.cpp ${PROJECT_SOURCE_DIR}/src/session_options.cpp
               ${PROJECT_SOURCE_DIR}/src/window_art.cpp)
astro_target_defaults(astrobrick-web)
target_link_libraries(astrobrick-web PRIVATE astro_app astro_web)
set_target_properties(astrobrick-web PROPERTIES OUTPUT_NAME astrobrick SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${ASTRO_PROGRAM_DIR})
# The fonts come from the system's package at build time, at the path the game reads them from; the voice
# lines from the checkout; the catalogues as this build compiled them.
set(ASTRO_WEB_FILES
  "${ASTRO_FONT_DIR}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "${ASTRO_FONT_DIR}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
  "${PROJECT_SOURCE_DIR}/audio/voices@/voices"
  "${ASTRO_LOCALE_DIR}@/locale")
set(ASTRO_WEB_LINK
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sEXIT_RUNTIME=0 -sFORCE_FILESYSTEM=1
  -lidbfs.js -lopenal -sMIN_WEBGL_VERSION=1
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']"
  --pre-js ${PROJECT_SOURCE_DIR}/web/shell.js)
foreach(f ${ASTRO_WEB_FILES})
  list(APPEND ASTRO_WEB_LINK "SHELL:--preload-file ${f}")
endforeach()
target_link_options(astrobrick-web PRIVATE ${ASTRO_WEB_LINK})
set_property(TARGET astrobrick-web APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/web/shell.js)
add_dependencies(astrobrick-web astro_catalogues)

# The rest of the site: the program's files, the page, the manifest and the worker made from what was built
# (cmake/web_site.cmake), and the icons painted.
set(ASTRO_SITE_OUTPUTS "")
# The fonts' licence travels with the fonts.
set(ASTRO_FONT_COPYRIGHT /usr/share/doc/fonts-dejavu-core/copyright CACHE FILEPATH "fonts-dejavu-core's copyright")
add_custom_command(OUTPUT ${ASTRO_SITE_DIR}/fonts-dejavu-copyright.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${ASTRO_FONT_COPYRIGHT} ${ASTRO_SITE_DIR}/fonts-dejavu-copyright.txt
  DEPENDS ${ASTRO_FONT_COPYRIGHT} VERBATIM)
list(APPEND ASTRO_SITE_OUTPUTS ${ASTRO_SITE_DIR}/fonts-dejavu-copyright.txt)
if(ASTRO_ICON_TOOL)
  add_custom_command(OUTPUT ${ASTRO_SITE_DIR}/icons/512x512/apps/astrobrick.png
    COMMAND ${ASTRO_ICON_TOOL} astrobrick ${ASTRO_SITE_DIR}/icons 32 180 192 512
    DEPENDS ${ASTRO_ICON_TOOL} VERBATIM)
  list(APPEND ASTRO_SITE_OUTPUTS ${ASTRO_SITE_DIR}/icons/512x512/apps/astrobrick.png)
endif()
add_custom_target(site ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${ASTRO_SITE_DIR} -DPROGRAM=${ASTRO_PROGRAM_DIR}
          -DSOURCE=${PROJECT_SOURCE_DIR} -DVERSION=${PROJECT_VERSION} -P ${PROJECT_SOURCE_DIR}/cmake/web_site.cmake
  DEPENDS astrobrick-web ${ASTRO_SITE_OUTPUTS} ${PROJECT_SOURCE_DIR}/web/index.html.in
          ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest.in ${PROJECT_SOURCE_DIR}/web/sw.js.in
          ${PROJECT_SOURCE_DIR}/cmake/web_site.cmake
  COMMENT "Writing the site's program files, page, manifest and offline file list"
  VERBATIM)
