# SPDX-License-Identifier: GPL-3.0-or-later
# Installation and the Debian package (cpack -G DEB): the client, mafia-cli and the
# practice table (mafia-host and the scripts that start its network), the shipped
# template table, the launcher entry, the icon in the hicolor theme, the AppStream
# metainfo, the manual pages, the copyright file and the changelog.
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

# A game's programs go to /usr/games on Debian (section games), with their manual pages
# in section 6; elsewhere to the usual bin folder.
if(UNIX AND NOT APPLE)
  set(MAFIA_INSTALL_BINDIR games)
else()
  set(MAFIA_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR})
endif()
install(TARGETS mafia mafia-cli mafia-host RUNTIME DESTINATION ${MAFIA_INSTALL_BINDIR})
# The client copies this table into the player's data folder on its first start; it
# looks for it at ../share/mafia/ from its own binary.
install(FILES data/botmsgs.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/mafia)
install(FILES packaging/${MAFIA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${MAFIA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${MAFIA_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

if(UNIX AND NOT APPLE)
  # The practice table: the script the client's menu item and the launcher's action start
  # (the client finds it at ../lib/mafia/ from its own binary) and the network's scripts.
  install(PROGRAMS scripts/practice-table.sh DESTINATION lib/mafia RENAME practice-table)
  install(PROGRAMS scripts/irc-network/start_network.sh scripts/irc-network/stop_network.sh
          DESTINATION lib/mafia/irc-network)
  # Manual pages, the changelog and the copyright file, compressed as Debian keeps them
  # (gzip -9n: no name or time stamp inside, the same bytes at every build).
  find_program(GZIP gzip REQUIRED)
  set(MAFIA_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
  set(MAFIA_PACKED_DOCS)
  foreach(page mafia mafia-cli mafia-host)
    set(packed ${MAFIA_DOC_DIR}/${page}.6.gz)
    add_custom_command(
      OUTPUT ${packed}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${MAFIA_DOC_DIR}
      COMMAND ${GZIP} -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/packaging/man/${page}.6 > ${packed}
      DEPENDS packaging/man/${page}.6
      COMMENT "Packing the manual page ${page}(6)")
    list(APPEND MAFIA_PACKED_DOCS ${packed})
    install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  endforeach()
  set(packed ${MAFIA_DOC_DIR}/changelog.gz)
  add_custom_command(
    OUTPUT ${packed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MAFIA_DOC_DIR}
    COMMAND ${GZIP} -9n -c ${CMAKE_CURRENT_SOURCE_DIR}/packaging/changelog > ${packed}
    DEPENDS packaging/changelog
    COMMENT "Packing the changelog")
  list(APPEND MAFIA_PACKED_DOCS ${packed})
  add_custom_target(packed_docs ALL DEPENDS ${MAFIA_PACKED_DOCS})
  install(FILES ${packed} packaging/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/mafia-client)
endif()

set(CPACK_PACKAGE_NAME mafia-client)
set(CPACK_PACKAGE_VENDOR "Ostrel")
set(CPACK_PACKAGE_CONTACT "Ostrel <mafia@ostrel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop client for the party game Mafia played on IRC")
# The long description (the summary above is its first line), in lines as Debian shows
# them: at most 80 characters each.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Connects to the game's IRC network with a nickname identified by NickServ,
follows the game from the game master bot's sentences and shows it as a board
of cards, a roles panel and an event list, lets the player take part, and
carries the channel chat and private conversations. Keeps a journal of the
games followed.
.
A practice table is included: a private IRC network on this computer
(InspIRCd with Anope's NickServ), the game master mafia-host and simulated
players, opened from the window's menu or the launcher.")
# Debug information stays in the build tree.
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt 6 libraries the binaries link, with their versions, come from dpkg-shlibdeps. The
# platform plugins (xcb, offscreen) ship in libqt6gui6 itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own boxes and buttons in Russian: Qt's translations, which no library links. OpenSSL
# (the password and TLS) and SQLite (the game journal) are loaded when first needed, not
# linked, so dpkg-shlibdeps does not see them: they are named here, by the sonames loaded.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n, libssl3 | libssl3t64, libsqlite3-0")
# The practice table: a local IRC network with services (the scripts that start it use
# Python to wait for the services).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "inspircd, anope, python3")
include(CPack)
