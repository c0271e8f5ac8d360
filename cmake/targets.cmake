# Library and program targets, one per layer (cmake/layers.cmake). Sources are globbed per folder so that
# a new file needs no CMake edit.
include(${PROJECT_SOURCE_DIR}/cmake/layers.cmake)

# Platform layer: no SDL or OpenAL here, so everything above it runs headless.
file(GLOB_RECURSE ASTRO_ENGINE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/*.cpp)
list(FILTER ASTRO_ENGINE_SOURCES EXCLUDE REGEX "/engine/(sdl|web)/")
add_library(astro_engine STATIC ${ASTRO_ENGINE_SOURCES})
astro_target_defaults(astro_engine)
target_link_libraries(astro_engine PUBLIC box2d::box2d SQLite::SQLite3 Threads::Threads)

# The game's layers above the engine, each linking only the layers its row names.
foreach(row ${ASTRO_LAYERS})
  string(REGEX REPLACE " +" ";" fields "${row}")
  list(GET fields 0 folder)
  list(GET fields 1 target)
  list(REMOVE_AT fields 0 1)
  # The browser build has no use for the level authoring tools.
  if(folder IN_LIST ASTRO_LAYERS_BUILT_APART OR (EMSCRIPTEN AND folder MATCHES "^tools(/|$)"))
    continue()
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/tools/(.*/)?[^/]*_main\\.cpp$")
  # A layer nested inside this folder keeps its own files.
  foreach(other ${ASTRO_LAYERS})
    string(REGEX REPLACE " +" ";" o "${other}")
    list(GET o 0 inner)
    string(FIND "${inner}" "${folder}/" at)
    if(at EQUAL 0)
      list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${inner}/")
    endif()
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
  else()
    add_library(${target} INTERFACE)
  endif()
  foreach(used ${fields})
    foreach(other ${ASTRO_LAYERS})
      string(REGEX REPLACE " +" ";" o "${other}")
      list(GET o 0 ofolder)
      list(GET o 1 otarget)
      if(ofolder STREQUAL used)
        if(sources)
          target_link_libraries(${target} PUBLIC ${otarget})
        else()
          target_link_libraries(${target} INTERFACE ${otarget})
        endif()
      endif()
    endforeach()
  endforeach()
  if(sources)
    astro_target_defaults(${target})
  else()
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
  endif()
endforeach()
# Screenshots and icons are written through libpng.
target_link_libraries(astro_visuals PUBLIC PNG::PNG)
include(${PROJECT_SOURCE_DIR}/cmake/build_config.cmake)

