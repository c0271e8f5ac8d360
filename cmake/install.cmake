# `cmake --install build --prefix P`: the programs in P/bin, their data in P/share/astrobrick, and what a
# desktop reads (entry, metainfo, icons, manuals) where the freedesktop and Debian conventions put it.
# /usr/bin rather than Debian's /usr/games: every desktop and shell looks there, and the package does not
# need the games group's conventions.
include(GNUInstallDirs)
set(ASTRO_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/astrobrick)

# The game finds its data from its own folder by this relative path, so any prefix works.
file(RELATIVE_PATH ASTRO_DATA_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${ASTRO_INSTALL_DATADIR})
if(IS_ABSOLUTE "${CMAKE_INSTALL_DATADIR}")
  file(RELATIVE_PATH ASTRO_DATA_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR} ${ASTRO_INSTALL_DATADIR})
endif()
target_compile_definitions(astrobrick PRIVATE ASTRO_DATA_FROM_PROGRAM="${ASTRO_DATA_FROM_PROGRAM}")

install(TARGETS astrobrick astrobrick-levels RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/audio/voices/ DESTINATION ${ASTRO_INSTALL_DATADIR}/voices
        FILES_MATCHING PATTERN "*.wav")
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${ASTRO_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${ASTRO_DESKTOP_DIR}/${ASTRO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${ASTRO_DESKTOP_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${ASTRO_DESKTOP_DIR}/man/astrobrick.6.gz ${ASTRO_DESKTOP_DIR}/man/astrobrick-levels.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# Installs into a fresh prefix and plays a level with the installed program from outside the checkout.
if(ASTRO_TESTS)
  add_test(NAME InstalledGamePlaysALevelHeadless
           COMMAND ${CMAKE_COMMAND} -DBUILD=${PROJECT_BINARY_DIR} -DAPP_ID=${ASTRO_APP_ID}
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_install.cmake)
  set_tests_properties(InstalledGamePlaysALevelHeadless PROPERTIES TIMEOUT 300)
endif()
