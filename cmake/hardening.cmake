# Debian's hardening flags for the package build (-DPUG_HARDENING=ON): what dpkg-buildflags
# gives with DEB_BUILD_MAINT_OPTIONS=hardening=+all (-fstack-protector-strong,
# -D_FORTIFY_SOURCE=2, -Wformat -Werror=format-security, RELRO and BIND_NOW; PIE is the
# compiler's default on Debian). They go at the front of CMAKE_CXX_FLAGS and the linker flags,
# so on every compile line the build type's flags (-O3 for Release) and the project's own
# options (-ffp-contract=off -fno-fast-math, from add_compile_options) come after them and win.
option(PUG_HARDENING "Compile and link with Debian's hardening flags from dpkg-buildflags" OFF)

if(PUG_HARDENING)
  find_program(PUG_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT PUG_DPKG_BUILDFLAGS)
    message(FATAL_ERROR "PUG_HARDENING needs dpkg-buildflags (Debian package dpkg-dev)")
  endif()
  # Run in the source folder: -ffile-prefix-map maps the folder it is run in to ".".
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                            ${PUG_DPKG_BUILDFLAGS} --get ${kind}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE pug_deb_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed: ${status}")
    endif()
  endforeach()
  # Normal variables over the cache values: recomputed on every configure, never doubled.
  set(CMAKE_CXX_FLAGS "${pug_deb_CPPFLAGS} ${pug_deb_CXXFLAGS} ${CMAKE_CXX_FLAGS}")
  set(CMAKE_EXE_LINKER_FLAGS "${pug_deb_LDFLAGS} ${CMAKE_EXE_LINKER_FLAGS}")
  message(STATUS "Hardening: ${pug_deb_CPPFLAGS} ${pug_deb_CXXFLAGS}; linking: ${pug_deb_LDFLAGS}")
endif()
