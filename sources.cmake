# sources.cmake -- the game's own sources: one list for the desktop build and the page build, whose
# folders scripts/web.sh (the font's characters) and the tests (the assets the game opens) read too.
# Each build drops the other's drivers (*_sdl.cpp on the desktop, *_web.cpp in the page).
set(GAME_FOLDERS frame play scenes music_player records replay tune)
set(GAME_SOURCE_GLOBS ${CMAKE_CURRENT_LIST_DIR}/platform/*.cpp)
foreach(folder IN LISTS GAME_FOLDERS)
  list(APPEND GAME_SOURCE_GLOBS ${CMAKE_CURRENT_LIST_DIR}/${folder}/*.cpp)
endforeach()
file(GLOB GAME_SOURCES CONFIGURE_DEPENDS ${GAME_SOURCE_GLOBS})

# The small pixel font's glyphs, drawn by the font code for the Latin letters of small text.
set(SMALL_FONT_TABLE ${CMAKE_BINARY_DIR}/generated/small_font.inc)
add_custom_command(
  OUTPUT ${SMALL_FONT_TABLE}
  COMMAND ${CMAKE_COMMAND} -DGLYPHS=${CMAKE_CURRENT_LIST_DIR}/assets/image/glyphs.txt -DOUT=${SMALL_FONT_TABLE}
          -P ${CMAKE_CURRENT_LIST_DIR}/platform/small_font.cmake
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/assets/image/glyphs.txt ${CMAKE_CURRENT_LIST_DIR}/platform/small_font.cmake
  COMMENT "Making the small font's glyph table"
  VERBATIM)
