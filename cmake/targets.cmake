# Library and program targets. Sources are globbed per folder so that a new file needs no CMake edit.

# Platform layer: no SDL or OpenAL here, so everything above it runs headless.
file(GLOB_RECURSE ASTRO_ENGINE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/*.cpp)
list(FILTER ASTRO_ENGINE_SOURCES EXCLUDE REGEX "/engine/sdl/")
add_library(astro_engine STATIC ${ASTRO_ENGINE_SOURCES})
astro_target_defaults(astro_engine)
target_link_libraries(astro_engine PUBLIC box2d::box2d SQLite::SQLite3 Threads::Threads)

# The game itself: rules, progress, screens, audio and visuals logic, and the scene content.
file(GLOB_RECURSE ASTRO_GAME_SOURCES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/progress/*.cpp ${PROJECT_SOURCE_DIR}/app/*.cpp
  ${PROJECT_SOURCE_DIR}/audio/*.cpp ${PROJECT_SOURCE_DIR}/visuals/*.cpp)
if(ASTRO_GAME_SOURCES)
  add_library(astro_game STATIC ${ASTRO_GAME_SOURCES})
  astro_target_defaults(astro_game)
  target_include_directories(astro_game PUBLIC ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(astro_game PUBLIC astro_engine)
endif()

# Level authoring: authoring scenes, preview, ordering and export.
file(GLOB_RECURSE ASTRO_TOOLS_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/*.cpp)
list(FILTER ASTRO_TOOLS_SOURCES EXCLUDE REGEX "/tools/[^/]*_main\\.cpp$")
if(ASTRO_TOOLS_SOURCES)
  add_library(astro_tools STATIC ${ASTRO_TOOLS_SOURCES})
  astro_target_defaults(astro_tools)
  target_link_libraries(astro_tools PUBLIC astro_game)
endif()
if(EXISTS ${PROJECT_SOURCE_DIR}/tools/levels_main.cpp)
  add_executable(astrobrick-levels ${PROJECT_SOURCE_DIR}/tools/levels_main.cpp)
  astro_target_defaults(astrobrick-levels)
  target_link_libraries(astrobrick-levels PRIVATE astro_tools)
endif()

# The real back end: the only code that includes SDL2 or OpenAL.
if(ASTRO_WINDOW)
  find_package(SDL2 REQUIRED)
  find_package(SDL2_ttf REQUIRED)
  find_package(OpenAL REQUIRED)
  file(GLOB_RECURSE ASTRO_SDL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/engine/sdl/*.cpp)
  if(ASTRO_SDL_SOURCES)
    add_library(astro_sdl STATIC ${ASTRO_SDL_SOURCES})
    astro_target_defaults(astro_sdl)
    target_compile_definitions(astro_sdl PUBLIC ASTRO_HAVE_WINDOW=1)
    target_include_directories(astro_sdl SYSTEM PRIVATE ${OPENAL_INCLUDE_DIR})
    target_link_libraries(astro_sdl PUBLIC astro_engine SDL2::SDL2 SDL2_ttf::SDL2_ttf ${OPENAL_LIBRARY})
  endif()
endif()

# The program: command line, back-end choice, frame loop driver.
file(GLOB ASTRO_MAIN_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
add_executable(astrobrick ${ASTRO_MAIN_SOURCES})
astro_target_defaults(astrobrick)
target_link_libraries(astrobrick PRIVATE astro_engine)
foreach(lib astro_game astro_tools astro_sdl)
  if(TARGET ${lib})
    target_link_libraries(astrobrick PRIVATE ${lib})
  endif()
endforeach()