# The include check runs again whenever a source of a layer changes, and fails the build on an include that
# points up a layer or is written so that it cannot be checked.
set(ASTRO_LAYER_FILES "")
foreach(row ${ASTRO_LAYERS})
  string(REGEX REPLACE " +.*" "" folder "${row}")
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp ${PROJECT_SOURCE_DIR}/${folder}/*.hpp)
  list(APPEND ASTRO_LAYER_FILES ${files})
endforeach()
list(REMOVE_DUPLICATES ASTRO_LAYER_FILES)
set(ASTRO_LAYER_STAMP ${PROJECT_BINARY_DIR}/check_layers.stamp)
add_custom_command(OUTPUT ${ASTRO_LAYER_STAMP}
  COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DSTAMP=${ASTRO_LAYER_STAMP}
          -P ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
  DEPENDS ${ASTRO_LAYER_FILES} ${PROJECT_SOURCE_DIR}/cmake/layers.cmake ${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
  COMMENT "Checking that includes follow the layers"
  VERBATIM)
add_custom_target(check_layers ALL DEPENDS ${ASTRO_LAYER_STAMP})

if(EXISTS ${PROJECT_SOURCE_DIR}/tools/levels_main.cpp AND NOT EMSCRIPTEN)
  add_executable(astrobrick-levels ${PROJECT_SOURCE_DIR}/tools/levels_main.cpp)
  astro_target_defaults(astrobrick-levels)
  target_link_libraries(astrobrick-levels PRIVATE astro_tools)
endif()
# The monkey drives the whole app, so its layer sits above the screens (tools/monkey).
if(NOT EMSCRIPTEN)
  add_executable(astrobrick-monkey ${PROJECT_SOURCE_DIR}/tools/monkey/monkey_main.cpp)
  astro_target_defaults(astrobrick-monkey)
  target_link_libraries(astrobrick-monkey PRIVATE astro_monkey)
endif()
if(EXISTS ${PROJECT_SOURCE_DIR}/tools/playtest_main.cpp AND NOT EMSCRIPTEN)
  add_executable(astrobrick-playtest ${PROJECT_SOURCE_DIR}/tools/playtest_main.cpp)
  astro_target_defaults(astrobrick-playtest)
  target_link_libraries(astrobrick-playtest PRIVATE astro_tools)
endif()

# The real back end: the only code that includes SDL2 or OpenAL.
if(ASTRO_WINDOW)
  find_package(SDL2 REQUIRED)
  find_package(SDL2_ttf REQUIRED)
  # A static-only SDL2_ttf (the browser build's) names its target apart.
  if(NOT TARGET SDL2_ttf::SDL2_ttf AND TARGET SDL2_ttf::SDL2_ttf-static)
    add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf::SDL2_ttf-static)
  endif()
  find_package(OpenAL REQUIRED)
  file(GLOB_RECURSE ASTRO_SDL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/sdl/*.cpp)
  if(ASTRO_SDL_SOURCES)
    add_library(astro_sdl STATIC ${ASTRO_SDL_SOURCES})
    astro_target_defaults(astro_sdl)
    target_compile_definitions(astro_sdl PUBLIC ASTRO_HAVE_WINDOW=1)
    target_include_directories(astro_sdl SYSTEM PRIVATE ${OPENAL_INCLUDE_DIR})
    target_link_libraries(astro_sdl PUBLIC astro_engine SDL2::SDL2 SDL2_ttf::SDL2_ttf ${OPENAL_LIBRARY})
    # Xlib, which SDL itself drives X11 with, sends the software renderer's frames without a round trip.
    find_package(X11)
    if(X11_FOUND)
      target_compile_definitions(astro_sdl PUBLIC ASTRO_HAVE_X11=1)
      target_link_libraries(astro_sdl PUBLIC X11::X11)
      # libXext's MIT-SHM lets the server read a frame's parts from shared memory instead of the socket.
      if(X11_Xext_FOUND)
        target_compile_definitions(astro_sdl PUBLIC ASTRO_HAVE_X11_SHM=1)
        target_link_libraries(astro_sdl PUBLIC X11::Xext)
      endif()
    endif()
    # The pointer-to-screen measure moves the pointer through XTest; it is a tool, never part of the game.
    if(X11_FOUND AND X11_XTest_FOUND)
      add_executable(astrobrick-latency ${PROJECT_SOURCE_DIR}/tools/input_latency_main.cpp)
      astro_target_defaults(astrobrick-latency)
      target_link_libraries(astrobrick-latency PRIVATE X11::X11 X11::Xtst)
    endif()
    # pixman's SIMD loops blend the software renderer's tinted and see-through pictures onto the window.
    find_package(PkgConfig QUIET)
    if(PKG_CONFIG_FOUND AND NOT EMSCRIPTEN)
      pkg_check_modules(PIXMAN IMPORTED_TARGET pixman-1)
    endif()
    if(PIXMAN_FOUND)
      target_compile_definitions(astro_sdl PUBLIC ASTRO_HAVE_PIXMAN=1)
      target_link_libraries(astro_sdl PUBLIC PkgConfig::PIXMAN)
    endif()
    # fontconfig finds DejaVu Sans where a distribution other than Debian puts it.
    find_package(Fontconfig)
    if(Fontconfig_FOUND)
      target_compile_definitions(astro_sdl PUBLIC ASTRO_HAVE_FONTCONFIG=1)
      target_link_libraries(astro_sdl PUBLIC Fontconfig::Fontconfig)
    endif()
  endif()
endif()

# The browser build makes the page's program instead (cmake/web.cmake).
if(EMSCRIPTEN)
  return()
endif()

# The program: command line, back-end choice, frame loop driver.
file(GLOB ASTRO_MAIN_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
add_executable(astrobrick ${ASTRO_MAIN_SOURCES})
astro_target_defaults(astrobrick)
target_link_libraries(astrobrick PRIVATE astro_app astro_tools)
if(TARGET astro_sdl)
  target_link_libraries(astrobrick PRIVATE astro_sdl)
endif()

# Every layer's library waits for the check, so a build of any one target (a test, the fuzzing targets) runs it.
foreach(row ${ASTRO_LAYERS})
  string(REGEX REPLACE " +" ";" fields "${row}")
  list(GET fields 1 target)
  if(TARGET ${target})
    add_dependencies(${target} check_layers)
  endif()
endforeach()
