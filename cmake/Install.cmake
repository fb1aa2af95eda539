# `cmake --install` into any prefix: the programs in bin/, the game's video module in
# lib/thornvale/, the generated game folder in share/thornvale/ (read-only: settings and
# saves then go to the XDG folders) and the lobby server's default web root in
# share/hearthlink/web/. The programs find these relative to their own folder
# (src/common/InstallLayout.cpp).
install(TARGETS thornvale thornvale-check thornvale-levelc hearthlink-server hearthlink-sign
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET thornvale-level-shot)
  install(TARGETS thornvale-level-shot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS thornvale-video LIBRARY DESTINATION ${THORNVALE_INSTALL_MODULEDIR})

# Only the game's data, not what a player who ran the game from the build folder left in
# it (settings, saves, screenshots, exported characters). Folders the build did not make
# (no generated assets) are skipped.
install(FILES ${THORNVALE_GAME_DIR}/items.dat ${THORNVALE_GAME_DIR}/main.qst ${THORNVALE_GAME_DIR}/tvc.dat
        DESTINATION ${THORNVALE_INSTALL_DATADIR})
foreach(folder IN ITEMS 3d cut dlg item lvl mnu portraits sample scr shops snd tpl video)
  install(DIRECTORY ${THORNVALE_GAME_DIR}/${folder} DESTINATION ${THORNVALE_INSTALL_DATADIR} OPTIONAL)
endforeach()
install(DIRECTORY ${CMAKE_BINARY_DIR}/server/web DESTINATION ${THORNVALE_INSTALL_SERVERDIR} OPTIONAL)

# The desktop's menu entry, its icons and the AppStream description of the game.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/thornvale.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/org.thornvale.Thornvale.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor OPTIONAL)

# The lobby server as a system service; its unit names the program where it was installed
# (the prefix is known only when installing: `cmake --install --prefix`, or /usr in the
# Debian package).
install(CODE "
  set(THORNVALE_SERVER_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/hearthlink-server\")
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/hearthlink-server.service.in\"
                 \"${CMAKE_BINARY_DIR}/packaging/hearthlink-server.service\" @ONLY)
  file(INSTALL \"${CMAKE_BINARY_DIR}/packaging/hearthlink-server.service\"
       DESTINATION \"\${CMAKE_INSTALL_PREFIX}/lib/systemd/system\")")

# A Debian package of the same install: `cpack -G DEB` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME thornvale)
set(CPACK_PACKAGE_VENDOR "Thornvale developers")
set(CPACK_PACKAGE_CONTACT "Thornvale developers <thornvale@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D action role-playing game with an online lobby and two-player co-op")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# Most of the game data (pictures, sounds, video) is compressed already: zstd packs it fast.
set(CPACK_DEBIAN_COMPRESSION_TYPE zstd)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
