# page.cmake -- the browser build: the game with the page's drivers, linked into a folder of static files.
# PORONCHIKA_ASSET_DIR names a native build folder holding the built image/, sound/, music/ and stage/;
# PORONCHIKA_FONT_DIR the folder where scripts/web.sh put the font subset and its metrics.
set(PORONCHIKA_ASSET_DIR "" CACHE PATH "native build folder with the built game data")
set(PORONCHIKA_FONT_DIR "" CACHE PATH "folder holding font.woff and font.json")
if(NOT IS_DIRECTORY "${PORONCHIKA_ASSET_DIR}/image" OR NOT EXISTS "${PORONCHIKA_FONT_DIR}/font.woff")
  message(FATAL_ERROR "the page needs PORONCHIKA_ASSET_DIR (built data) and PORONCHIKA_FONT_DIR (font): use scripts/web.sh")
endif()

include(${CMAKE_SOURCE_DIR}/sources.cmake)
set(WEB_SOURCES ${GAME_SOURCES})
list(FILTER WEB_SOURCES EXCLUDE REGEX "_sdl\\.cpp$") # the desktop's drivers
add_executable(poronchika main.cpp ${WEB_SOURCES} ${SMALL_FONT_TABLE})
target_include_directories(poronchika PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)

set(PAGE_DIR ${CMAKE_BINARY_DIR}/page)
set_target_properties(poronchika PROPERTIES OUTPUT_NAME index SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${PAGE_DIR})
set(PAGE_DATA "")
foreach(folder image sound music stage)
  list(APPEND PAGE_DATA "SHELL:--preload-file ${PORONCHIKA_ASSET_DIR}/${folder}@/share/poronchika/${folder}")
endforeach()
# The game's loop sleeps between frames: Asyncify hands the page back to the browser there.
target_link_options(poronchika PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sMINIFY_HTML=0 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html" "--pre-js=${CMAKE_SOURCE_DIR}/web/page.js"
  ${PAGE_DATA})
set_property(TARGET poronchika APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/shell.html ${CMAKE_SOURCE_DIR}/web/page.js)
add_custom_command(TARGET poronchika POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${PORONCHIKA_FONT_DIR}/font.woff ${PORONCHIKA_FONT_DIR}/font.json ${PAGE_DIR}/)
