# Debian's hardening for a package build: the compiler and linker flags dpkg-buildflags gives (stack
# protector, _FORTIFY_SOURCE, format checks, PIE, RELRO and BIND_NOW), as a Debian package built by
# debhelper would get them. The `package` preset turns this on.
option(ASTRO_DEBIAN_BUILDFLAGS "Build with the flags dpkg-buildflags gives, hardening included" OFF)
if(ASTRO_DEBIAN_BUILDFLAGS)
  find_program(ASTRO_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  foreach(kind CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${ASTRO_DPKG_BUILDFLAGS} --get ${kind}
      OUTPUT_VARIABLE ASTRO_DEB_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
  # Appended, so the build type's own optimisation (-O3 in Release) still comes after Debian's -O2.
  string(APPEND CMAKE_C_FLAGS " ${ASTRO_DEB_CPPFLAGS} ${ASTRO_DEB_CFLAGS}")
  string(APPEND CMAKE_CXX_FLAGS " ${ASTRO_DEB_CPPFLAGS} ${ASTRO_DEB_CXXFLAGS}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${ASTRO_DEB_LDFLAGS}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${ASTRO_DEB_LDFLAGS}")
endif()
