# `cmake --install build --prefix P`: the programs in P/bin, their data in P/share/astrobrick, and what a
# desktop reads (entry, metainfo, icons, manuals) where the freedesktop conventions put it. The Debian
# package follows Debian's games convention instead (ASTRO_DEBIAN_GAMES, the `package` preset): programs
# in /usr/games, data in /usr/share/games/astrobrick. P/bin stays the default because ~/.local/games and
# the like are on nobody's PATH.
include(GNUInstallDirs)
if(ASTRO_DEBIAN_GAMES)
  set(ASTRO_INSTALL_BINDIR games)
  set(ASTRO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/astrobrick)
else()
  set(ASTRO_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
  set(ASTRO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/astrobrick)
endif()

# The game finds its data from its own folder by this relative path, so any prefix works.
foreach(dir BINDIR DATADIR)
  set(full_${dir} ${ASTRO_INSTALL_${dir}})
  if(NOT IS_ABSOLUTE "${full_${dir}}")
    set(full_${dir} ${CMAKE_INSTALL_PREFIX}/${full_${dir}})
  endif()
endforeach()
file(RELATIVE_PATH ASTRO_DATA_FROM_PROGRAM ${full_BINDIR} ${full_DATADIR})
target_compile_definitions(astrobrick PRIVATE ASTRO_DATA_FROM_PROGRAM="${ASTRO_DATA_FROM_PROGRAM}")
# The catalogues go where gettext's own go, the games convention or not.
set(full_LOCALEDIR ${CMAKE_INSTALL_LOCALEDIR})
if(NOT IS_ABSOLUTE "${full_LOCALEDIR}")
  set(full_LOCALEDIR ${CMAKE_INSTALL_PREFIX}/${full_LOCALEDIR})
endif()
file(RELATIVE_PATH ASTRO_LOCALE_FROM_PROGRAM ${full_BINDIR} ${full_LOCALEDIR})
target_compile_definitions(astrobrick PRIVATE ASTRO_LOCALE_FROM_PROGRAM="${ASTRO_LOCALE_FROM_PROGRAM}")

install(TARGETS astrobrick astrobrick-levels RUNTIME DESTINATION ${ASTRO_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/audio/voices/ DESTINATION ${ASTRO_INSTALL_DATADIR}/voices
        FILES_MATCHING PATTERN "*.wav")
install(DIRECTORY ${ASTRO_LOCALE_DIR}/ DESTINATION ${CMAKE_INSTALL_LOCALEDIR} FILES_MATCHING PATTERN "*.mo")
install(FILES ${ASTRO_DESKTOP_DIR}/${ASTRO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ASTRO_DESKTOP_DIR}/${ASTRO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${ASTRO_DESKTOP_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${ASTRO_DESKTOP_DIR}/man/astrobrick.6.gz ${ASTRO_DESKTOP_DIR}/man/astrobrick-levels.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Installs into a fresh prefix and plays a level with the installed program from outside the checkout.
if(ASTRO_TESTS)
  add_test(NAME InstalledGamePlaysALevelHeadless
           COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DAPP_ID=${ASTRO_APP_ID} -DBINDIR=${ASTRO_INSTALL_BINDIR}
                   -DDATADIR=${ASTRO_INSTALL_DATADIR}
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_install.cmake)
  set_tests_properties(InstalledGamePlaysALevelHeadless PROPERTIES TIMEOUT 300)
endif()
