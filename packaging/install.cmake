# install.cmake -- the install tree (cmake --install) and the Debian package (cpack -G DEB).
install(TARGETS poronchika poronchika-replay RUNTIME DESTINATION ${PORONCHIKA_INSTALL_GAMESDIR})
foreach(folder image sound music stage demo)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/${folder} DESTINATION ${PORONCHIKA_INSTALL_DATADIR})
endforeach()

set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
install(FILES ${PACKAGING_DIR}/${PORONCHIKA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PACKAGING_DIR}/${PORONCHIKA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The manual page and the changelog go in compressed, as Debian wants them.
set(PACKED_DOCS ${CMAKE_BINARY_DIR}/packed_docs)
add_custom_command(
  OUTPUT ${PACKED_DOCS}/poronchika.6.gz ${PACKED_DOCS}/poronchika-replay.6.gz ${PACKED_DOCS}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PACKED_DOCS}
  COMMAND sh -c "gzip -9n -c '${PACKAGING_DIR}/poronchika.6' > '${PACKED_DOCS}/poronchika.6.gz'"
  COMMAND sh -c "gzip -9n -c '${PACKAGING_DIR}/poronchika-replay.6' > '${PACKED_DOCS}/poronchika-replay.6.gz'"
  COMMAND sh -c "gzip -9n -c '${PACKAGING_DIR}/changelog' > '${PACKED_DOCS}/changelog.gz'"
  DEPENDS ${PACKAGING_DIR}/poronchika.6 ${PACKAGING_DIR}/poronchika-replay.6 ${PACKAGING_DIR}/changelog
  VERBATIM)
add_custom_target(packed_docs ALL
  DEPENDS ${PACKED_DOCS}/poronchika.6.gz ${PACKED_DOCS}/poronchika-replay.6.gz ${PACKED_DOCS}/changelog.gz)
install(FILES ${PACKED_DOCS}/poronchika.6.gz ${PACKED_DOCS}/poronchika-replay.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PACKAGING_DIR}/copyright ${PACKED_DOCS}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/poronchika)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME poronchika)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Poronchika lead <lead@mugworks.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "action game: swing a little planet on a tether into blocks")
set(CPACK_PACKAGE_DESCRIPTION "A small single-player 2-D action game. The hero holds his weapon,
a little planet, on an elastic tether; the player steers him with the mouse
and the pull of the tether swings the planet up into a wall of blocks.
Twenty block stages are followed by a boss stage against the Earth itself.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The game draws all its lettering with this font, which no library dependency brings in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-ipafont-gothic)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
