# The Debian package of a system build (programs in /usr, the settings in
# their own folder): "cpack -G DEB" in the build folder. It holds what
# cmake --install puts in place, the package's copyright and changelog, and
# maintainer scripts that enable the units the way debhelper's
# dh_installsystemd does, without starting them: the boot unit runs at
# boot, the resume unit after each wake-up.
if(NOT MIXER_CONFIG_DIR OR NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  return()
endif()

set(MIXER_DEB_DIR ${CMAKE_CURRENT_LIST_DIR}/debian)
set(MIXER_DEB_MADE ${CMAKE_BINARY_DIR}/deb)
list(JOIN MIXER_UNITS " " MIXER_UNIT_NAMES)
set(MIXER_TMPFILES_NAME 27brt40t.conf)
set(MIXER_INSTALLED_PROGRAM ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/27brt40t)
foreach(script postinst prerm postrm)
  configure_file(${MIXER_DEB_DIR}/${script}.in ${MIXER_DEB_MADE}/${script}
                 @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                 GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
# The debconf question of the port group's right, and the script that asks it.
configure_file(${MIXER_DEB_DIR}/templates.in ${MIXER_DEB_MADE}/templates @ONLY)
configure_file(${MIXER_DEB_DIR}/config ${MIXER_DEB_MADE}/config COPYONLY)

# Debian keeps a package's changelog and manual pages compressed, with no
# time stamp in them, so that two builds give the same bytes.
find_program(MIXER_GZIP gzip REQUIRED)
set(MIXER_DEB_CHANGELOG ${MIXER_DEB_MADE}/changelog.gz)
set(MIXER_DEB_PAGES ${MIXER_DEB_MADE}/27brt40t.1.gz ${MIXER_DEB_MADE}/27brt40t-cardsim.1.gz)
add_custom_command(OUTPUT ${MIXER_DEB_CHANGELOG} ${MIXER_DEB_PAGES}
  COMMAND ${MIXER_GZIP} -9nc ${MIXER_DEB_DIR}/changelog > ${MIXER_DEB_CHANGELOG}
  COMMAND ${MIXER_GZIP} -9nc ${CMAKE_SOURCE_DIR}/man/27brt40t.1
          > ${MIXER_DEB_MADE}/27brt40t.1.gz
  COMMAND ${MIXER_GZIP} -9nc ${CMAKE_SOURCE_DIR}/man/27brt40t-cardsim.1
          > ${MIXER_DEB_MADE}/27brt40t-cardsim.1.gz
  DEPENDS ${MIXER_DEB_DIR}/changelog ${CMAKE_SOURCE_DIR}/man/27brt40t.1
          ${CMAKE_SOURCE_DIR}/man/27brt40t-cardsim.1
  COMMENT "Compressing the changelog and the manual pages for the package")
add_custom_target(deb_files ALL DEPENDS ${MIXER_DEB_CHANGELOG} ${MIXER_DEB_PAGES})
set(MIXER_MAN_PAGES ${MIXER_DEB_PAGES})
install(FILES ${MIXER_DEB_DIR}/copyright ${MIXER_DEB_CHANGELOG}
        DESTINATION ${MIXER_INSTALL_DOCDIR})
# The note that tells the program it is the package's, so that its "no
# right" line names the package's question.
install(FILES ${MIXER_DEB_DIR}/package-note RENAME package
        DESTINATION ${MIXER_INSTALL_DATADIR})
# What lintian would warn of, and is meant (each with its reason there).
install(FILES ${MIXER_DEB_DIR}/lintian-overrides RENAME 27brt40t
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides)

set(MIXER_DEB_PACKAGE ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME 27brt40t)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "27brt40t maintainers <maintainers@27brt40t.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "mixer setup utility for the Quillon Brimtone 80QR sound card")
set(CPACK_PACKAGE_DESCRIPTION
    "Sets the Sound Blaster mixer, the WSS codec, the tone chip and the 3D
level of the card from its saved settings at every boot, and edits them in
a text menu or from a script (--set, --get, --show). The package holds the
Linux program, 27brt40t-cardsim (a simulated card to try it on), the boot
unit, the bash completion, the manual pages and the DOS program's floppy
image.")
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The menu loads ncurses itself, so the program's own list of libraries
# leaves it out: its package comes from the probe that was linked with it
# (platform/host), as dpkg-shlibdeps gives it for that probe.
find_program(MIXER_SHLIBDEPS dpkg-shlibdeps)
if(MIXER_SHLIBDEPS)
  set(shlibs_folder ${CMAKE_BINARY_DIR}/curses_probe/shlibs)
  file(MAKE_DIRECTORY ${shlibs_folder}/debian)
  file(TOUCH ${shlibs_folder}/debian/control)
  execute_process(COMMAND ${MIXER_SHLIBDEPS} -O -e ${CMAKE_BINARY_DIR}/curses_probe/probe
                  WORKING_DIRECTORY ${shlibs_folder}
                  OUTPUT_VARIABLE curses_shlibs ERROR_QUIET)
  if(curses_shlibs MATCHES "(lib[a-z]*curses[a-z0-9]*( \\([^)]*\\))?)")
    set(CPACK_DEBIAN_PACKAGE_DEPENDS ${CMAKE_MATCH_1})
  endif()
endif()
if(NOT CPACK_DEBIAN_PACKAGE_DEPENDS)
  message(STATUS "The package will not name the ncurses package that the "
                 "menu loads (${MIXER_CURSES_SONAME}): dpkg-shlibdeps did not tell it")
endif()
# Beside the libraries: debconf asks the question, setcap gives the right,
# groupadd makes the port group where the machine lacks it.
set(mixer_deb_tools "debconf (>= 0.5) | debconf-2.0, libcap2-bin, passwd")
if(CPACK_DEBIAN_PACKAGE_DEPENDS)
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS ", ${mixer_deb_tools}")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS ${mixer_deb_tools})
endif()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${MIXER_DEB_MADE}/postinst ${MIXER_DEB_MADE}/prerm ${MIXER_DEB_MADE}/postrm
    ${MIXER_DEB_MADE}/config ${MIXER_DEB_MADE}/templates)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# The unit names the program by its place after the install, so the
# package is staged with DESTDIR under the real prefix.
set(CPACK_SET_DESTDIR ON)
set(CPACK_PACKAGE_FILE_NAME 27brt40t_${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
message(STATUS "Debian package: cpack -G DEB in ${CMAKE_BINARY_DIR}")
