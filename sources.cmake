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

# The game's version, named once by project(VERSION) in CMakeLists.txt: the code reads it from this
# header (frame/version.h), the package takes it (packaging/install.cmake), and tests/test_version.cpp
# holds the manual pages, the changelog and the metainfo to it.
if(NOT PROJECT_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "project(VERSION) names the major, minor and patch number: ${PROJECT_VERSION}")
endif()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/game_version.inc CONTENT
"// game_version.inc -- made by the build from project(VERSION) in CMakeLists.txt.
#define PORONCHIKA_VERSION_MAJOR @PROJECT_VERSION_MAJOR@
#define PORONCHIKA_VERSION_MINOR @PROJECT_VERSION_MINOR@
#define PORONCHIKA_VERSION_PATCH @PROJECT_VERSION_PATCH@
#define PORONCHIKA_VERSION_TEXT \"@PROJECT_VERSION@\"
" @ONLY)
