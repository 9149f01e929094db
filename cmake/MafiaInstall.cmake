# Installation and the Debian package (cpack -G DEB): the client and mafia-cli, the
# shipped template table, the launcher entry, the icon in the hicolor theme and the
# AppStream metainfo.
include(GNUInstallDirs)

set(MAFIA_APP_ID org.ostrel.Mafia)

# The icon is rendered from the client's own vector picture at build time. A cross-build
# (Windows on Linux) cannot run its own programs: it takes make_app_icon from a build for
# the build machine, MAFIA_MAKE_APP_ICON (scripts/build-windows.sh makes one).
if(CMAKE_CROSSCOMPILING)
  set(MAFIA_MAKE_APP_ICON "" CACHE FILEPATH "make_app_icon built for the build machine")
  if(NOT EXISTS "${MAFIA_MAKE_APP_ICON}")
    message(FATAL_ERROR "A cross-build needs -DMAFIA_MAKE_APP_ICON=<make_app_icon of a native build>")
  endif()
  add_executable(make_app_icon IMPORTED)
  set_target_properties(make_app_icon PROPERTIES IMPORTED_LOCATION "${MAFIA_MAKE_APP_ICON}")
else()
  add_executable(make_app_icon tools/app_icon/make_app_icon.cpp)
  target_link_libraries(make_app_icon PRIVATE mafia_ui)
endif()
set(MAFIA_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${MAFIA_ICON_DIR}/hicolor/256x256/apps/${MAFIA_APP_ID}.png
  COMMAND make_app_icon ${MAFIA_ICON_DIR} ${MAFIA_APP_ID}
  DEPENDS make_app_icon
  COMMENT "Rendering the application icon")
add_custom_target(app_icons ALL DEPENDS ${MAFIA_ICON_DIR}/hicolor/256x256/apps/${MAFIA_APP_ID}.png)
# The window's icon too: the client starts with its pixels instead of painting them.
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/app_icon_pixels.cpp
  COMMAND make_app_icon --source ${CMAKE_BINARY_DIR}/app_icon_pixels.cpp
  DEPENDS make_app_icon
  COMMENT "Rendering the window icon")
target_sources(mafia PRIVATE ${CMAKE_BINARY_DIR}/app_icon_pixels.cpp)
# And the pictures of its image lists (tool bar, tabs, role and event marks).
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/picture_pixels.cpp
  COMMAND make_app_icon --pictures ${CMAKE_BINARY_DIR}/picture_pixels.cpp
  DEPENDS make_app_icon
  COMMENT "Rendering the image lists")
add_custom_target(picture_pixels DEPENDS ${CMAKE_BINARY_DIR}/picture_pixels.cpp)
target_sources(mafia PRIVATE ${CMAKE_BINARY_DIR}/picture_pixels.cpp)

# Windows: the program's icon in its resources (Explorer, the Start menu and the taskbar
# take it from there). The Windows package is made by scripts/build-windows.sh.
if(WIN32)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/mafia.ico
    COMMAND make_app_icon --ico ${CMAKE_BINARY_DIR}/mafia.ico
    DEPENDS make_app_icon
    COMMENT "Rendering the program's icon")
  file(WRITE ${CMAKE_BINARY_DIR}/mafia.rc "1 ICON \"${CMAKE_BINARY_DIR}/mafia.ico\"\n")
  set_source_files_properties(${CMAKE_BINARY_DIR}/mafia.rc PROPERTIES
    OBJECT_DEPENDS ${CMAKE_BINARY_DIR}/mafia.ico)
  target_sources(mafia PRIVATE ${CMAKE_BINARY_DIR}/mafia.rc)
  return()
endif()

install(TARGETS mafia mafia-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The client copies this table into the player's data folder on its first start; it
# looks for it at ../share/mafia/ from its own binary.
install(FILES data/botmsgs.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/mafia)
install(FILES packaging/${MAFIA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${MAFIA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${MAFIA_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

set(CPACK_PACKAGE_NAME mafia-client)
set(CPACK_PACKAGE_VENDOR "Ostrel")
set(CPACK_PACKAGE_CONTACT "Ostrel <mafia@ostrel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop client for the party game Mafia played on IRC")
set(CPACK_PACKAGE_DESCRIPTION
    "Connects to the game's IRC network with an identified nickname, follows the game from \
the bot's sentences and lets the player take part, with the channel chat and private \
conversations.")
# Debug information stays in the build tree.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The Qt 6 libraries the binaries link, with their versions, come from dpkg-shlibdeps. The
# platform plugins (xcb, offscreen) ship in libqt6gui6 itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own boxes and buttons in Russian: Qt's translations, which no library links. OpenSSL
# (the password and TLS) and SQLite (the game journal) are loaded when first needed, not
# linked, so dpkg-shlibdeps does not see them: they are named here, by the sonames loaded.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, libssl3 | libssl3t64, libsqlite3-0")
# The practice table: a local IRC network with services on which to try the client.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "inspircd, anope")
include(CPack)
