# Test: installs the build into a temporary prefix, checks that every installed file is where a desktop
# looks for it, and plays level 1 headless with the installed program, run from outside the checkout.
# Run as: cmake -DBUILD=<build dir> -DAPP_ID=<app id> -DBINDIR=bin -DDATADIR=share/astrobrick -P ...
string(RANDOM LENGTH 8 tag)
set(prefix ${BUILD}/install-check-${tag})
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} RESULT_VARIABLE status
                OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()

set(expected ${BINDIR}/astrobrick ${BINDIR}/astrobrick-levels share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml share/man/man6/astrobrick.6.gz share/man/man6/astrobrick-levels.6.gz
    ${DATADIR}/voices/level_complete.wav)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install has no ${file}")
  endif()
endforeach()

execute_process(COMMAND ${prefix}/${BINDIR}/astrobrick --version OUTPUT_VARIABLE version RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT version MATCHES "^astrobrick [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "the installed astrobrick --version printed '${version}' (status ${status})")
endif()

# A data folder of its own, so the run neither reads nor changes the player's progress.
execute_process(COMMAND ${prefix}/${BINDIR}/astrobrick --headless --level 1 --autoplay --data-dir ${prefix}/player
                WORKING_DIRECTORY ${prefix}
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT "${out}${err}" MATCHES "result")
  message(FATAL_ERROR "the installed game did not play level 1 (status ${status}):\n${out}${err}")
endif()
message(STATUS "${out}${err}")
file(REMOVE_RECURSE ${prefix})
