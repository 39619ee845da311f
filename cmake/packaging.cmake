# The Debian package (`cmake --build BUILD --target package`, or `cpack -G DEB` in BUILD) and
# what a desktop program installs besides its binaries: icons, AppStream metadata, manual
# pages, the copyright file and the changelog.

set(PUG_APPSTREAM_ID io.github.pugnet.calculator)
set(PUG_HOMEPAGE_URL "https://github.com/pugnet/pugnet-calculator"
    CACHE STRING "Home page of the project (package and AppStream metadata)")
set(PUG_PACKAGE_MAINTAINER "Pugnet Calculator maintainers <maintainers@pugnet-calculator.invalid>"
    CACHE STRING "Maintainer field of the Debian package")
option(PUG_PACKAGE_TEST "Test the .deb by installing it on this machine (ctest -L package)" OFF)

set(pkg_src ${CMAKE_SOURCE_DIR}/packaging)
set(pkg_out ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${pkg_out})

# The changelog's latest entry must be the project's version; its date is the release date.
file(READ ${pkg_src}/changelog changelog)
if(NOT changelog MATCHES "^pugnet-calculator \\(([^)]+)\\)")
  message(FATAL_ERROR "packaging/changelog does not start with an entry heading")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/changelog's latest entry is ${CMAKE_MATCH_1}, the project is "
                      "${PROJECT_VERSION}: add an entry for this version")
endif()
if(NOT changelog MATCHES "\n -- [^\n]+>  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "packaging/changelog: no date in the latest entry's trailer line")
endif()
set(day ${CMAKE_MATCH_1})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
if(month EQUAL -1)
  message(FATAL_ERROR "packaging/changelog: unknown month ${CMAKE_MATCH_2}")
endif()
math(EXPR month "${month} + 1")
foreach(n month day)
  string(LENGTH "${${n}}" digits)
  if(digits EQUAL 1)
    set(${n} "0${${n}}")
  endif()
endforeach()
set(PUG_RELEASE_DATE "${year}-${month}-${day}")

# The copyright file in Debian's machine-readable format, from LICENSE.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE license)
string(REGEX REPLACE "^.*\n(Permission is hereby)" "\\1" license "${license}")
string(STRIP "${license}" license)
string(REPLACE "\n\n" "\n.\n" license "${license}")
string(REPLACE "\n" "\n " license "${license}")
set(PUG_LICENSE_TEXT " ${license}")
string(REGEX REPLACE "^Copyright \\([cC]\\) " "" PUG_COPYRIGHT_HOLDERS "${PUG_COPYRIGHT}")
configure_file(${pkg_src}/copyright.in ${pkg_out}/copyright @ONLY)

# The screenshot the AppStream metadata points to; its size is read from the PNG header.
set(screenshot docs/screenshots/main-window.png)
file(READ ${CMAKE_SOURCE_DIR}/${screenshot} png_size OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING ${png_size} 0 8 w)
string(SUBSTRING ${png_size} 8 8 h)
math(EXPR PUG_SCREENSHOT_WIDTH "0x${w}")
math(EXPR PUG_SCREENSHOT_HEIGHT "0x${h}")
set(PUG_SCREENSHOT_URL "${PUG_HOMEPAGE_URL}/raw/HEAD/${screenshot}")
set(metainfo ${pkg_out}/${PUG_APPSTREAM_ID}.metainfo.xml)
configure_file(${pkg_src}/metainfo.xml.in ${metainfo} @ONLY)

# Manual pages and the changelog are installed gzip-compressed (-9n: smallest, no timestamp).
find_program(PUG_GZIP gzip REQUIRED)
set(gz_files)
foreach(name pugcalc.1 pugnet-calculator.1 changelog)
  if(EXISTS ${pkg_src}/${name}.in)
    configure_file(${pkg_src}/${name}.in ${pkg_out}/${name} @ONLY)
  else()
    configure_file(${pkg_src}/${name} ${pkg_out}/${name} COPYONLY)
  endif()
  add_custom_command(OUTPUT ${pkg_out}/${name}.gz
                     COMMAND ${PUG_GZIP} -9nkf ${pkg_out}/${name}
                     DEPENDS ${pkg_out}/${name} VERBATIM)
  list(APPEND gz_files ${pkg_out}/${name}.gz)
endforeach()
add_custom_target(pug_compressed_docs ALL DEPENDS ${gz_files})

set(docdir share/doc/pugnet-calculator)
install(FILES ${pkg_out}/copyright ${pkg_out}/changelog.gz DESTINATION ${docdir})
install(FILES ${pkg_out}/pugcalc.1.gz DESTINATION share/man/man1)
if(PUG_BUILD_GUI)
  install(FILES ${pkg_out}/pugnet-calculator.1.gz DESTINATION share/man/man1)
  install(FILES ${metainfo} DESTINATION share/metainfo)
  foreach(size 48 64 256)
    install(FILES resources/icons/pugnet-calculator-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME pugnet-calculator.png)
  endforeach()
  install(FILES resources/icons/pugnet-calculator.svg DESTINATION share/icons/hicolor/scalable/apps)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pugnet-calculator)
set(CPACK_PACKAGE_VENDOR "The Pugnet Calculator authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${PUG_HOMEPAGE_URL})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "round calculator for the Pugnet online boxing league")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
Pugnet is an online boxing league whose bouts are simulated round by round.
This calculator takes two fighters, their tactics, endurance and the rules in
force, and shows fatigue, damage, stun, cuts, punches, points and the round
decision on every keystroke. Around it: a bout stepped round by round with a
scorecard, fighter files and archives, a tactic advisor, a fighter analysis
and two scouting tools.

The package also holds pugcalc, which runs the same calculator from a script
without a display.]=])
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PUG_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

# The install test builds the .deb in this build folder, checks it, installs it, runs both
# programs from /usr/bin and purges it again.
if(PUG_PACKAGE_TEST)
  enable_testing()
  add_test(NAME package.install
           COMMAND sh ${CMAKE_SOURCE_DIR}/tests/package/install_test.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(package.install PROPERTIES LABELS package RUN_SERIAL TRUE TIMEOUT 900)
endif()
