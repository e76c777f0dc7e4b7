# Desktop install: `cmake --install <build> [--prefix P]` puts the game in P/bin, its assets in
# P/share/tessel (where the installed game looks, relative to its own folder), and the desktop
# entry, icons and AppStream metadata where desktops find them. `cpack -G DEB` packages the same.
if(EMSCRIPTEN OR NOT TARGET tessel)
  return()
endif()
include(GNUInstallDirs)

set(TESSEL_APP_ID com.tessel.puzzle)
set(TESSEL_INSTALL_ASSETS ${CMAKE_INSTALL_DATADIR}/tessel)
file(RELATIVE_PATH installed_assets /${CMAKE_INSTALL_BINDIR} /${TESSEL_INSTALL_ASSETS})
target_compile_definitions(tessel_driver PRIVATE TESSEL_INSTALLED_ASSETS="${installed_assets}")

install(TARGETS tessel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${TESSEL_INSTALL_ASSETS})
install(FILES ${TESSEL_SOUND_FILES} DESTINATION ${TESSEL_INSTALL_ASSETS}/Sounds)
if(EXISTS ${TESSEL_FONT_FILE})
  install(FILES ${TESSEL_FONT_FILE} DESTINATION ${TESSEL_INSTALL_ASSETS}/Fonts)
endif()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TESSEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${TESSEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is the web page's (web/tools/make_icons.mjs draws it), in the sizes desktops use.
find_program(TESSEL_NODE node)
if(TESSEL_NODE)
  set(icons ${CMAKE_BINARY_DIR}/icons)
  add_custom_command(OUTPUT ${icons}/icon.svg ${icons}/icon-192.png ${icons}/icon-512.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icons}
    COMMAND ${TESSEL_NODE} ${CMAKE_SOURCE_DIR}/web/tools/make_icons.mjs ${icons}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/tools/make_icons.mjs VERBATIM)
  add_custom_target(tessel_icons ALL DEPENDS ${icons}/icon.svg ${icons}/icon-192.png ${icons}/icon-512.png)
  set(hicolor ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
  install(FILES ${icons}/icon.svg DESTINATION ${hicolor}/scalable/apps RENAME ${TESSEL_APP_ID}.svg)
  install(FILES ${icons}/icon-192.png DESTINATION ${hicolor}/192x192/apps RENAME ${TESSEL_APP_ID}.png)
  install(FILES ${icons}/icon-512.png DESTINATION ${hicolor}/512x512/apps RENAME ${TESSEL_APP_ID}.png)
else()
  message(WARNING "No node (Debian package nodejs): the install has no icons")
endif()

# The Debian package: `cpack -G DEB` in the build folder (a Release build: see README).
set(CPACK_PACKAGE_NAME tessel)
set(CPACK_PACKAGE_VENDOR "The Tessel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Polyomino puzzle game: fit the pieces into the board")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tessel)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Tessel developers <maintainers@tessel.invalid>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the game links (GLFW, GLES, OpenAL, libstdc++) become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
