# What `cmake --install` puts in the prefix, and the Debian package CPack makes of it:
#   bin/                         the game and its player tools
#   share/brindlemoor/           the assets (levels, layouts, pictures, sounds, font)
#   share/applications/          the desktop entry
#   share/metainfo/              the AppStream description
#   share/icons/hicolor/NxN/apps the icon in every size we draw
# Installing and packaging take what is built (cmake --build first); they never start a build of
# their own, which in the test suite would race the tests.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(installed_programs brindlemoor)
foreach(tool brindlemoor-sim brindlemoor-levels brindlemoor-save)
  if(TARGET ${tool})
    list(APPEND installed_programs ${tool})
  endif()
endforeach()
install(TARGETS ${installed_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Only what the game reads: not the scripts and drawings that make the assets.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/brindlemoor
  PATTERN "art" EXCLUDE
  PATTERN "*.py" EXCLUDE
  PATTERN "README.md" EXCLUDE
  PATTERN "__pycache__" EXCLUDE)

set(dist ${PROJECT_SOURCE_DIR}/dist/linux)
configure_file(${dist}/brindlemoor.desktop.in ${CMAKE_BINARY_DIR}/dist/${BRINDLEMOOR_APP_ID}.desktop @ONLY)
configure_file(${dist}/brindlemoor.metainfo.xml.in ${CMAKE_BINARY_DIR}/dist/${BRINDLEMOOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${BRINDLEMOOR_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/dist/${BRINDLEMOOR_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 32 48 64 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/icon/brindlemoor-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${BRINDLEMOOR_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brindlemoor)
set(CPACK_PACKAGE_VENDOR "The Brindlemoor developers")
set(CPACK_PACKAGE_CONTACT "The Brindlemoor developers <games@brindlemoor.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-matching puzzle game")
set(CPACK_PACKAGE_DESCRIPTION "Tap free tiles into a tray of seven slots; three alike vanish.
Clear the board before the tray fills. 170 levels on six maps, boosters, skins and themes.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY brindlemoor)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# The libraries the programs link, as dpkg-shlibdeps finds them (dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_SOURCE_IGNORE_FILES "/build[^/]*/;/\\\\.git/")
include(CPack)
